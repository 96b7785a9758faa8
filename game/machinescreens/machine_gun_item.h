#pragma once
// One card of the machine-gun list: picture, name and lock. A tap opens the gun, or asks for one
// more rewarded ad towards unlocking it.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace brasslyn {

struct GunMachineData;

class MachineGunItem : public Component {
    BRASSLYN_CLASS(MachineGunItem, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("gunObject", gunObject);
        v("txtGunName", txtGunName);
        v("objectLock", objectLock);
    }
    Ref<Image> gunObject;
    Ref<Text> txtGunName;
    Ref<GameObject> objectLock;
    bool isUnlock = false;
    const GunMachineData* gunData = nullptr;

    // The index is not used; the record says everything.
    void SetData(int index, const GunMachineData& data);
    void OnItemClick();
};

}  // namespace brasslyn
