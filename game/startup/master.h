#pragma once
#include "game/base/mono_singleton.h"

namespace brasslyn {

// The start-up coordinator: waits for the game and sound managers and starts them in order.
class Master : public MonoSingleton<Master> {
    BRASSLYN_CLASS(Master, MonoSingleton<Master>)
  public:
    template <class V>
    void Reflect(V&) {}

    bool isMasterReady = false;

    void Initiate() override;

  private:
    Routine I_Initiate();
};

}  // namespace brasslyn
