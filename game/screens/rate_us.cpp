/*
 * Runs the rating popup from star press to closing. Start wires the buttons and must run before
 * Rate, because it also fills the package identifier used in the store link. A star press stores
 * its index and starts the fill, which enables the rate button at its end. Rating opens the store
 * for a high enough star and closes the popup after a short wait.
 */
#include "game/screens/rate_us.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/ui/ui_handlers.h"
#include "game/feedback/audio_manager.h"
#include "game/screens/app_identity.h"
#include "platform/platform.h"

namespace brasslyn {

BRASSLYN_REGISTER(RateUs)
BRASSLYN_UI_HANDLER(RateUs, Rate)
BRASSLYN_UI_HANDLER(RateUs, OnBtnNotNowClick)

void RateUs::Start() {
    // k is captured by value, so each listener keeps the index of its own star.
    for (size_t k = 0; k < btnArray.size(); ++k)
        if (Button* star = btnArray[k].get())
            star->onClick.AddListener([this, k] { OnChooseStar(static_cast<int>(k)); });
    if (btnRate) btnRate->onClick.AddListener([this] { Rate(); });
    androidId = AppPackageIdentifier();
}

void RateUs::OnShow() {
    PopupBase::OnShow();
    rateCount = 0;
    for (auto& img : imgArray)
        if (img) img->sprite = silverStar;
    SetRateInteractable(false);
}

void RateUs::OnBtnNotNowClick() {
    OnHide();
    if (AudioManager* audio = AudioManager::Instance(world())) audio->PlayOnceShot(AudioType::CLICK);
}

bool RateUs::OnBack() {
    if (!canvasGroup || !canvasGroup->blocksRaycasts) return false;  // not on show
    OnHide();
    return true;
}

void RateUs::SetRateInteractable(bool on) {
    if (!btnRate) return;
    btnRate->interactable = on;
    btnRate->UpdateLook();
}

void RateUs::OnChooseStar(int star) {
    rateCount = star;
    StartCoroutine(I_FillStars());
}

Routine RateUs::I_FillStars() {
    // Each fill reads the latest choice, so a second choice during a fill wins.
    for (size_t i = 0; i < imgArray.size(); ++i) {
        // rateCount is an index, hence <=: a choice of 2 turns images 0, 1 and 2 gold and the rest
        // silver.
        if (Image* img = imgArray[i].get())
            img->sprite = static_cast<int>(i) <= rateCount ? goldStar : silverStar;
        co_await WaitSeconds(kStarFillSeconds);
    }
    SetRateInteractable(true);
}

void RateUs::RateForUs(int count) {
    rateCount = count;
    Rate();
}

void RateUs::Rate() {
    StartCoroutine(I_Rate());
}

Routine RateUs::I_Rate() {
    if (rateCount >= kStoreStar)
        if (UrlOpener* urls = Platform(world()).urls) urls->OpenUrl("market://details?id=" + androidId);
    // The wait grows with the rating: index 0 closes after 0.5 + 0.15 = 0.65 s, index 4 after 0.4
    // + 0.5 + 0.15 = 1.05 s.
    co_await WaitSeconds(rateCount * 0.1f + 0.5f);
    co_await WaitSeconds(0.15f);
    OnHide();
}

}  // namespace brasslyn
