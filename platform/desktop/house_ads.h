#pragma once
// The desktop's ads: "house ads", cross-promotion cards for Brasslyn's own guns, run on the main
// thread. A full-screen card is opaque and takes every touch while it is up; it gets its close
// button after a 2 s countdown; a rewarded card shows its progress over 5 s and pays when the
// countdown ends, not when it is closed before that. The banner and the medium rectangle are small
// cards of the same style. What is on screen is handed to a presenter each time it changes; the
// default presenter fills the screen overlay (engine/render/screen_overlay.h).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ad_network.h"

namespace brasslyn {

class World;

struct HouseAdView {
    std::optional<AdKind> card;  // the full-screen card on screen
    std::string gun;
    int secondsLeft = 0;     // rewarded countdown
    float progress = 0;      // rewarded: 0 to 1 over the countdown
    int closeInSeconds = 0;  // until the close button shows
    bool closeVisible = false;
    bool rewardEarned = false;
    bool banner = false, mrec = false;
    std::string toast;
    friend bool operator==(const HouseAdView&, const HouseAdView&) = default;
};

class HouseAdPresenter {
  public:
    virtual ~HouseAdPresenter() = default;
    virtual void Present(World& world, const HouseAdView& view) = 0;
};

// Draws the view as boxes of the screen overlay, with the game's own card art and gun pictures;
// the close button's box is where CloseButtonContains looks.
class OverlayPresenter final : public HouseAdPresenter {
  public:
    void Present(World& world, const HouseAdView& view) override;
};

class HouseAds {
  public:
    static constexpr double kCloseAfterSeconds = 2.0;
    static constexpr double kRewardSeconds = 5.0;
    static constexpr double kToastSeconds = 2.5;

    // displayed: the frame after Show; rewarded: rewarded cards, when the countdown ends; closed.
    using Card = AdScreenEvents;

    explicit HouseAds(std::vector<std::string> guns) : guns_(std::move(guns)) {}
    void SetPresenter(HouseAdPresenter* presenter) { presenter_ = presenter; }

    // False (and nothing shown) while another card is up.
    bool Show(AdKind kind, Card card, int64_t nowMicros);
    // The player's close button; nothing before the button shows.
    bool Close();
    void SetBanner(bool visible) { view_.banner = visible; }
    void SetMrec(bool visible) { view_.mrec = visible; }
    void ShowToast(const std::string& text, int64_t nowMicros);
    // Timers, the close button under a tap, and the presenter.
    void Tick(World& world);

    const HouseAdView& view() const { return view_; }
    static bool CloseButtonContains(float x, float y, int screenWidth, int screenHeight);

  private:
    std::vector<std::string> guns_;
    size_t nextGun_ = 0;
    HouseAdPresenter* presenter_ = nullptr;
    HouseAdView view_, presented_;
    Card card_;
    int64_t shownAtMicros_ = 0, toastUntilMicros_ = 0;
    bool displayedSent_ = false;
    bool presentedOnce_ = false;
};

}  // namespace brasslyn
