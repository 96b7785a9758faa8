#pragma once
// The revolver's speed-loader: it comes in while the cylinder is open and empty; a tap drives it
// into the cylinder, leaves the cartridges there and fades it out; the extractor sends the
// cartridges back to it.
#include <vector>

#include "engine/content/content_library.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/handgun/gun_element.h"
#include "game/handgun/revolver/ruger_bullet.h"

namespace brasslyn {

class RugerReload;

class RugerLoadBullet : public GunElement {
    BRASSLYN_CLASS(RugerLoadBullet, GunElement)
  public:
    template <class V>
    void Reflect(V& v) {
        v("bulletList", bulletList);
        v("spriteRender", spriteRender);
        v("collider", collider);
        v("tfShow", tfShow);
        v("tfBulletList", tfBulletList);
        v("tfMoveList", tfMoveList);
        v("tfMoveBulletList", tfMoveBulletList);
        v("rugerReload", rugerReload);
        v("addClip", addClip);
        v("removeClip", removeClip);
    }
    std::vector<Ref<RugerBullet>> bulletList;  // the chambers' cartridges, in chamber order
    Ref<SpriteRenderer> spriteRender;
    Ref<Collider2D> collider;
    Ref<Transform> tfShow;            // where it waits while the cylinder is open and empty
    Ref<Transform> tfBulletList;      // the group holding every cartridge
    Ref<Transform> tfMoveList;        // where it goes to load
    Ref<Transform> tfMoveBulletList;  // the cylinder's anchor for the cartridge group
    Ref<RugerReload> rugerReload;
    const AudioClip* addClip = nullptr;
    const AudioClip* removeClip = nullptr;
    Vec3 startPos;  // out of view

    void Awake() override;
    void OnPress() override;
    void Show();
    void Hide();
    // The cartridges come back out of the cylinder, live again.
    void OnRemoveBullet();

  private:
    bool CylinderLoaded() const;
};

}  // namespace brasslyn

#include "game/handgun/revolver/ruger_reload.h"  // IWYU pragma: export
