#include "platform/desktop/house_ads.h"

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/sdl/sdl_platform.h"

namespace brasslyn {

namespace {

constexpr uint32_t kCardFill = 0x1c2430f0;
constexpr uint32_t kBrass = 0xd9a441ff;
constexpr float kCloseSize = 64;
constexpr float kMargin = 24;

}  // namespace

bool HouseAds::CloseButtonContains(float x, float y, int screenWidth, int screenHeight) {
    float left = static_cast<float>(screenWidth) - kMargin - kCloseSize;
    float bottom = static_cast<float>(screenHeight) - kMargin - kCloseSize;
    return x >= left && x <= left + kCloseSize && y >= bottom && y <= bottom + kCloseSize;
}

bool HouseAds::Show(AdKind kind, Card card, int64_t nowMicros) {
    if (view_.card) return false;
    view_.card = kind;
    view_.gun = guns_.empty() ? "Brasslyn" : guns_[nextGun_++ % guns_.size()];
    view_.closeVisible = kind == AdKind::Rewarded;  // a rewarded card can be left early, unpaid
    view_.rewardEarned = false;
    view_.secondsLeft = kind == AdKind::Rewarded ? static_cast<int>(kRewardSeconds) : 0;
    card_ = std::move(card);
    shownAtMicros_ = nowMicros;
    displayedSent_ = false;
    return true;
}

bool HouseAds::Close() {
    if (!view_.card || !view_.closeVisible) return false;
    Card card = std::move(card_);
    card_ = {};
    view_.card.reset();
    if (card.closed) card.closed();
    return true;
}

void HouseAds::ShowToast(const std::string& text, int64_t nowMicros) {
    view_.toast = text;
    toastUntilMicros_ = nowMicros + SecondsToMicros(kToastSeconds);
}

void HouseAds::Tick(World& world) {
    int64_t now = world.time().unscaledTimeMicros;
    if (!view_.toast.empty() && now >= toastUntilMicros_) view_.toast.clear();
    if (view_.card) {
        if (!displayedSent_) {
            displayedSent_ = true;
            if (card_.displayed) card_.displayed();
        }
        double shown = MicrosToSeconds(now - shownAtMicros_);
        if (*view_.card == AdKind::Rewarded) {
            view_.secondsLeft = std::max(0, static_cast<int>(kRewardSeconds - shown + 0.999));
            if (shown >= kRewardSeconds && !view_.rewardEarned) {
                view_.rewardEarned = true;
                if (card_.rewarded) card_.rewarded();
            }
        } else if (shown >= kCloseAfterSeconds) {
            view_.closeVisible = true;
        }
        const Input& input = world.input();
        if (view_.card && input.pointerDown() &&
            CloseButtonContains(input.pointerPosition().x, input.pointerPosition().y, input.screenWidth(),
                                input.screenHeight()))
            Close();
    }
    if (presenter_ && (!presentedOnce_ || !(view_ == presented_))) {
        presentedOnce_ = true;
        presented_ = view_;
        presenter_->Present(world, view_);
    }
}

void OverlayPresenter::Present(World& world, const HouseAdView& view) {
    auto& boxes = world.Service<ScreenOverlay>().boxes;
    boxes.clear();
    float w = static_cast<float>(world.input().screenWidth());
    float h = static_cast<float>(world.input().screenHeight());
    if (view.banner) {
        boxes.push_back({w / 2 - 320, 0, 640, 100, 0x000000ff, kBrass, "Brasslyn - every gun, part by part",
                         0xffffffff, 24});
    }
    if (view.mrec) {
        boxes.push_back(
            {kMargin, h / 2 - 125, 300, 250, 0x000000ff, kBrass, "Try the Desert Eagle", 0xffffffff, 22});
    }
    if (view.card) {
        const char* title = *view.card == AdKind::Rewarded ? "Watch to unlock" : "Brasslyn";
        boxes.push_back({0, 0, w, h, kCardFill, 0, "", 0, 0});
        boxes.push_back({w / 2 - 400, h / 2 + 60, 800, 120, 0, 0, title, kBrass, 56});
        boxes.push_back(
            {w / 2 - 400, h / 2 - 60, 800, 100, 0, kBrass, "Now on the range: " + view.gun, 0xffffffff, 40});
        if (*view.card == AdKind::Rewarded) {
            std::string line = view.rewardEarned ? "Reward earned - close to collect"
                                                 : fmt::format("Reward in {} s", view.secondsLeft);
            boxes.push_back({w / 2 - 300, h / 2 - 180, 600, 80, 0, 0, line, 0xffffffff, 32});
        }
        if (view.closeVisible)
            boxes.push_back({w - kMargin - kCloseSize, h - kMargin - kCloseSize, kCloseSize, kCloseSize,
                             0x000000c0, kBrass, "X", 0xffffffff, 36});
    }
    if (!view.toast.empty())
        boxes.push_back({w / 2 - 360, 140, 720, 64, 0x202020e0, 0, view.toast, 0xffffffff, 26});
}

}  // namespace brasslyn
