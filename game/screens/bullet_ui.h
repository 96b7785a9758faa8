#pragma once
// The round counter of the shooting display.
#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace brasslyn {

class InGameShoot;

class BulletUi : public Component {
    BRASSLYN_CLASS(BulletUi, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("tmpCout", tmpCout);
    }
    Ref<Text> tmpCout;
    Ref<InGameShoot> inGameShoot;  // the display it belongs to, set by that display

    // Shows count; at 0 the text empties and, right after a shot, the reload panel opens once.
    void UpdateBullet(int count);
};

}  // namespace brasslyn
