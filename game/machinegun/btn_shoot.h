#pragma once
// The on-screen fire button: held, it asks the machine gun for an automatic shot every frame.
// Greyed out (disabled) it only clicks. It follows the gun through GunEvents.fireEnabled.
#include "engine/core/event.h"
#include "engine/ui/graphic.h"
#include "game/machinegun/gun_controller_machine.h"

namespace brasslyn {

class Player;

class BtnShoot : public Component {
    BRASSLYN_CLASS(BtnShoot, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("imgUi", imgUi);
        v("selectedColor", selectedColor);
        v("disableColor", disableColor);
    }
    Ref<Image> imgUi;
    Color selectedColor{1.0f, 0.78f, 0.45f, 1};
    Color disableColor{0.45f, 0.45f, 0.45f, 0.6f};
    bool isSelected = false;
    Ref<Player> player;
    bool isEnable = true;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void SetEnable(bool b);
    void OnPointerDown();
    void OnPointerUp();

  private:
    // The fireEnabled listener while enabled (0: none). Removed in OnDisable, never from a
    // destructor: when a world is torn down its services may already be gone.
    struct Listener {
        EventHandle id = 0;
        Listener() = default;
        Listener(const Listener&) {}  // a copy of the button starts with no listener
        Listener& operator=(const Listener&) { return *this; }
    };
    Listener fireListener_;
    bool pointerOn_ = false;  // this button took the press that is still held
};

}  // namespace brasslyn
