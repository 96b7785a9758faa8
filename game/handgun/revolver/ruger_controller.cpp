#include "game/handgun/revolver/ruger_controller.h"

#include "engine/core/register.h"
#include "game/handgun/gun_announce.h"

namespace brasslyn {

BRASSLYN_REGISTER(RugerController)

bool RugerController::CheckShoot() {
    for (const Ref<GunElement>& element : gunElementList)
        if (GunElement* e = element.get(); e && !e->CheckElement()) return false;
    RugerReload* cylinder = rugerReload.get();
    return cylinder && cylinder->CheckShoot();
}

void RugerController::OnTrigger() {
    // The general shot, except that the cartridge stays in its chamber: nothing leaves the gun
    // and the counter is the cylinder's (its after-shot step announces it).
    if (CheckShoot()) {
        GunEvents& events = GunEventsOf(world());
        events.triggerFired.Invoke();
        world().trace().Emit("shot", [&](auto& j) { j["gun"] = EnumName(gundata.gunType); });
        Hitch();
        if (gunShoot) gunShoot->Shoot();
        for (size_t i = 0; i < gunElementList.size(); ++i)
            if (GunElement* e = gunElementList[i].get()) e->OnTrigger();
        events.shot.Invoke(rugerReload ? rugerReload->GetBulletCount() : 0);
    }
    if (RugerReload* cylinder = rugerReload.get()) cylinder->OnShoot();
}

}  // namespace brasslyn
