#include "engine/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>

#include "engine/core/log.h"

namespace brasslyn {

namespace {

constexpr Uint16 kRumbleStrength = 0x7000;
constexpr Uint32 kRumbleMillis = 40;
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

SDL_GameController* FirstController() {
    static SDL_GameController* controller = nullptr;
    if (controller && SDL_GameControllerGetAttached(controller)) return controller;
    if (controller) SDL_GameControllerClose(controller);
    controller = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i) && (controller = SDL_GameControllerOpen(i))) break;
    return controller;
}

void SetColor(SDL_Renderer* r, uint32_t rgba) {
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
                           static_cast<Uint8>(rgba >> 8), static_cast<Uint8>(rgba));
}

TTF_Font* Font(int pixels) {
    static bool triedInit = false;
    static std::map<int, TTF_Font*> fonts;
    if (!triedInit) {
        triedInit = true;
        if (TTF_WasInit() == 0 && TTF_Init() != 0)
            Debug::LogWarning("No text on ads and toasts: {}", TTF_GetError());
    }
    if (TTF_WasInit() == 0) return nullptr;
    auto [it, added] = fonts.try_emplace(pixels, nullptr);
    if (added) {
        it->second = TTF_OpenFont(kFontPath, pixels);
        if (!it->second) Debug::LogWarning("Cannot open the overlay font {}: {}", kFontPath, TTF_GetError());
    }
    return it->second;
}

}  // namespace

void ServeDeviceRequests(DeviceRequests& requests) {
    for (; requests.rumblePulses > 0; --requests.rumblePulses)
        if (SDL_GameController* c = FirstController())
            SDL_GameControllerRumble(c, kRumbleStrength, kRumbleStrength, kRumbleMillis);
    if (!requests.clipboardTexts.empty() && SDL_SetClipboardText(requests.clipboardTexts.back().c_str()) != 0)
        Debug::LogWarning("Cannot copy to the clipboard: {}", SDL_GetError());
    requests.clipboardTexts.clear();
    for (const std::string& url : requests.urls)
        if (SDL_OpenURL(url.c_str()) != 0) Debug::LogWarning("Cannot open the address: {}", SDL_GetError());
    requests.urls.clear();
}

void DrawScreenOverlay(SDL_Renderer* renderer, const ScreenOverlay& overlay) {
    if (!renderer || overlay.boxes.empty()) return;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const OverlayBox& box : overlay.boxes) {
        SDL_FRect rect{box.x, static_cast<float>(height) - box.y - box.height, box.width, box.height};
        if (box.fillRgba) {
            SetColor(renderer, box.fillRgba);
            SDL_RenderFillRectF(renderer, &rect);
        }
        if (box.borderRgba) {
            SetColor(renderer, box.borderRgba);
            SDL_RenderDrawRectF(renderer, &rect);
        }
        if (box.text.empty()) continue;
        TTF_Font* font = Font(box.textPixels);
        if (!font) continue;
        SDL_Color color{static_cast<Uint8>(box.textRgba >> 24), static_cast<Uint8>(box.textRgba >> 16),
                        static_cast<Uint8>(box.textRgba >> 8), static_cast<Uint8>(box.textRgba)};
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, box.text.c_str(), color);
        if (!surface) continue;
        if (SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface)) {
            SDL_FRect textRect{rect.x + (rect.w - static_cast<float>(surface->w)) / 2,
                               rect.y + (rect.h - static_cast<float>(surface->h)) / 2,
                               static_cast<float>(surface->w), static_cast<float>(surface->h)};
            SDL_RenderCopyF(renderer, texture, nullptr, &textRect);
            SDL_DestroyTexture(texture);
        }
        SDL_FreeSurface(surface);
    }
}

}  // namespace brasslyn
