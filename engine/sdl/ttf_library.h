#pragma once
// SDL_ttf, with FreeType, HarfBuzz and GLib behind it, is opened when the first font is, so a run
// that draws no text (headless without a screenshot, the bench's cold start, most tests) starts
// without them. The header gives the signatures; nothing links against the library.
#include <SDL_ttf.h>

#include <string>

namespace brasslyn {

struct TtfLibrary {
    decltype(&::TTF_Init) Init;
    decltype(&::TTF_Quit) Quit;
    decltype(&::TTF_OpenFont) OpenFont;
    decltype(&::TTF_CloseFont) CloseFont;
    decltype(&::TTF_SetFontWrappedAlign) SetFontWrappedAlign;
    decltype(&::TTF_RenderUTF8_Blended_Wrapped) RenderUTF8_Blended_Wrapped;
    decltype(&::TTF_SizeUTF8) SizeUTF8;
    decltype(&::TTF_FontLineSkip) FontLineSkip;
};

// The library's functions, opened once for the process; nullptr with the reason in error when it
// cannot be opened or lacks one of them.
const TtfLibrary* LoadTtf(std::string* error);

}  // namespace brasslyn
