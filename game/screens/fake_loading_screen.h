#pragma once
// A spinner laid over the screen for a second.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace brasslyn {

class FakeLoadingScreen : public Component {
    BRASSLYN_CLASS(FakeLoadingScreen, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("loadingIcon", loadingIcon);
        v("rotateSpeed", rotateSpeed);
    }
    Ref<Transform> loadingIcon;
    float rotateSpeed = 720;  // degrees per second, clockwise
    bool isRotate = false;

    static constexpr float kShowSeconds = 1.0f;

    void OnShow();
    void Update() override;
};

}  // namespace brasslyn
