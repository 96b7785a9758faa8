#pragma once
// The data sheet of the gun in hand, on a panel that slides in from above.
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/ui/screen_base.h"

namespace brasslyn {

class PopupInfo : public PopupBase {
    BRASSLYN_CLASS(PopupInfo, PopupBase)
  public:
    template <class V>
    void Reflect(V& v) {
        v("btnClose", btnClose);
        v("tmpName", tmpName);
        v("tmpType", tmpType);
        v("tmpMass", tmpMass);
        v("tmpLength", tmpLength);
        v("tmpCartridge", tmpCartridge);
        v("tfPanel", tfPanel);
    }
    Ref<Button> btnClose;
    Ref<Text> tmpName, tmpType, tmpMass, tmpLength, tmpCartridge;
    Ref<RectTransform> tfPanel;

    void OnInit() override;
    void OnShow() override;
};

}  // namespace brasslyn
