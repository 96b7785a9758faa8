#pragma once
// The Astra's stripper clip: a tap pushes its cartridges down into the magazine and the gun holds
// its load, then the empty strip is drawn off; when the gun has run dry a loaded clip comes back.
#include "engine/content/content_library.h"
#include "game/handgun/gun_element.h"

namespace brasslyn {

class AstraBullet : public GunElement {
    BRASSLYN_CLASS(AstraBullet, GunElement)
  public:
    template <class V>
    void Reflect(V& v) {
        v("audioClip", audioClip);
        v("tfBase", tfBase);
        v("bot", bot);
        v("top", top);
    }
    const AudioClip* audioClip = nullptr;
    Ref<Transform> tfBase;  // the clip's strip, moved with the cartridges
    float bot = 6.75f;      // local y the cartridges are pushed down to
    float top = 16;         // local y where the emptied clip waits, out of view
    float start = 0;        // local y at creation: ready above the gun

    void Awake() override { start = transform().localPosition().y; }
    void OnPress() override;
    void OnTrigger() override;
    void ShowDesign() override;
    void ShowShoot() override;
    // A loaded clip comes back to its ready place.
    void Show();

  private:
    void PutAt(float y);
};

}  // namespace brasslyn
