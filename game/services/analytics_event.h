#pragma once
// The names of the game's own analytics events.

namespace brasslyn {

struct AnalyticsEvent {
    static constexpr const char* HANDGUN_SELECTED = "handgun_selected";
    static constexpr const char* MACHINEGUN_SELECTED = "machinegun_selected";
    static constexpr const char* UNLOCK_NEW_MODE = "unlock_new_mode";
    static constexpr const char* PLAY_MODE = "play_mode";
};

}  // namespace brasslyn
