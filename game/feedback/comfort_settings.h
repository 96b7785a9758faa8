#pragma once
// The player's comfort settings, kept in the preferences and shared by both modes: how the shots
// flash the screen ("screen_flash": "limited", "full" or "off"; limited by default) and reduced
// motion ("reduced_motion": 1 scales the recoil kick down and makes the zoom a cut instead of a
// glide). One per world: ComfortSettings::Of(world); read from the preferences on first use.
#include <string_view>

#include "game/feedback/flash_limiter.h"

namespace brasslyn {

class World;

enum class ScreenFlashMode { Limited, Full, Off };

const char* ScreenFlashModeName(ScreenFlashMode mode);           // "limited", "full", "off"
ScreenFlashMode ScreenFlashModeFromName(std::string_view name);  // unknown names read as limited
const char* ScreenFlashModeCaption(ScreenFlashMode mode);        // "Limited", "Full", "Off"
ScreenFlashMode NextScreenFlashMode(ScreenFlashMode mode);       // limited, full, off, limited...

class ComfortSettings {
  public:
    static constexpr const char* kScreenFlashKey = "screen_flash";
    static constexpr const char* kReducedMotionKey = "reduced_motion";
    // How much of the recoil kick is left with reduced motion on.
    static constexpr float kReducedMotionScale = 0.25f;

    static ComfortSettings& Of(World& world);

    ScreenFlashMode screenFlash() const { return screenFlash_; }
    bool reducedMotion() const { return reducedMotion_; }
    // 1, or kReducedMotionScale with reduced motion on.
    float motionScale() const { return reducedMotion_ ? kReducedMotionScale : 1.0f; }

    // Store at once in the preferences.
    void SetScreenFlash(ScreenFlashMode mode);
    void SetReducedMotion(bool on);

    // Asked by a screen before it flashes: false when the setting is off or the flash would break
    // the limit. Traces "flash_skipped" for a flash held back by the limit.
    bool TakeScreenFlash();

  private:
    void Load(World& world);

    World* world_ = nullptr;
    ScreenFlashMode screenFlash_ = ScreenFlashMode::Limited;
    bool reducedMotion_ = false;
    FlashLimiter limiter_;
};

}  // namespace brasslyn
