#pragma once
// Starts the social SDK, reports app activation, and stops game time while the SDK's own interface
// covers the game.
#include "game/base/mono_singleton.h"

namespace brasslyn {

class SocialMgr : public ServiceSingleton<SocialMgr> {
    BRASSLYN_CLASS(SocialMgr, ServiceSingleton<SocialMgr>)
  public:
    template <class V>
    void Reflect(V&) {}

    void OnInitialized();
    void OnHideUnity(bool gameShown);

  protected:
    void OnFirstAwake() override;
};

}  // namespace brasslyn
