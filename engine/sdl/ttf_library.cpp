/*
 * Fills a table of SDL_ttf function pointers by looking the functions up by name at run time,
 * through OpenTableOnce.
 */
#include "engine/sdl/ttf_library.h"

#include "engine/core/shared_library.h"

namespace brasslyn {

const TtfLibrary* LoadTtf(std::string* error) {
    return OpenTableOnce<TtfLibrary>(
        "libSDL2_ttf-2.0.so.0",
        [](SharedLibrary& lib, TtfLibrary& table) {
            // Field and name must belong together: the field's type comes from the header, while
            // the lookup knows only the string.
            lib.Bind(table.Init, "TTF_Init");
            lib.Bind(table.Quit, "TTF_Quit");
            lib.Bind(table.OpenFont, "TTF_OpenFont");
            lib.Bind(table.CloseFont, "TTF_CloseFont");
            lib.Bind(table.SetFontWrappedAlign, "TTF_SetFontWrappedAlign");
            lib.Bind(table.RenderUTF8_Blended_Wrapped, "TTF_RenderUTF8_Blended_Wrapped");
            lib.Bind(table.SizeUTF8, "TTF_SizeUTF8");
            lib.Bind(table.FontLineSkip, "TTF_FontLineSkip");
            return std::string();
        },
        error);
}

}  // namespace brasslyn
