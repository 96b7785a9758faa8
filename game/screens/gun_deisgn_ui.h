#pragma once
// One part-type button of the customising view, with its off and on looks.
#include "engine/content/media.h"
#include "engine/ui/graphic.h"
#include "game/handgun/gun_design_type.h"

namespace brasslyn {

struct GunDeisgnUi {
    GunDesignType type = GunDesignType::none;
    Ref<Image> imgBtn;
    const Sprite* spriteOff = nullptr;
    const Sprite* spriteOn = nullptr;
    template <class V>
    void Reflect(V& v) {
        v("type", type);
        v("imgBtn", imgBtn);
        v("spriteOff", spriteOff);
        v("spriteOn", spriteOn);
    }
};

}  // namespace brasslyn
