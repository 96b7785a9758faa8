#pragma once
// Asks the player to get online; goes away by itself once the device reports a network.
#include "engine/core/component.h"
#include "engine/ui/selectable.h"

namespace brasslyn {

class PopupInternetConnection : public Component {
    BRASSLYN_CLASS(PopupInternetConnection, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("btnOk", btnOk);
    }
    Ref<Button> btnOk;
    bool isShow = false;

    void Awake() override;
    void Update() override;
    void OnShow();
    void OnHide();
    void OnBtnOkClicked();
};

}  // namespace brasslyn
