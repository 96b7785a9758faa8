#pragma once
// The kept component that pumps the world's platform services once a frame: answers due from the
// fakes, callbacks handed back by worker threads, house ads, due notifications.
#include "engine/core/component.h"

namespace brasslyn {

struct PlatformServices;

class PlatformPump : public Component {
    BRASSLYN_CLASS(PlatformPump, Component)
  public:
    template <class V>
    void Reflect(V&) {}

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;

  private:
    PlatformServices* services_ = nullptr;  // the world's, which outlives its components
};

}  // namespace brasslyn
