#pragma once
// The mode menu of the menu scene: the handgun and machine-gun buttons and the lock over the
// machine-gun choice while that mode is locked. A plain scene component, not a framework screen.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace brasslyn {

class ScreenMenu : public Component {
    BRASSLYN_CLASS(ScreenMenu, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("handGunBtn", handGunBtn);
        v("machineGunbtn", machineGunbtn);
        v("lockPanel", lockPanel);
    }
    Ref<Image> handGunBtn;
    Ref<Image> machineGunbtn;
    Ref<GameObject> lockPanel;

    void Start() override;
    void OnGun4Mode();  // handgun button
    void OnGun8Mode();  // machine-gun button (does not test the lock)
    bool IsUnlockMachineMode() const;

  private:
    // The first opening of a mode (firstKey still 0) goes straight in; later ones after an ad.
    void OpenMode(const char* firstKey, int buildIndex, const char* modeName);
};

}  // namespace brasslyn
