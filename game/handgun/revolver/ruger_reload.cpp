/*
 * Keeps the cylinder's state: swung out or not, loaded or not, and which chamber fires next. The
 * cartridges stay in the speed-loader's bulletList, and bulletIndex points into that list, so
 * counting and firing both go through rugerLoadBullet. OnTrigger uses the chamber at bulletIndex
 * and OnShoot moves the index on; calling OnShoot first would fire the following chamber instead.
 * Changes in the live count go out through roundsChanged, with 0 once the cylinder has swung out.
 */
#include "game/handgun/revolver/ruger_reload.h"

#include <algorithm>

#include "engine/core/register.h"
#include "game/handgun/gun_announce.h"
#include "game/handgun/player.h"
#include "game/handgun/revolver/ruger_load_bullet.h"

namespace brasslyn {

BRASSLYN_REGISTER(RugerReload)

namespace {
constexpr float kSwingTime = 0.25f;
constexpr float kChamberTurnTime = 0.1f;
constexpr float kSpinTurnTime = 0.5f;
const Vec3 kCylinderAxis{1, 0, 0};
}  // namespace

void RugerReload::Awake() {
    startPos = transform().localPosition();
}

// This is 0 without a loader, so it must be checked before it serves as a random bound or a
// divisor.
int RugerReload::ChamberCount() const {
    RugerLoadBullet* loader = rugerLoadBullet.get();
    return loader ? static_cast<int>(loader->bulletList.size()) : 0;
}

bool RugerReload::CheckShoot() const {
    RugerLoadBullet* loader = rugerLoadBullet.get();
    // isAdd is tested because the list keeps its cartridges even while they sit in the
    // speed-loader. The range test guards the indexing below.
    if (!isAdd || !loader || bulletIndex < 0 || bulletIndex >= ChamberCount()) return false;
    RugerBullet* bullet = loader->bulletList[bulletIndex].get();
    return bullet && bullet->CheckShoot();
}

int RugerReload::GetBulletCount() const {
    RugerLoadBullet* loader = rugerLoadBullet.get();
    if (!isAdd || !loader) return 0;
    int count = 0;
    for (const Ref<RugerBullet>& bullet : loader->bulletList)
        if (RugerBullet* b = bullet.get(); b && b->CheckShoot()) ++count;
    return count;
}

void RugerReload::AnnounceRounds(int count) {
    GunEventsOf(world()).roundsChanged.Invoke(count);
}

void RugerReload::OnDrop(bool drop) {
    Tween::Kill(transform());
    if (tfRotate) Tween::Kill(*tfRotate);
    if (drop) {
        if (tfRotate)
            Tween::RotateBy(*tfRotate, kCylinderAxis, rotateAngle, kSwingTime, Space::World)
                .SetEase(Ease::OutCubic);
        Vec3 out = tfDrop ? tfDrop->localPosition() : startPos;
        Tween::LocalMove(transform(), out, kSwingTime).SetEase(Ease::InCubic).OnComplete([this] {
            // These wait for the end of the swing, so OnDrag ignores a spin and the extractor
            // takes no touch until the cylinder is fully out.
            isDrop = true;
            SetColliderEnabled(removeCollider.get(), true);
            if (!isAdd)
                if (RugerLoadBullet* loader = rugerLoadBullet.get()) loader->Show();
            AnnounceRounds(0);
        });
    } else {
        // Closing shuts off the spin and the extractor at once, before the cylinder starts to move
        // back.
        isDrop = false;
        SetColliderEnabled(removeCollider.get(), false);
        if (tfRotate)
            Tween::RotateBy(*tfRotate, kCylinderAxis, -rotateAngle, kSwingTime, Space::World)
                .SetEase(Ease::OutCubic);
        Tween::LocalMove(transform(), startPos, kSwingTime).OnComplete([this] {
            // Counted on arrival, so the number reflects what the cylinder holds once it is home.
            AnnounceRounds(GetBulletCount());
        });
    }
}

void RugerReload::OnDrag(Vec2 dragDif) {
    if (dragDif.y >= 0 || !isDrop) return;
    int chambers = ChamberCount();
    // Each drag step restarts the spin and draws again; the ratchet sound starts with a new spin
    // only, or a held drag would restart it every frame.
    bool spinning = tfRotate && Tween::IsTweening(*tfRotate);
    if (tfRotate) {
        Tween::Kill(*tfRotate);
        int turns = world().RandomRange(2, 4);
        // Each loop is a full 360 and the chamber is drawn separately below, so the turning
        // picture does not decide which chamber comes next.
        Tween::RotateBy(*tfRotate, kCylinderAxis, 360, kSpinTurnTime).SetEase(Ease::Linear).SetLoops(turns);
    }
    if (chambers > 0) bulletIndex = world().RandomRange(0, chambers);
    if (!spinning) PlaySound(world(), audioClip);
}

// A pull on an empty or fired chamber skips the shot but still refills if due and announces the
// count.
void RugerReload::OnTrigger() {
    RugerLoadBullet* loader = rugerLoadBullet.get();
    if (!loader) return;
    // CheckShoot has also checked the index, so the list can be read with it here.
    if (CheckShoot())
        if (RugerBullet* bullet = loader->bulletList[bulletIndex].get()) bullet->OnShoot();
    Player* owner = gunController ? gunController->player.get() : nullptr;
    // With isReload on, spending the last live cartridge readies the cylinder again in place,
    // without the speed-loader. Chambers whose allowShoot is off are passed over and stay empty.
    if (GetBulletCount() == 0 && owner && owner->isReload)
        for (Ref<RugerBullet>& b : loader->bulletList)
            if (RugerBullet* bullet = b.get(); bullet && bullet->allowShoot) bullet->OnReload();
    // The counter follows the cylinder: the live cartridges left after this shot (with infinite
    // ammunition the refilled cylinder, so it never reads 0).
    AnnounceRounds(GetBulletCount());
}

void RugerReload::OnShoot() {
    int chambers = ChamberCount();
    // The index wraps after the last chamber: with 6 chambers, 5 becomes (5 + 1) % 6 = 0.
    if (chambers > 0) bulletIndex = (bulletIndex + 1) % chambers;
    if (!tfRotate) return;
    Tween::Kill(*tfRotate);
    // 60 degrees is one chamber of six, a fixed step for the picture; the index above goes by the
    // list's size.
    Tween::RotateBy(*tfRotate, kCylinderAxis, -60.0f, kChamberTurnTime).SetEase(Ease::OutCubic);
}

void RugerReload::RemoveBullet() {
    // The extractor calls this on every drag step past its mark, so the guard lets only the first
    // one send the cartridges back.
    if (!isAdd) return;
    // Cleared before the loader is told, because the Show that ends the cartridges' return reads
    // isAdd to decide whether to show them.
    isAdd = false;
    if (RugerLoadBullet* loader = rugerLoadBullet.get()) loader->OnRemoveBullet();
}

void RugerReload::Explain(SeeThroughList& out) const {
    static constexpr const char* kChambers[] = {"Chamber 1", "Chamber 2", "Chamber 3", "Chamber 4",
                                                "Chamber 5", "Chamber 6", "Chamber 7", "Chamber 8"};
    static constexpr const char* kNextChambers[] = {
        "Chamber 1 (next)", "Chamber 2 (next)", "Chamber 3 (next)", "Chamber 4 (next)",
        "Chamber 5 (next)", "Chamber 6 (next)", "Chamber 7 (next)", "Chamber 8 (next)"};
    const RugerLoadBullet* loader = rugerLoadBullet.get();
    if (!loader) return;
    // The cap of 8 is the length of both label tables, so a longer list cannot index past them.
    const int chambers = static_cast<int>(std::min<size_t>(loader->bulletList.size(), 8));
    for (int i = 0; i < chambers; ++i) {
        const RugerBullet* round = loader->bulletList[static_cast<size_t>(i)].get();
        const char* state = "empty";
        // allowShoot tells a filled chamber from an empty one, and isShoot then tells a fired case
        // from a live round.
        if (isAdd && round && round->allowShoot) state = round->isShoot ? "fired case" : "round";
        // The remainder is taken only inside the loop, where chambers is at least 1, so it never
        // divides by zero.
        const char* label = i == bulletIndex % chambers ? kNextChambers[i] : kChambers[i];
        out.Add(label, state, round ? &round->gameObject() : &gameObject());
    }
    out.Add("Cylinder", isDrop ? "swung out" : "closed", &gameObject());
}

}  // namespace brasslyn
