#pragma once
// Pressable controls. The UI system presses the control above the touched graphic on pointer
// down and clicks it when the pointer comes up over the same control (a drag that scrolls a list
// cancels the press). The state shows through targetGraphic: its tint becomes the normal, pressed
// or disabled colour and its picture the pressed or disabled one when set.
#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_event.h"

namespace brasslyn {

class Selectable : public Component {
    BRASSLYN_CLASS(Selectable, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("interactable", interactable);
        v("targetGraphic", targetGraphic);
        v("normalColor", normalColor);
        v("pressedColor", pressedColor);
        v("disabledColor", disabledColor);
        v("pressedSprite", pressedSprite);
        v("disabledSprite", disabledSprite);
    }
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    const Sprite* pressedSprite = nullptr;
    const Sprite* disabledSprite = nullptr;

    bool isPressed() const { return pressed_; }
    void SetPressed(bool pressed);
    // Shows the current state on targetGraphic; groupsInteractable is false under a group that
    // is not interactable.
    void UpdateLook(bool groupsInteractable = true);
    // What a completed tap does.
    virtual void Click() {}

    // Shows its look, and tells the UI that this component came or went (see ui_changes.h).
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    bool pressed_ = false;
};

class Button : public Selectable {
    BRASSLYN_CLASS(Button, Selectable)
  public:
    template <class V>
    void Reflect(V& v) {
        v("onClick", onClick.authored);
    }
    UiEvent<> onClick;
    void Click() override;
};

class Toggle;

// At most one toggle of a group is on; with allowSwitchOff false, tapping the one that is on
// leaves it on.
class ToggleGroup : public Component {
    BRASSLYN_CLASS(ToggleGroup, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("allowSwitchOff", allowSwitchOff);
    }
    bool allowSwitchOff = false;
};

class Toggle : public Selectable {
    BRASSLYN_CLASS(Toggle, Selectable)
  public:
    template <class V>
    void Reflect(V& v) {
        v("isOn", isOn_);
        v("graphic", graphic);
        v("group", group);
        v("onValueChanged", onValueChanged.authored);
    }
    Ref<Graphic> graphic;  // the check mark: shown while on
    Ref<ToggleGroup> group;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Tells the listeners when the value changes; the other toggles of the group go off.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void Click() override;
    void OnEnable() override;

  private:
    void Apply(bool on, bool notify);
    bool isOn_ = true;
};

}  // namespace brasslyn
