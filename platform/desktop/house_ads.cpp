/*
 * Keeps the full-screen card, banner, medium rectangle and toast as one view state and paints it
 * as overlay boxes. Show and ShowToast record times; Tick measures them against the world's
 * unscaled time, moves the countdowns on, fires the card's callbacks, handles a tap on the close
 * button and calls the presenter when the view has changed. OverlayPresenter then rebuilds the
 * whole box list from that view. The times passed to Show and ShowToast must come from the clock
 * Tick reads, or the countdowns are wrong.
 */
#include "platform/desktop/house_ads.h"

#include <fmt/format.h>

#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/screen_overlay.h"

namespace brasslyn {

namespace {

// Both the hit test and the painter use these two, which keeps the drawn button and the tapped
// area together.
constexpr float kCloseSize = 64;
constexpr float kMargin = 24;

}  // namespace

// y counts up from the bottom edge. At 1920x1080 the button covers x from 1832 to 1896 and y from
// 992 to 1056, edges included.
bool HouseAds::CloseButtonContains(float x, float y, int screenWidth, int screenHeight) {
    float left = static_cast<float>(screenWidth) - kMargin - kCloseSize;
    float bottom = static_cast<float>(screenHeight) - kMargin - kCloseSize;
    return x >= left && x <= left + kCloseSize && y >= bottom && y <= bottom + kCloseSize;
}

bool HouseAds::Show(AdKind kind, Card card, int64_t nowMicros) {
    if (view_.card) return false;
    view_.card = kind;
    // The guns take turns, one step for each card accepted; a refused Show does not use up a turn.
    // The empty test also avoids a modulo by zero.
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
    // The callbacks are moved out and the card is cleared before `closed` runs, so that callback
    // can Show the next card without being refused or having its new callbacks wiped.
    Card card = std::move(card_);
    card_ = {};
    view_.card.reset();
    if (card.closed) card.closed();
    return true;
}

void HouseAds::ShowToast(const std::string& text, int64_t nowMicros) {
    // There is one toast at a time: a new one replaces the old text and starts its own full
    // duration.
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
            // Adding 0.999 before the cut rounds up: after 0.5 s the sum is 5.499, shown as 5, and
            // at exactly 5 s it is 0.999, shown as 0. The max covers a late frame, where the sum
            // goes negative.
            view_.secondsLeft = std::max(0, static_cast<int>(kRewardSeconds - shown + 0.999));
            view_.progress = static_cast<float>(std::min(1.0, shown / kRewardSeconds));
            // The flag makes the reward fire once, although the card stays up and this branch runs
            // on each later tick until it is closed.
            if (shown >= kRewardSeconds && !view_.rewardEarned) {
                view_.rewardEarned = true;
                if (card_.rewarded) card_.rewarded();
            }
        } else if (shown >= kCloseAfterSeconds) {
            view_.closeVisible = true;
            view_.closeInSeconds = 0;
        } else {
            view_.closeInSeconds = static_cast<int>(kCloseAfterSeconds - shown + 0.999);
        }
        Input& input = world.input();
        input.SetPointerBlocked(true);
        // The card is tested again because a callback earlier in this tick may have closed it.
        if (view_.card && input.rawPointerDown() &&
            CloseButtonContains(input.pointerPosition().x, input.pointerPosition().y, input.screenWidth(),
                                input.screenHeight()))
            Close();
        // If the `closed` callback has already put up another card, the block stays in place for
        // that one.
        if (!view_.card) input.SetPointerBlocked(false);
    }
    // The first pass presents even an unchanged view: a default view equals the default
    // `presented_`, so the comparison alone would skip it. A running rewarded card changes its
    // progress on nearly every tick, while other cards change only when the displayed second does.
    if (presenter_ && (!presentedOnce_ || !(view_ == presented_))) {
        presentedOnce_ = true;
        presented_ = view_;
        presenter_->Present(world, view_);
    }
}

namespace {

// Colours are written red, green, blue, alpha, so a final ff is opaque.
constexpr uint32_t kBackdrop = 0x0b0d10ff;  // opaque: nothing of the game shows through
constexpr uint32_t kCard = 0x222833ff;
constexpr uint32_t kInk = 0x16181cff;
constexpr uint32_t kLight = 0xeef0f2ff;
constexpr uint32_t kMuted = 0x9aa3adff;
constexpr uint32_t kTrack = 0x0e1014ff;
constexpr uint32_t kGunmetal = 0xa9b0bcff;

// The pictures of the guns the built-in cards promote.
const char* PictureOf(const std::string& gun) {
    static constexpr std::pair<const char*, const char*> kPictures[] = {
        {"Glock 17", "art/handguns/Glock/picture"},
        {"Beretta 92", "art/handguns/Beretta92/picture"},
        {"CZ 75", "art/handguns/Cz75/picture"},
        {"Desert Eagle", "art/handguns/Desert/picture"},
        {"Colt M1991A1", "art/handguns/M1991/picture"},
        {"Stechkin APS", "art/handguns/SteachkinAPS/picture"},
        {"Ez9", "art/handguns/Ez9/picture"},
        {"MP8", "art/handguns/MP8/picture"}};
    // The match is exact. A gun named only in the settings file finds nothing here, and its card
    // falls back to the wordmark.
    for (auto [name, picture] : kPictures)
        if (gun == name) return picture;
    return nullptr;
}

// Appends boxes to the caller's list in painting order, so a background must be added before the
// text that sits on it.
class CardPainter {
  public:
    CardPainter(World& world, std::vector<OverlayBox>& boxes) : world_(world), boxes_(boxes) {}

    // A rounded panel of the game's own art, or a plain box when the art is missing.
    void Panel(float x, float y, float w, float h, uint32_t rgba, const char* art = "ui/panel",
               float slice = 30) {
        OverlayBox box{x, y, w, h};
        if (const Sprite* s = Find(art)) {
            box.picture = s->file, box.pictureWidth = s->width, box.pictureHeight = s->height;
            box.pictureSlice = slice, box.pictureRgba = rgba;
        } else {
            box.fillRgba = rgba;
        }
        boxes_.push_back(std::move(box));
    }
    void Pill(float x, float y, float w, float h, uint32_t rgba) {
        Panel(x, y, w, h, rgba, "ui/menus/pill", 62);
    }
    void Text(float x, float y, float w, float h, std::string text, uint32_t rgba, float pixels, bool bold) {
        OverlayBox box{x, y, w, h};
        box.text = std::move(text), box.textRgba = rgba, box.bold = bold;
        // Sizes are cut to whole pixels and held at 8 or more: 24 units on a card with u = 0.2
        // would be 4 pixels and become 8.
        box.textPixels = std::max(8, static_cast<int>(pixels));
        boxes_.push_back(std::move(box));
    }
    void Picture(float x, float y, float w, float h, const std::string& gun) {
        const char* name = PictureOf(gun);
        const Sprite* s = name ? Find(name) : nullptr;
        // An unlisted gun, a missing sprite and a world without content all end here, with the
        // wordmark at a fifth of the box height.
        if (!s) return Text(x, y, w, h, "BRASSLYN", HouseAdsBrass(), h * 0.2f, true);
        OverlayBox box{x, y, w, h};
        box.picture = s->file, box.pictureWidth = s->width, box.pictureHeight = s->height;
        box.pictureRgba = kGunmetal;  // the art is drawn light for tinting
        boxes_.push_back(std::move(box));
    }
    void Badge(float x, float y, float scale) {
        Pill(x, y, 76 * scale, 40 * scale, HouseAdsBrass());
        Text(x, y, 76 * scale, 40 * scale, "Ad", kInk, 24 * scale, true);
    }
    void Fill(float x, float y, float w, float h, uint32_t rgba) {
        OverlayBox box{x, y, w, h};
        box.fillRgba = rgba;
        boxes_.push_back(std::move(box));
    }
    static uint32_t HouseAdsBrass() { return 0xd9a441ff; }

  private:
    const Sprite* Find(const char* name) {
        return world_.content() ? world_.content()->FindSprite(name) : nullptr;
    }
    World& world_;
    std::vector<OverlayBox>& boxes_;
};

void PaintFullScreenCard(CardPainter& p, const HouseAdView& view, float w, float h) {
    const uint32_t brass = CardPainter::HouseAdsBrass();
    p.Fill(0, 0, w, h, kBackdrop);
    // The width is limited by both window sides, then the height by the window and the card's own
    // shape. At 1920x1080 the card is about 1651x799 and u is 1.33; at 1080x1920 it is about
    // 929x520 and u is 0.87.
    float cw = std::min(w * 0.86f, h * 1.9f), ch = std::min(h * 0.74f, cw * 0.56f);
    float cx = (w - cw) / 2, cy = (h - ch) / 2, u = ch / 600;  // u: one unit of a 600-tall card
    p.Panel(cx, cy, cw, ch, kCard);
    p.Badge(cx + 28 * u, cy + ch - 68 * u, u);
    p.Picture(cx + cw * 0.04f, cy + ch * 0.16f, cw * 0.5f, ch * 0.66f, view.gun);
    float rx = cx + cw * 0.57f, rw = cw * 0.39f;
    p.Text(rx, cy + ch * 0.68f, rw, ch * 0.14f, "BRASSLYN", brass, 64 * u, true);
    p.Text(rx, cy + ch * 0.56f, rw, ch * 0.1f, "Now on the range: " + view.gun, kLight, 30 * u, true);
    p.Text(rx, cy + ch * 0.42f, rw, ch * 0.12f, "Every part works. Every shot counts.", kMuted, 24 * u,
           false);
    p.Pill(rx + rw * 0.15f, cy + ch * 0.2f, rw * 0.7f, ch * 0.14f, brass);
    p.Text(rx + rw * 0.15f, cy + ch * 0.2f, rw * 0.7f, ch * 0.14f, "PLAY NOW", kInk, 32 * u, true);
    // The caller must have checked that `view.card` is set.
    if (*view.card == AdKind::Rewarded) {
        float bx = cx + cw * 0.06f, bw = cw * 0.88f, by = cy + ch * 0.05f, bh = 16 * u;
        p.Pill(bx, by, bw, bh, kTrack);
        // The filled part is never narrower than the bar is high, which leaves room for the pill's
        // round ends. At 1920x1080, 1% progress would be 14.5 pixels wide and is raised to 21.3.
        if (view.progress > 0) p.Pill(bx, by, std::max(bh, bw * view.progress), bh, brass);
        std::string line = view.rewardEarned ? "Reward earned - close to collect"
                                             : fmt::format("Reward in {} s", view.secondsLeft);
        p.Text(bx, by + bh + 4 * u, bw, 40 * u, line, kLight, 24 * u, false);
    }
}

}  // namespace

void OverlayPresenter::Present(World& world, const HouseAdView& view) {
    auto& boxes = world.Service<ScreenOverlay>().boxes;
    // Everything is rebuilt on each call, so an empty view clears the overlay, and boxes put there
    // by other code would be lost.
    boxes.clear();
    CardPainter p(world, boxes);
    const uint32_t brass = CardPainter::HouseAdsBrass();
    float w = static_cast<float>(world.input().screenWidth());
    float h = static_cast<float>(world.input().screenHeight());
    if (view.banner) {  // 640x100 on the bottom edge, the room the screens keep free for it
        float x = w / 2 - 320;
        p.Panel(x, 0, 640, 100, kCard, "ui/panel", 20);
        // Close leaves `gun` as it was, so the banner goes on showing the last card's gun; before
        // the first card it shows the Desert Eagle.
        p.Picture(x + 14, 10, 150, 80, view.gun.empty() ? "Desert Eagle" : view.gun);
        p.Badge(x + 172, 56, 0.8f);
        p.Text(x + 172, 12, 320, 40, "Every gun, part by part", kLight, 22, true);
        p.Pill(x + 500, 26, 124, 48, brass);
        p.Text(x + 500, 26, 124, 48, "PLAY", kInk, 22, true);
    }
    if (view.mrec) {  // 300x250 at the left edge, beside the reload panel
        float x = kMargin, y = h / 2 - 125;
        p.Panel(x, y, 300, 250, kCard, "ui/panel", 24);
        p.Badge(x + 14, y + 200, 0.8f);
        p.Picture(x + 20, y + 92, 260, 110, "Desert Eagle");
        p.Text(x + 10, y + 56, 280, 34, "Try the Desert Eagle", kLight, 22, true);
        p.Pill(x + 80, y + 12, 140, 42, brass);
        p.Text(x + 80, y + 12, 140, 42, "PLAY NOW", kInk, 20, true);
    }
    // Added after the banner and the rectangle so that it covers them; the toast comes last and
    // stays readable over the card.
    if (view.card) {
        PaintFullScreenCard(p, view, w, h);
        // This is the same corner that CloseButtonContains works out, so the two must change
        // together.
        float cx = w - kMargin - kCloseSize, cy = h - kMargin - kCloseSize;
        if (view.closeVisible) {
            p.Panel(cx, cy, kCloseSize, kCloseSize, 0x000000e0, "ui/circle", 0);
            p.Text(cx, cy, kCloseSize, kCloseSize, "\u2715", kLight, 30, true);
        } else if (view.closeInSeconds > 0) {
            p.Text(cx, cy, kCloseSize, kCloseSize, std::to_string(view.closeInSeconds), kMuted, 28, true);
        }
    }
    if (!view.toast.empty()) {
        p.Pill(w / 2 - 360, 140, 720, 64, 0x202020f0);
        p.Text(w / 2 - 360, 140, 720, 64, view.toast, 0xffffffff, 26, false);
    }
}

}  // namespace brasslyn
