/*
 * Plays named recipes by writing interpolated values into an object's properties each frame. Play
 * looks up the recipe, records the starting values and applies the first frame; Update advances
 * the clock and calls Apply, which works out every track from the total elapsed time. Read and
 * Write translate property names to components and must agree on which one they use.
 */
#include "engine/ui/ui_animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace brasslyn {

BRASSLYN_REGISTER(UiAnimationSet)
BRASSLYN_REGISTER(UiAnimator)

namespace {

// Four parabolas that meet at 1: the first reaches 7.5625 / (2.75 * 2.75) = 1 at t = 1 / 2.75, and
// the others dip to 0.75, 0.9375 and 0.984375 before returning to 1.
float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

struct Ease {
    const char* name;
    float (*fn)(float);
};
constexpr Ease kEases[] = {
    {"Linear", [](float t) { return t; }},
    {"InQuad", [](float t) { return t * t; }},
    {"OutQuad", [](float t) { return 1 - (1 - t) * (1 - t); }},
    {"InOutQuad", [](float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }},
    {"OutCubic", [](float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }},
    {"OutBack",
     [](float t) {
         // Overshoots the target before settling: t = 0.5 already gives about 1.088, while t = 0
         // and t = 1 give 0 and 1.
         const float c1 = 1.70158f, c3 = c1 + 1;
         return 1 + c3 * (t - 1) * (t - 1) * (t - 1) + c1 * (t - 1) * (t - 1);
     }},
    {"OutBounce", OutBounce},
    {"InOutSine", [](float t) { return -(std::cos(kPi * t) - 1) / 2; }},
};

constexpr const char* kProperties[] = {"alpha", "scale", "scaleX", "scaleY", "x", "y", "fill", "rotation"};

}  // namespace

float EvaluateEase(const std::string& ease, float t) {
    for (const Ease& e : kEases)
        if (ease == e.name) return e.fn(t);
    return t;
}

bool IsKnownEase(const std::string& ease) {
    return std::any_of(std::begin(kEases), std::end(kEases), [&](const Ease& e) { return ease == e.name; });
}

// Only reports; the tracks stay in the recipe. An unknown property then writes nothing, and an
// unknown ease runs as linear.
void UiAnimationSet::OnLoaded() {
    for (auto& [name, recipe] : recipes)
        for (size_t i = 0; i < recipe.tracks.size(); ++i) {
            const UiAnimationTrack& t = recipe.tracks[i];
            if (std::find_if(std::begin(kProperties), std::end(kProperties),
                             [&](const char* p) { return t.property == p; }) == std::end(kProperties))
                Debug::LogError("animation set {}: recipes/{}/tracks/{}: unknown property \"{}\"", this->name,
                                name, i, t.property);
            if (!IsKnownEase(t.ease))
                Debug::LogError("animation set {}: recipes/{}/tracks/{}: unknown ease \"{}\"", this->name,
                                name, i, t.ease);
        }
}

bool UiAnimator::Play(const std::string& state) {
    auto it = states.find(state);
    const std::string& recipeName = it != states.end() ? it->second : state;
    const UiAnimationRecipe* recipe = nullptr;
    if (animations)
        if (auto r = animations->recipes.find(recipeName); r != animations->recipes.end())
            recipe = &r->second;
    if (!recipe) {
        Debug::LogWarning("UiAnimator on {}: no animation state \"{}\"", gameObject().name, state);
        // Returning before any member changes leaves an animation that is already playing
        // untouched.
        return false;
    }
    // Points into the asset's recipes map, so that entry must stay in place while the animation
    // plays.
    recipe_ = recipe;
    current_ = state;
    elapsed_ = 0;
    playing_ = true;
    // Update pauses itself when idle, so without this the clock would not advance after an earlier
    // animation ended.
    ResumeFrameUpdates();
    bases_.resize(recipe->tracks.size());
    // All bases are read before Apply writes anything, so relative tracks start from the values
    // the object had before this state.
    for (size_t i = 0; i < recipe->tracks.size(); ++i) bases_[i] = Read(recipe->tracks[i].property);
    Apply();  // the starting values show at once
    return true;
}

void UiAnimator::Stop() {
    playing_ = false;
}

void UiAnimator::Update() {
    if (!playing_ || !recipe_) {
        PauseFrameUpdates();  // until the next Play
        return;
    }
    elapsed_ += useUnscaledTime ? world().time().unscaledDeltaTime() : world().time().deltaTime();
    Apply();
}

void UiAnimator::Apply() {
    bool running = false;
    for (size_t i = 0; i < recipe_->tracks.size(); ++i) {
        const UiAnimationTrack& t = recipe_->tracks[i];
        // During the delay this stays 0, so the track already holds its from value and counts as
        // running.
        float local = std::max(0.0f, elapsed_ - t.delay);
        // The floor avoids dividing by zero for a track with no duration.
        float d = std::max(t.duration, 1e-4f);
        float cycles = local / d;
        bool forever = t.loops < 0;
        int loops = std::max(1, t.loops);
        float p;
        if (!forever && cycles >= loops) {
            // An even number of yoyo loops ends on the way back, at from; otherwise the track ends
            // at to.
            p = (t.yoyo && loops % 2 == 0) ? 0.0f : 1.0f;
        } else {
            running = true;
            int cycle = static_cast<int>(cycles);
            // The fraction is the place within the current loop. With duration 0.5, 0.6 seconds in
            // gives 1.2 cycles, so p is 0.2, or 0.8 on the way back of a yoyo.
            p = cycles - cycle;
            if (t.yoyo && cycle % 2 == 1) p = 1 - p;
        }
        float value = Lerp(t.from, t.to, EvaluateEase(t.ease, p));
        Write(t.property, t.relative ? bases_[i] + value : value);
    }
    // Finished tracks keep writing their end value until the last one is done; an endless track
    // keeps the state playing until Stop or another Play.
    playing_ = running;
}

float UiAnimator::Read(const std::string& property) const {
    Transform& tf = transform();
    if (property == "alpha") {
        if (auto* g = GetComponent<CanvasGroup>()) return g->alpha;
        if (auto* g = GetComponent<Graphic>()) return g->color.a;
    } else if (property == "scale" || property == "scaleX") {
        // Only x is read for "scale", while Write sets x and y alike, so an uneven scale becomes
        // even.
        return tf.localScale().x;
    } else if (property == "scaleY") {
        return tf.localScale().y;
    } else if (property == "x" || property == "y") {
        if (auto* r = GetComponent<RectTransform>())
            return property == "x" ? r->anchoredPosition().x : r->anchoredPosition().y;
    } else if (property == "fill") {
        if (auto* img = GetComponent<Image>()) return img->fillAmount;
    } else if (property == "rotation") {
        return tf.localRotation().AngleZ();
    }
    return 0;
}

void UiAnimator::Write(const std::string& property, float value) {
    Transform& tf = transform();
    if (property == "alpha") {
        if (auto* g = GetComponent<CanvasGroup>())
            g->alpha = value;
        else if (auto* gr = GetComponent<Graphic>())
            gr->color.a = value;
    } else if (property == "scale") {
        tf.SetLocalScale({value, value, tf.localScale().z});
    } else if (property == "scaleX") {
        tf.SetLocalScale({value, tf.localScale().y, tf.localScale().z});
    } else if (property == "scaleY") {
        tf.SetLocalScale({tf.localScale().x, value, tf.localScale().z});
    } else if (property == "x" || property == "y") {
        if (auto* r = GetComponent<RectTransform>()) {
            Vec2 at = r->anchoredPosition();
            (property == "x" ? at.x : at.y) = value;
            r->SetAnchoredPosition(at);
        }
    } else if (property == "fill") {
        // An ease such as OutBack goes past 1, so the fill is limited here.
        if (auto* img = GetComponent<Image>()) img->fillAmount = Clamp01(value);
    } else if (property == "rotation") {
        tf.SetLocalRotation(Quat::Euler(0, 0, value));
    }
}

}  // namespace brasslyn
