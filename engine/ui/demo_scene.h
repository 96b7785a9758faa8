#pragma once
// The test scene's behaviour (content/scenes/demo.json): counts button clicks on a label, turns the
// snow filter on and off from a toggle, and swings a part about x to show the foreshortening.
// Stand-in for the click sound: it logs the click until the audio layer is joined in.
#include "engine/core/component.h"
#include "engine/render/image_filter.h"
#include "engine/ui/graphic.h"

namespace brasslyn {

class DemoScene : public Component {
    BRASSLYN_CLASS(DemoScene, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("label", label);
        v("snow", snow);
        v("swing", swing);
        v("swingDegreesPerSecond", swingDegreesPerSecond);
    }
    Ref<Text> label;
    Ref<SnowFilter> snow;
    Ref<Transform> swing;
    float swingDegreesPerSecond = 90;

    int clicks = 0;
    void OnBtnClickClick();
    void OnToggleSnow(bool isOn);
    void Update() override;
};

}  // namespace brasslyn
