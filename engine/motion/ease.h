/*
 * Names the easing shapes, declares the one function that evaluates them and supplies their text
 * names to the reflection code. A new shape needs an enumerator, a case in EvaluateEase and a row
 * in the name table.
 */
#pragma once
// Easing functions: progress 0..1 in, eased progress out. Evaluate(e, 0) is 0 and Evaluate(e, 1)
// is 1 for every ease. Unset means "the project default", which is OutQuad.
#include <utility>

#include "engine/core/reflect.h"

namespace brasslyn {

// Unset comes first and so is 0, which makes a zero-initialised Ease mean the default.
enum class Ease {
    Unset,
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};

// TweenManager swaps Unset for this before evaluating, while EvaluateEase has its own case for
// Unset: change both together.
constexpr Ease kDefaultEase = Ease::OutQuad;

float EvaluateEase(Ease ease, float t);

template <>
struct EnumNames<Ease> {
    static constexpr bool kDefined = true;
    static constexpr std::pair<Ease, const char*> kTable[] = {
        {Ease::Unset, "Unset"},
        {Ease::Linear, "Linear"},
        {Ease::InQuad, "InQuad"},
        {Ease::OutQuad, "OutQuad"},
        {Ease::InOutQuad, "InOutQuad"},
        {Ease::InCubic, "InCubic"},
        {Ease::OutCubic, "OutCubic"},
        {Ease::InOutCubic, "InOutCubic"},
        {Ease::InSine, "InSine"},
        {Ease::OutSine, "OutSine"},
        {Ease::InOutSine, "InOutSine"},
        {Ease::InBack, "InBack"},
        {Ease::OutBack, "OutBack"},
        {Ease::InOutBack, "InOutBack"},
        {Ease::InElastic, "InElastic"},
        {Ease::OutElastic, "OutElastic"},
        {Ease::InOutElastic, "InOutElastic"},
    };
};

}  // namespace brasslyn
