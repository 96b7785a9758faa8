#pragma once
// One of the derringer's two cartridges: it waits on its stand beside the open gun, a drag to the
// right pushes it into its barrel, the extractor brings it (or its fired case) back.
#include "engine/content/content_library.h"
#include "engine/render/sprite_renderer.h"
#include "game/handgun/gun_element.h"

namespace brasslyn {

class CobraBullet : public GunElement {
    BRASSLYN_CLASS(CobraBullet, GunElement)
  public:
    template <class V>
    void Reflect(V& v) {
        v("tfShoot", tfShoot);
        v("spriteRenderer", spriteRenderer);
        v("spriteNormalBullet", spriteNormalBullet);
        v("spriteShootBullet", spriteShootBullet);
        v("tfStand", tfStand);
        v("tfEnd", tfEnd);
        v("addClip", addClip);
        v("removeClip", removeClip);
    }
    Ref<Transform> tfShoot;  // its barrel's muzzle
    Ref<SpriteRenderer> spriteRenderer;
    const Sprite* spriteNormalBullet = nullptr;
    const Sprite* spriteShootBullet = nullptr;
    Ref<Transform> tfStand;  // beside the open gun
    Ref<Transform> tfEnd;    // in the barrel
    const AudioClip* addClip = nullptr;
    const AudioClip* removeClip = nullptr;
    Vec3 startPos;  // world position at creation
    bool isShoot = false;
    bool isAdd = false;

    void Awake() override { startPos = transform().position(); }
    void OnDrag(Vec2 dragDif) override;
    // Its barrel: round, fired case or empty.
    void Explain(SeeThroughList& out) const override;

    void AddBullet();
    void RemoveBullet();
    void Show();
    void Hide();
    void UpdateSprite();
    void OnShoot();
};

}  // namespace brasslyn
