#pragma once
// The Aston's cartridge: a tap pushes it into the barrel and the gun holds its load; once the gun
// is empty after a shot a new one is shown a second later.
#include "engine/content/content_library.h"
#include "game/handgun/gun_element.h"

namespace brasslyn {

class AstonBullet : public GunElement {
    BRASSLYN_CLASS(AstonBullet, GunElement)
  public:
    template <class V>
    void Reflect(V& v) {
        v("audioClip", audioClip);
        v("step", step);
    }
    const AudioClip* audioClip = nullptr;
    float step = -3;  // how far it travels along local x into the barrel
    float start = 0;

    void Awake() override { start = transform().localPosition().x; }
    void OnPress() override;
    void OnTrigger() override;
};

}  // namespace brasslyn
