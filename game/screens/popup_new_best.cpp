/*
 * Plays the new-best celebration once per showing: confetti, a random sound and a banner whose
 * arrival at the top ends the popup.
 */
#include "game/screens/popup_new_best.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/ui/ui_tween.h"
#include "game/feedback/audio_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(PopupNewBest)

void PopupNewBest::OnShow() {
    PopupBase::OnShow();
    RectTransform* banner = rectBestscore.get();
    if (banner) {
        Tween::Kill(*banner);
        // Placed below the centre first, so each showing covers the full 4000 units from -2000 to
        // 2000 within duration.
        banner->SetAnchoredPosition({0, -2000});
    }
    if (ParticleEmitter* fx = fxConfect.get()) fx->Play();
    if (!sounds.empty())
        if (AudioManager* audio = AudioManager::Instance(world()))
            audio->PlayOnceShot(
                sounds[static_cast<size_t>(world().RandomRange(0, static_cast<int>(sounds.size())))]);
    if (!banner) return;
    Tween::AnchorPosY(*banner, 2000, duration).SetEase(animationCurve).OnComplete([this] {
        OnHide();
        if (ParticleEmitter* fx = fxConfect.get()) fx->Stop();
    });
}

}  // namespace brasslyn
