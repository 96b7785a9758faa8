#pragma once
// The Aston's hammer, cocked by hand for every shot: a tap cocks it and offers the cap; its touch
// area stays off until the shot is done, so a second tap does nothing. Every trigger pull snaps.
#include "engine/content/content_library.h"
#include "game/handgun/aston/aston_note.h"
#include "game/handgun/gun_back_trigger.h"

namespace brasslyn {

class AstonHammer : public GunBackTrigger {
    BRASSLYN_CLASS(AstonHammer, GunBackTrigger)
  public:
    template <class V>
    void Reflect(V& v) {
        v("astonNote", astonNote);
        v("audioClipHammer", audioClipHammer);
        v("audioClipFire", audioClipFire);
    }
    Ref<AstonNote> astonNote;
    const AudioClip* audioClipHammer = nullptr;  // cocking
    const AudioClip* audioClipFire = nullptr;    // every trigger pull

    void OnPress() override;
    void ShowShoot() override;
    void OnShoot() override;
    void ResetHammer() override {}
    void OnShootDone() override;
};

}  // namespace brasslyn
