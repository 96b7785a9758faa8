#pragma once
// The kept component that pumps the world's platform services once a frame: answers due from the
// fakes, callbacks handed back by worker threads, house ads, due notifications.
#include "engine/core/component.h"

namespace brasslyn {

class PlatformPump : public Component {
    BRASSLYN_CLASS(PlatformPump, Component)
  public:
    template <class V>
    void Reflect(V&) {}

    void Update() override;
    void OnApplicationQuit() override;
};

}  // namespace brasslyn
