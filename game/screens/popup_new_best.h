#pragma once
// A new best time: a banner flies up through the screen over confetti, with one of its sounds.
#include <vector>

#include "engine/content/media.h"
#include "engine/motion/animation_curve.h"
#include "engine/render/particle_emitter.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/ui/screen_base.h"

namespace brasslyn {

class PopupNewBest : public PopupBase {
    BRASSLYN_CLASS(PopupNewBest, PopupBase)
  public:
    template <class V>
    void Reflect(V& v) {
        v("sounds", sounds);
        v("rectBestscore", rectBestscore);
        v("fxConfect", fxConfect);
        v("animationCurve", animationCurve);
        v("duration", duration);
    }
    std::vector<const AudioClip*> sounds;
    Ref<RectTransform> rectBestscore;
    Ref<ParticleEmitter> fxConfect;
    AnimationCurve animationCurve;
    float duration = 1.5f;

    void OnShow() override;
};

}  // namespace brasslyn
