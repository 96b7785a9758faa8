#pragma once
// The magazine: a tap sends it into the gun or out to its place beside it; on arrival the gun is
// filled, or keeps only a chambered round.
#include "engine/content/media.h"
#include "engine/render/sprite_renderer.h"
#include "game/handgun/gun_element.h"

namespace brasslyn {

class GunClip : public GunElement {
    BRASSLYN_CLASS(GunClip, GunElement)
  public:
    template <class V>
    void Reflect(V& v) {
        v("moveSpeed", moveSpeed);
        v("objClipBtn", objClipBtn);
        v("sprite", sprite);
        v("spriteFull", spriteFull);
        v("spriteEmpty", spriteEmpty);
        v("tfStart", tfStart);
        v("tfEnd", tfEnd);
        v("isEnd", isEnd);
    }
    float moveSpeed = 10;
    Ref<GameObject> objClipBtn;
    Ref<SpriteRenderer> sprite;  // its object is what travels
    const Sprite* spriteFull = nullptr;
    const Sprite* spriteEmpty = nullptr;
    Ref<Transform> tfStart;  // beside the gun (out)
    Ref<Transform> tfEnd;    // inside the gun (in)
    bool isEnd = false;

    void Explain(SeeThroughList& out) const override;
    void OnPress() override;
    void ShowDesign() override;
    void ShowShoot() override;
    void OnReset() override;

  private:
    void SetColliderEnabled(bool enabled);
    void ShowClipButton(bool shown);
    void SnapTo(Transform* target);
    void OnArrived();
    void OnResetArrived();
};

}  // namespace brasslyn
