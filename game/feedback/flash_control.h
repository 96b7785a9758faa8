#pragma once
// A torch test component: switches the camera torch to isFlash when it starts, and Flash() flips
// it. Nothing in the gun modes uses it.
#include <optional>

#include "engine/core/component.h"
#include "platform/device.h"

namespace brasslyn {

class FlashControl : public Component {
    BRASSLYN_CLASS(FlashControl, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("isFlash", isFlash);
    }
    std::optional<CameraDevice> device;
    bool isFlash = false;

    void Start() override;
    void Flash();

  private:
    void ApplyTorch();
};

}  // namespace brasslyn
