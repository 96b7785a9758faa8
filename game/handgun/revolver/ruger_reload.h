#pragma once
// The revolver's cylinder: it swings out and back with the latch, takes the speed-loader's
// cartridges, spins to a random chamber on a downward drag while out, and turns one chamber on at
// every trigger pull.
#include "engine/content/content_library.h"
#include "engine/physics/collider2d.h"
#include "game/handgun/gun_element.h"

namespace brasslyn {

class RugerLoadBullet;

class RugerReload : public GunElement {
    BRASSLYN_CLASS(RugerReload, GunElement)
  public:
    template <class V>
    void Reflect(V& v) {
        v("rugerLoadBullet", rugerLoadBullet);
        v("tfDrop", tfDrop);
        v("tfRotate", tfRotate);
        v("rotateAngle", rotateAngle);
        v("removeCollider", removeCollider);
        v("audioClip", audioClip);
    }
    Ref<RugerLoadBullet> rugerLoadBullet;
    Ref<Transform> tfDrop;                 // where the swung-out cylinder sits
    Ref<Transform> tfRotate;               // the cylinder image that turns about its own (x) axis
    float rotateAngle = 30;                // swing-out turn about the world x axis
    Ref<Collider2D> removeCollider;        // the extractor's touch area, on only while swung out
    const AudioClip* audioClip = nullptr;  // the spin
    bool isDrop = false;
    bool isAdd = false;  // cartridges are in the cylinder
    Vec3 startPos;
    int bulletIndex = 0;  // the chamber that fires next

    void Awake() override;
    void OnDrag(Vec2 dragDif) override;
    void OnTrigger() override;
    // Each chamber: live round, fired case or empty; the next to fire is marked.
    void Explain(SeeThroughList& out) const override;

    // Swing out (true) or back in (false).
    void OnDrop(bool drop);
    // One chamber on, as every trigger pull does.
    void OnShoot();
    // Loaded and the chamber under the hammer holds a live cartridge.
    bool CheckShoot() const;
    // Live cartridges in the cylinder (0 while it holds none).
    int GetBulletCount() const;
    void AddBullet() { isAdd = true; }
    // The extractor: the cartridges go back to the speed-loader.
    void RemoveBullet();
    int ChamberCount() const;

  private:
    void AnnounceRounds(int count);
};

}  // namespace brasslyn

#include "game/handgun/revolver/ruger_load_bullet.h"  // IWYU pragma: export
