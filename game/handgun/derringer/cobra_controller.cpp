/*
 * Fires a gun whose load is a list of cartridge objects. Cartridges enter and leave through
 * AddBullet and RemoveBullet, and a shot only marks one as fired without removing it. The count is
 * worked out afresh from those marks, so each of these changes ends in ShowCount.
 */
#include "game/handgun/derringer/cobra_controller.h"

#include <algorithm>

#include "engine/core/register.h"
#include "game/handgun/gun_announce.h"

namespace brasslyn {

BRASSLYN_REGISTER(CobraController)

int CobraController::GetBulletCount() const {
    // A fired case stays in the list but does not count: two cartridges, one of them fired, give
    // 1.
    int count = 0;
    for (const Ref<CobraBullet>& bullet : cobraBulletList)
        if (CobraBullet* b = bullet.get(); b && !b->isShoot) ++count;
    return count;
}

void CobraController::ShowCount() {
    GunEventsOf(world()).roundsChanged.Invoke(GetBulletCount());
}

void CobraController::AddBullet(CobraBullet* bullet) {
    cobraBulletList.reserve(2);
    cobraBulletList.push_back(bullet);
    ShowCount();
}

void CobraController::RemoveBullet(CobraBullet* bullet) {
    std::erase_if(cobraBulletList, [bullet](const Ref<CobraBullet>& b) { return b.get() == bullet; });
    ShowCount();
}

bool CobraController::CheckShoot() {
    // A single part answering false, such as an open barrel latch, blocks the shot however many
    // rounds are left.
    for (const Ref<GunElement>& element : gunElementList)
        if (GunElement* e = element.get(); e && !e->CheckElement()) return false;
    return GetBulletCount() > 0;
}

void CobraController::OnTrigger() {
    if (!CheckShoot()) {
        PlaySound(world(), gundata.gunSound.emptyClip);
        return;
    }
    CobraBullet* next = nullptr;
    // Takes the first unfired cartridge in loading order; once that one is fired, the next pull
    // passes over it to the second.
    for (const Ref<CobraBullet>& bullet : cobraBulletList)
        if (CobraBullet* b = bullet.get(); b && !b->isShoot) {
            next = b;
            break;
        }
    if (!next) return;
    // The flash leaves the barrel that fires.
    if (gunShoot && gunShoot->objFire && next->tfShoot)
        gunShoot->objFire->transform().SetPosition(next->tfShoot->position());
    // Marked as fired before the count is taken below, so the first shot from two live cartridges
    // reports 1 left.
    next->OnShoot();
    GunEvents& events = GunEventsOf(world());
    events.triggerFired.Invoke();
    world().trace().Emit("shot", [&](auto& j) { j["gun"] = EnumName(gundata.gunType); });
    Hitch();
    if (gunShoot) gunShoot->Shoot();
    for (size_t i = 0; i < gunElementList.size(); ++i)
        if (GunElement* e = gunElementList[i].get()) e->OnTrigger();
    events.shot.Invoke(GetBulletCount());
    ShowCount();
}

}  // namespace brasslyn
