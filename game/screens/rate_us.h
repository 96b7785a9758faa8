#pragma once
// The rating popup: a row of stars that fill one by one up to the chosen one; the top star of
// five sends the player to the store page. "Not now" and the back key close it without a rating.
// Nothing is remembered.
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/ui/screen_base.h"

namespace brasslyn {

class RateUs : public PopupBase {
    BRASSLYN_CLASS(RateUs, PopupBase)
  public:
    template <class V>
    void Reflect(V& v) {
        v("btnArray", btnArray);
        v("imgArray", imgArray);
        v("goldStar", goldStar);
        v("silverStar", silverStar);
        v("btnRate", btnRate);
    }
    std::vector<Ref<Button>> btnArray;  // star k has index k, from 0
    std::vector<Ref<Image>> imgArray;
    const Sprite* goldStar = nullptr;
    const Sprite* silverStar = nullptr;
    Ref<Button> btnRate;
    std::string androidId, iosId;
    int rateCount = 0;  // index of the chosen star

    static constexpr float kStarFillSeconds = 0.1f;
    static constexpr int kStoreStar = 4;  // the fifth star and above open the store

    void Start() override;
    void OnShow() override;
    void OnChooseStar(int star);
    void RateForUs(int count);
    void Rate();
    void OnBtnNotNowClick();
    bool OnBack() override;

  private:
    Routine I_FillStars();
    Routine I_Rate();
    void SetRateInteractable(bool on);
};

}  // namespace brasslyn
