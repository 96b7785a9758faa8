#include "game/machinegun/bullet_controller.h"

#include <algorithm>

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/motion/tween.h"
#include "engine/render/sprite_renderer.h"
#include "game/base/pool_manager.h"
#include "game/feedback/audio_manager.h"
#include "game/machinegun/cartouche_machine.h"
#include "game/machinegun/top_clip.h"

namespace brasslyn {

BRASSLYN_REGISTER(BulletController)

namespace {
// A fired round rides on with the belt, but as the case and link it became, not as a cartridge.
void ShowRound(Transform& round, bool shown) {
    if (auto* sprite = round.gameObject().GetComponent<SpriteRenderer>()) sprite->SetEnabled(shown);
}
}  // namespace

void BulletController::PrewarmPools(PoolManager& pools, float shotInterval) {
    PrewarmCasings(pools, PoolType::CartoucheRpk, shotInterval, scaleFactor);
    PrewarmCasings(pools, PoolType::CartoucheWrap, shotInterval, scaleFactor);
}

void BulletController::OnInit(GunControllerMachine* controller) {
    GunElementMachine::OnInit(controller);
    if (!bulletList.empty() && bulletList.front()) startPosY = bulletList.front()->position().y;
    bulletUseList = bulletList;
    if (tfContent) cachePos = tfContent->localPosition();
    pendingAdvances_ = 0;
}

// Every frame, for the rounds still on the belt: the rounds are siblings, so their parent's matrix
// is made once rather than climbed again for each round. The belt is a column in feed order, each
// round below the one before, so once a round is found inside the box and already hidden, every
// round after it is lower still and hidden too: the pass stops there. (A fresh belt is drawn whole
// and then hidden round by round, so it is gone through to the end once.)
void BulletController::ShowRoundsAboveBox() {
    Transform* box = tfBox.get();
    if (!box) return;
    if (roundSprites_.size() != bulletList.size()) {
        roundSprites_.assign(bulletList.size(), nullptr);
        for (size_t i = 0; i < bulletList.size(); ++i)
            if (Transform* round = bulletList[i].get())
                roundSprites_[i] = round->gameObject().GetComponent<SpriteRenderer>();
    }
    float inside = box->position().y;
    const Transform* parent = nullptr;
    Affine parentToWorld;
    for (size_t i = fired_; i < bulletList.size(); ++i) {
        Transform* round = bulletList[i].get();
        SpriteRenderer* sprite = roundSprites_[i].get();
        if (!round || !sprite) continue;
        if (i == fired_ || round->parent() != parent) {
            parent = round->parent();
            if (parent) parentToWorld = parent->LocalToWorld();
        }
        float y = parent ? parentToWorld.Point(round->localPosition()).y : round->localPosition().y;
        bool shown = y > inside;
        if (sprite->enabled() != shown)
            sprite->SetEnabled(shown);
        else if (!shown)
            break;
    }
}

// After the tweens have moved the belt this frame, so a round leaves the box in the frame it rises
// above it, and a fresh belt is never drawn below the box.
void BulletController::LateUpdate() {
    ShowRoundsAboveBox();
}

void BulletController::Update() {
    if (bulletUseList.empty()) return;
    float dt = world().time().deltaTime();
    if (Transform* first = bulletUseList.front().get()) {
        Vec3 p = first->position();
        float k = p.y < startPosY ? 1.0f : 2.0f;
        float t = std::clamp(k * forceSpeed * dt, 0.0f, 1.0f);
        p.y = p.y + (startPosY - p.y) * t;
        first->SetPosition(p);
    }
    for (size_t i = 1; i < bulletUseList.size(); ++i)
        if (Transform* round = bulletUseList[i].get()) round->SetLocalRotation(Quat());
}

void BulletController::OnTrigger() {
    Transform* content = tfContent.get();
    if (!content || !gunController) return;
    // Steps that overlap (a tap right after a shot) add up instead of ending short.
    float from = pendingAdvances_ > 0 ? advanceTargetY_ : content->localPosition().y;
    advanceTargetY_ = from + distance;
    ++pendingAdvances_;
    Tween::LocalMoveY(*content, advanceTargetY_, gunController->gundata.gunConfig.fireRate)
        .OnComplete([this] {
            if (pendingAdvances_ > 0) --pendingAdvances_;
            OnAdvanced();
        });
}

void BulletController::OnAdvanced() {
    if (bulletUseList.empty()) return;
    if (Transform* round = bulletUseList.front().get()) ShowRound(*round, false);
    bulletUseList.erase(bulletUseList.begin());
    fired_ = bulletList.size() - bulletUseList.size();
    if (gunController && gunController->gunShoot) gunController->gunShoot->DropBullet(scaleFactor);
}

void BulletController::OnReloadDone() {
    bulletUseList = bulletList;
    fired_ = 0;
}

void BulletController::OnReload() {
    Transform* content = tfContent.get();
    for (size_t i = 0; i < bulletList.size(); ++i) {
        Transform* round = bulletList[i].get();
        if (!round) continue;
        round->SetLocalPosition({0, -distance * static_cast<float>(i), 0});
        round->SetLocalRotation(Quat());
        ShowRound(*round, true);
    }
    fired_ = 0;  // the fresh belt is drawn as it slides up
    if (!content) {
        if (topClip) topClip->OnClose();
        return;
    }
    Tween::Kill(*content);
    pendingAdvances_ = 0;
    Vec3 p = content->localPosition();
    content->SetLocalPosition({p.x, p.y - 15, p.z});
    if (AudioManager* audio = AudioManager::Instance(world())) audio->PlayOnceShot(AudioType::BulletLine);
    Tween::LocalMoveY(*content, cachePos.y, 2.0f).OnComplete([this] {
        if (topClip) topClip->OnClose();
    });
}

}  // namespace brasslyn
