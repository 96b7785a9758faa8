/*
 * Gives pressable controls their normal, pressed or disabled look and turns taps into listener
 * calls. Looks go through UpdateLook and toggle changes through Apply. Assigning interactable
 * directly changes nothing on screen until UpdateLook next runs.
 */
#include "engine/ui/selectable.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/ui/ui_changes.h"

namespace brasslyn {

BRASSLYN_REGISTER(Selectable)
BRASSLYN_REGISTER(Button)
BRASSLYN_REGISTER(ToggleGroup)
BRASSLYN_REGISTER(Toggle)

void Selectable::OnEnable() {
    MarkUiChanged(world());
    UpdateLook();
}

void Selectable::OnDisable() {
    MarkUiChanged(world());
}

void Selectable::OnDestroy() {
    MarkUiChanged(world());
}

void Selectable::SetPressed(bool pressed) {
    pressed_ = pressed;
    UpdateLook();
}

void Selectable::UpdateLook(bool groupsInteractable) {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    bool usable = interactable && groupsInteractable;
    g->tint = !usable ? disabledColor : pressed_ ? pressedColor : normalColor;
    if (g->Class().IsA(Image::StaticClass()))
        static_cast<Image*>(g)->overrideSprite = !usable    ? disabledSprite
                                                 : pressed_ ? pressedSprite
                                                            : nullptr;
}

void Button::Click() {
    if (interactable) onClick.Invoke();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::SetIsOn(bool on) {
    Apply(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Apply(on, false);
}

void Toggle::Click() {
    if (!interactable) return;
    ToggleGroup* g = group.get();
    if (isOn_ && g && !g->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::Apply(bool on, bool notify) {
    // The others go off first, so their listeners hear false before this one's hear true. The
    // nested call passes false and skips this block, so the recursion is one level deep.
    if (on && group)
        for (Toggle* other : world().FindObjectsOfType<Toggle>(true))
            if (other != this && other->group == group && other->isOn_) other->Apply(false, notify);
    if (Graphic* g = graphic.get()) g->SetEnabled(on);
    // The check mark is set before this return, so it follows the value even when nothing changed
    // and no listener is called.
    if (on == isOn_) return;
    isOn_ = on;
    if (notify) onValueChanged.Invoke(on);
}

}  // namespace brasslyn
