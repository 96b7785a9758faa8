/*
 * Tweens the speed-loader between its rest, waiting and loading places, and hands the cartridge
 * group to the cylinder and back by changing its parent. A press ends in AddBullet, the change of
 * parent and then Hide; OnRemoveBullet takes the group back and ends in Show. The cylinder's isAdd
 * flag, read through CylinderLoaded, decides whether the cartridges appear and fade along with the
 * loader.
 */
#include "game/handgun/revolver/ruger_load_bullet.h"

#include "engine/core/register.h"
#include "game/handgun/gun_announce.h"

namespace brasslyn {

BRASSLYN_REGISTER(RugerLoadBullet)

void RugerLoadBullet::Awake() {
    startPos = transform().localPosition();
}

bool RugerLoadBullet::CylinderLoaded() const {
    RugerReload* cylinder = rugerReload.get();
    return cylinder && cylinder->isAdd;
}

void RugerLoadBullet::Show() {
    Tween::Kill(transform());
    if (SpriteRenderer* r = spriteRender.get()) {
        Tween::Kill(*r);
        SetAlpha(*r, 1);
    }
    bool loaded = CylinderLoaded();
    for (Ref<RugerBullet>& bullet : bulletList)
        if (RugerBullet* b = bullet.get()) {
            if (!loaded) b->Show();
            b->transform().SetLocalRotation(Quat());
        }
    Vec3 target = tfShow ? tfShow->localPosition() : startPos;
    Tween::LocalMove(transform(), target, 1.0f).OnComplete([this] {
        // Touch comes on only when the loader has arrived, so a tap cannot load it while it is
        // still coming in.
        SetColliderEnabled(collider.get(), true);
    });
}

void RugerLoadBullet::OnPress() {
    Tween::Kill(transform());
    Vec3 target = tfMoveList ? tfMoveList->localPosition() : transform().localPosition();
    PlaySound(world(), addClip);
    Tween::LocalMove(transform(), target, 0.5f).OnComplete([this] {
        // This must come before Hide: with isAdd set, Hide fades the loader alone and leaves the
        // cartridges visible in the cylinder.
        if (RugerReload* cylinder = rugerReload.get()) cylinder->AddBullet();
        if (Transform* group = tfBulletList.get(); group && tfMoveBulletList) {
            group->SetParent(tfMoveBulletList.get(), true);
            group->SetLocalPosition({0, 0, 0});
        }
        Hide();
    });
}

void RugerLoadBullet::Hide() {
    Tween::Kill(transform());
    SetColliderEnabled(collider.get(), false);
    if (SpriteRenderer* r = spriteRender.get()) {
        Tween::Kill(*r);
        FadeSprite(*r, 0, 1.0f);
    }
    Tween::LocalMove(transform(), startPos, 1.0f);
    if (!CylinderLoaded())
        for (Ref<RugerBullet>& bullet : bulletList)
            if (RugerBullet* b = bullet.get()) b->Hide(1.0f);
}

void RugerLoadBullet::OnRemoveBullet() {
    Transform* group = tfBulletList.get();
    if (!group) return;
    // With the loader as parent, local zero is its own origin, so the slide below brings the group
    // home wherever the loader stands.
    group->SetParent(&transform(), true);
    Tween::Kill(*group);
    PlaySound(world(), removeClip);
    Tween::LocalMove(*group, {0, 0, 0}, 0.5f).OnComplete([this] {
        for (Ref<RugerBullet>& bullet : bulletList)
            if (RugerBullet* b = bullet.get()) b->OnReload();
        Show();
    });
}

}  // namespace brasslyn
