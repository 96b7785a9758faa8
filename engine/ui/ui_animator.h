#pragma once
// UI animation states played by name. A state names a recipe of an animation set (a data asset,
// data/ui/animations.json), and a recipe is a few tracks that each move one property of the object
// from a value to another over a time with an ease:
//   "fade_in": {"tracks": [{"property": "alpha", "from": 0, "to": 1, "duration": 0.25, "ease": "OutQuad"}]}
// Properties: alpha (the CanvasGroup, else the Graphic's colour), scale, scaleX, scaleY (the
// Transform), x, y (the layout box's anchored position), fill (the Image), rotation (about z).
// With "relative": true, from and to are added to the value the property had when the state began.
// Playing a state stops the one before it, leaving its properties where they were.
#include <map>
#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/core/component.h"

namespace brasslyn {

struct UiAnimationTrack {
    std::string property;
    float from = 0, to = 1;
    float delay = 0, duration = 0.25f;
    std::string ease = "Linear";
    bool relative = false;
    int loops = 1;  // -1 forever
    bool yoyo = false;
    template <class V>
    void Reflect(V& v) {
        v("property", property);
        v("from", from);
        v("to", to);
        v("delay", delay);
        v("duration", duration);
        v("ease", ease);
        v("relative", relative);
        v("loops", loops);
        v("yoyo", yoyo);
    }
};

struct UiAnimationRecipe {
    std::vector<UiAnimationTrack> tracks;
    template <class V>
    void Reflect(V& v) {
        v("tracks", tracks);
    }
};

class UiAnimationSet : public DataAsset {
    BRASSLYN_CLASS(UiAnimationSet, DataAsset)
  public:
    template <class V>
    void Reflect(V& v) {
        v("recipes", recipes);
    }
    std::map<std::string, UiAnimationRecipe> recipes;
    void OnLoaded() override;  // reports unknown properties and eases
};

// The eases by name ("Linear", "InQuad", "OutQuad", "InOutQuad", "OutCubic", "OutBack",
// "OutBounce", "InOutSine"); unknown names are linear.
float EvaluateEase(const std::string& ease, float t);
bool IsKnownEase(const std::string& ease);

class UiAnimator : public Component {
    BRASSLYN_CLASS(UiAnimator, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("animations", animations);
        v("states", states);
        v("useUnscaledTime", useUnscaledTime);
        v("playOnStart", playOnStart);
    }
    AssetRef<UiAnimationSet> animations;
    std::map<std::string, std::string> states;  // state name -> recipe name
    bool useUnscaledTime = true;                // UI keeps moving while the game is paused
    std::string playOnStart;                    // a state to play before the first frame, if any

    // Plays a state (or a recipe by its own name); false and a warning if there is none.
    bool Play(const std::string& state);
    void Stop();
    bool isPlaying() const { return playing_; }
    const std::string& currentState() const { return current_; }

    void Start() override {
        if (!playOnStart.empty()) Play(playOnStart);
    }
    void Update() override;

  private:
    void Apply();
    float Read(const std::string& property) const;
    void Write(const std::string& property, float value);
    const UiAnimationRecipe* recipe_ = nullptr;
    std::vector<float> bases_;  // per track: the value at the start, for relative tracks
    std::string current_;
    float elapsed_ = 0;
    bool playing_ = false;
};

}  // namespace brasslyn
