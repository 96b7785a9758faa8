#pragma once
// One card of the selection screen's gun list: picture, name, lock and piece markers. A tap opens
// the gun, or asks for one more rewarded ad towards unlocking it.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace brasslyn {

struct GunData;

class HandGunItem : public Component {
    BRASSLYN_CLASS(HandGunItem, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("gunImage", gunImage);
        v("txtGunName", txtGunName);
        v("machinePiece", machinePiece);
        v("objectLock", objectLock);
        v("objSelected", objSelected);
    }
    Ref<Image> gunImage;
    Ref<Text> txtGunName;
    Ref<GameObject> machinePiece;  // this gun's challenge still holds a piece to win
    Ref<GameObject> objectLock;
    Ref<GameObject> objSelected;  // the frame of the card whose gun the carousel shows
    bool isUnlock = false;
    bool isPass = false;
    const GunData* gunData = nullptr;

    // The index is not used; the record says everything.
    void SetData(int i, const GunData& data);
    void OnItemClick();
};

}  // namespace brasslyn
