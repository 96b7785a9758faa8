/*
 * Maps an ease and a progress to eased progress by handing the shape to tweeny, with the ends
 * settled before the library is asked.
 */
#include "engine/motion/ease.h"

#include <tweeny/easing.h>

namespace brasslyn {

float EvaluateEase(Ease ease, float t) {
    // Progress outside 0..1 is clamped, and both ends are exact whatever rounding a formula would
    // bring.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return E::quadraticIn.run(t, 0.0f, 1.0f);
        // Unset shares OutQuad's case: 0.5 gives 0.75 for both.
        case Ease::Unset:
        case Ease::OutQuad:
            return E::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return E::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic:
            return E::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic:
            return E::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic:
            return E::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InSine:
            return E::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Ease::OutSine:
            return E::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine:
            return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
        // Back and elastic shapes leave 0..1 on the way, so callers must accept values beyond both
        // ends.
        case Ease::InBack:
            return E::backIn.run(t, 0.0f, 1.0f);
        case Ease::OutBack:
            return E::backOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBack:
            return E::backInOut.run(t, 0.0f, 1.0f);
        case Ease::InElastic:
            return E::elasticIn.run(t, 0.0f, 1.0f);
        case Ease::OutElastic:
            return E::elasticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutElastic:
            return E::elasticInOut.run(t, 0.0f, 1.0f);
    }
    // Reached only by a number cast to Ease that matches no enumerator; it reads as linear.
    return t;
}

}  // namespace brasslyn
