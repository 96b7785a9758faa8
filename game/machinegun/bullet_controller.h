#pragma once
// The belt: a column of cartridges in a container that rises one step per shot. The next round
// to fire is held at the feed height; each completed step throws a case and a link.
#include <vector>

#include "game/machinegun/gun_element_machine.h"

namespace brasslyn {

class SpriteRenderer;

class TopClip;

class BulletController : public GunElementMachine {
    BRASSLYN_CLASS(BulletController, GunElementMachine)
  public:
    template <class V>
    void Reflect(V& v) {
        v("distance", distance);
        v("bulletList", bulletList);
        v("tfContent", tfContent);
        v("forceSpeed", forceSpeed);
        v("scaleFactor", scaleFactor);
        v("topClip", topClip);
        v("tfBox", tfBox);
    }
    float distance = 0.1f;                   // the spacing of the rounds and the step per shot
    std::vector<Ref<Transform>> bulletList;  // in feed order: the first fires next
    std::vector<Ref<Transform>> bulletUseList;
    Ref<Transform> tfContent;  // the container that moves
    float forceSpeed = 1;
    Vec2 scaleFactor{1, 1};  // handed to the casings; x's sign is the ejection side
    Ref<TopClip> topClip;
    // The belt box: rounds below its middle are inside it and not drawn (none: all are drawn).
    Ref<Transform> tfBox;
    float startPosY = 0;  // the feed height (world)
    Vec3 cachePos;

    void OnInit(GunControllerMachine* controller) override;
    void PrewarmPools(PoolManager& pools, float shotInterval) override;
    void Update() override;
    void LateUpdate() override;
    void OnTrigger() override;
    void OnReloadDone() override;
    // The belt reload: a fresh belt slides up from below, then the cover closes.
    void OnReload();

  private:
    void OnAdvanced();
    void ShowRoundsAboveBox();
    float advanceTargetY_ = 0;  // where the running advance ends
    int pendingAdvances_ = 0;
    size_t fired_ = 0;  // rounds at the head of bulletList already fired (not drawn)
    std::vector<Ref<SpriteRenderer>> roundSprites_;  // bulletList[i]'s picture, found once
};

}  // namespace brasslyn

// The cover is reflected by reference above, so it must be complete wherever the belt is.
#include "game/machinegun/top_clip.h"  // IWYU pragma: export
