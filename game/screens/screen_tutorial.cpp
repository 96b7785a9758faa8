/*
 * Walks the player through a list of steps on a gun built from interface pieces, then fires it and
 * hands over to the selection screen. DoStep lifts a step's objects into the highlight layer; a
 * press either plays the step's piece or moves straight on, and MoveNextStep puts the objects back
 * and starts the next step. The shared state is index plus two flags: isStepRunning while a piece
 * plays, and isDoneMoveStep while moving on and after the last step. Delayed and piece callbacks
 * remember their step number, so a late one cannot advance a later step. After the last step the
 * chain is GunFire, ReHitch, HandOver.
 */
#include <nlohmann/json.hpp>

#include "game/screens/screen_tutorial.h"

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/motion/tween.h"
#include "engine/ui/ui_tween.h"
#include "game/data/data_user.h"
#include "game/feedback/audio_manager.h"
#include "game/feedback/comfort_settings.h"
#include "game/screens/screen_calls.h"
#include "game/screens/screen_select.h"
#include "game/ui/ui_manager.h"
#include "platform/platform.h"

namespace brasslyn {

BRASSLYN_REGISTER(ScreenTutorial)

namespace {

RectTransform* ParentBox(const RectTransform& box) {
    Transform* parent = box.transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

// The point of parent's own space that box's anchors refer to.
Vec2 AnchorReference(const RectTransform& box, const RectTransform& parent) {
    Rect r = parent.rect();
    Vec2 lo{r.x + r.width * box.anchorMin().x, r.y + r.height * box.anchorMin().y};
    Vec2 hi{r.x + r.width * box.anchorMax().x, r.y + r.height * box.anchorMax().y};
    return lo + Vec2{(hi.x - lo.x) * box.pivot().x, (hi.y - lo.y) * box.pivot().y};
}

// The part of the box's size that comes from stretched anchors; sizeDelta is added on top of it.
// It is zero where both anchors coincide.
Vec2 AnchorSpan(const RectTransform& box, const RectTransform& parent) {
    Rect r = parent.rect();
    return {r.width * (box.anchorMax().x - box.anchorMin().x),
            r.height * (box.anchorMax().y - box.anchorMin().y)};
}

// Undoes a screen mapping: takes off the translation, then applies the inverse 2x2 matrix. With a
// = d = 2, b = c = 0 and tx = 10, ty = 0, the point (30, 8) becomes (20, 8) and then (10, 4). A
// mapping squashed flat has no inverse and yields the origin.
Vec2 Inverse(const ScreenMapping& m, Vec2 p) {
    float det = m.a * m.d - m.b * m.c;
    if (det == 0) return {};
    Vec2 q{p.x - m.tx, p.y - m.ty};
    return {(m.d * q.x - m.b * q.y) / det, (m.a * q.y - m.c * q.x) / det};
}

// Puts object under `to` as its last child so that it stays where it is on screen, at the same
// size. Works from the parents' layout (the layers never move), so an object moved twice in one
// frame, before the next layout pass, still lands in the right place.
void MoveKeepingPlace(GameObject& object, RectTransform& to) {
    auto* box = object.GetComponent<RectTransform>();
    RectTransform* from = box ? ParentBox(*box) : nullptr;
    if (!box || !from) {
        object.transform().SetParent(&to.transform(), false);
        return;
    }
    // Everything that depends on the old parent is read before SetParent: the pivot's screen
    // point, the full size and the scale.
    const ScreenMapping& p0 = from->localToScreen();
    Vec2 pivotOnScreen = p0.Apply(AnchorReference(*box, *from) + box->anchoredPosition());
    Vec2 size = AnchorSpan(*box, *from) + box->sizeDelta();
    float unitsBefore = p0.MeanScale();

    object.transform().SetParent(&to.transform(), false);
    object.transform().SetAsLastSibling();
    const ScreenMapping& p1 = to.localToScreen();
    float unitsAfter = p1.MeanScale();
    float k = unitsAfter > 0 ? unitsBefore / unitsAfter : 1.0f;
    // Position and size are stored relative to the anchors, so the new parent's reference point
    // and span are taken off. The size stays in local units and the scale makes up the difference:
    // from a parent at scale 2 to one at scale 1, k is 2 and the local scale doubles.
    box->SetAnchoredPosition(Inverse(p1, pivotOnScreen) - AnchorReference(*box, to));
    box->SetSizeDelta(size - AnchorSpan(*box, to));
    Vec3 s = object.transform().localScale();
    object.transform().SetLocalScale({s.x * k, s.y * k, s.z});
}

}  // namespace

void ScreenTutorial::OnInit() {
    ScreenBase::OnInit();
    auto act = [this] { OnPartAction(false); };
    auto colour = [this] { OnPartAction(true); };
    auto next = [this] { OnMoveNextPressed(); };
    for (Ref<Button>* b : {&btnReload, &btnSafe, &btnTrigger})
        if (*b) (*b)->onClick.AddListener(act);
    if (btnReloadTrigger) btnReloadTrigger->onClick.AddListener(act);
    for (Ref<Button>* b : {&btnSelectReloadPartColor, &btnSelectBodyColor})
        if (*b) (*b)->onClick.AddListener(colour);
    for (Ref<Button>* b : {&btnSelectReloadPart, &btnSelectBody, &btnStart})
        if (*b) (*b)->onClick.AddListener(next);
    // The body's rest position and the gun layer's child order are recorded here, before a step
    // moves pieces out or the recoil shifts the body. Recorded later, they would fix a disturbed
    // state as home.
    if (gunBody) cachdeBodyPos = gunBody->anchoredPosition();
    homeOrder_.clear();
    if (tfGunContent)
        for (Transform* c : tfGunContent->transform().children()) homeOrder_.emplace_back(&c->gameObject());
    for (GunPart& s : listSteps)
        if (s.step) s.step->SetActive(false);
    if (objFire) objFire->transform().SetLocalScale({0, 0, 0});
}

void ScreenTutorial::OnShow() {
    ScreenBase::OnShow();
    index = 0;
    isDoneMoveStep = false;
    isStepRunning = false;
    if (tfParentTutorial) tfParentTutorial->SetActive(true);
    DoStep();
}

void ScreenTutorial::DoStep() {
    if (!HasStep()) return;
    GunPart& s = listSteps[static_cast<size_t>(index)];
    if (s.step) s.step->SetActive(true);
    if (RectTransform* layer = tfTutorial.get())
        for (Ref<GameObject>& o : s.parts)
            if (o) MoveKeepingPlace(*o, *layer);
    world().trace().Emit("tutorial", [&](auto& j) {
        j["step"] = index;
        j["hint"] = s.step ? s.step->name : "";
    });
}

// Ends the current step and starts the next. The flag set at the top blocks re-entry and presses
// during the change; it is cleared again when another step exists, so after the last one it stays
// set until the next OnShow.
void ScreenTutorial::MoveNextStep() {
    if (isDoneMoveStep) return;
    isDoneMoveStep = true;
    if (HasStep()) {
        GunPart& s = listSteps[static_cast<size_t>(index)];
        if (s.step) s.step->SetActive(false);
        for (Ref<GameObject>& o : s.parts) {
            if (!o) continue;
            if (tfContainer) MoveKeepingPlace(*o, *tfContainer);
            if (tfGunContent) {
                MoveKeepingPlace(*o, *tfGunContent);
                // MoveKeepingPlace leaves the piece as the last child, which would draw it over
                // the whole gun.
                RestoreDrawOrder(*o);
            }
        }
    }
    ++index;
    isStepRunning = false;
    if (HasStep()) {
        DoStep();
        isDoneMoveStep = false;
        return;
    }
    // The last step is done: no control has an effect from here on.
    Tween::DelayedCall(
        *this, kShotDelay,
        [this] {
            if (tfParentTutorial) tfParentTutorial->SetActive(false);
            GunFire();
        },
        true);
}

// Counts the siblings now in the layer that belong below this piece and uses that count as its
// index. Counting those present, instead of using the recorded index, stays right while other
// pieces are away. With home order A, B, C, D and A still lifted, B returns to C, D and gets index
// 0, below C.
void ScreenTutorial::RestoreDrawOrder(GameObject& piece) {
    auto home = [this](const GameObject& o) {
        for (size_t i = 0; i < homeOrder_.size(); ++i)
            if (homeOrder_[i].get() == &o) return static_cast<int>(i);
        return static_cast<int>(homeOrder_.size());  // not from the gun layer: on top
    };
    int mine = home(piece);
    int at = 0;
    for (Transform* c : tfGunContent->transform().children())
        if (&c->gameObject() != &piece && home(c->gameObject()) < mine) ++at;
    piece.transform().SetSiblingIndex(at);
}

void ScreenTutorial::OnPartAction(bool changeColor) {
    if (isDoneMoveStep || isStepRunning || !HasStep()) return;
    GunTutorialPart* part = listSteps[static_cast<size_t>(index)].part.get();
    int step = index;
    // Set before the action starts, so a piece that calls back at once still passes the check in
    // done.
    isStepRunning = true;
    auto done = [this, step] {
        if (step == index && isStepRunning) MoveNextStep();
    };
    bool started = part && (changeColor ? part->DoActionChangeColor(done) : part->DoAction(done));
    if (!started) {
        // A step that can never finish would hold the player here for good: go on without it.
        Debug::LogError("Tutorial step {} cannot complete: {} has no {} action", step + 1,
                        part ? part->Class().name : "no part", changeColor ? "colour" : "press");
        MoveNextStep();
        return;
    }
    // The timer is not cancelled when the piece finishes in time; the step check makes it
    // harmless. If step 0 ends after 1 s, index is 1 when the timer fires and 0 != 1 returns.
    Tween::DelayedCall(
        *this, kStepTimeout,
        [this, step] {
            if (step != index || !isStepRunning) return;
            Debug::LogError("Tutorial step {} did not complete in {} s", step + 1, kStepTimeout);
            MoveNextStep();
        },
        true);
}

void ScreenTutorial::OnMoveNextPressed() {
    if (isDoneMoveStep || isStepRunning || !HasStep()) return;
    MoveNextStep();
}

void ScreenTutorial::GunFire() {
    world().trace().Emit("tutorial", [](auto& j) { j["shot"] = true; });
    if (AudioManager* audio = AudioManager::Instance(world())) audio->PlayOnceShot(shootClip);
    PlatformServices& platform = Platform(world());
    if (platform.haptics) platform.haptics->ImpactMedium();
    if (GameObject* flash = objFire.get()) {
        Transform& t = flash->transform();
        // Stops a flash still running from an earlier shot, so it cannot fight the new one over
        // the scale. The flash then grows for 0.05 s and shrinks for 0.05 s.
        Tween::Kill(t);
        t.SetLocalScale({0, 0, 0});
        Tween::LocalScale(t, 1.0f, 0.05f).SetUnscaled().OnComplete([this] {
            if (objFire) Tween::LocalScale(objFire->transform(), 0.0f, 0.05f).SetUnscaled();
        });
    }
    RectTransform* body = gunBody.get();
    if (!body) {
        ReHitch();
        return;
    }
    // Reduced motion keeps the kick's timing and shrinks its size, as on the real guns.
    const float kick = ComfortSettings::Of(world()).motionScale();
    // Turns gun units into interface pixels. At body scale 1 and full motion, kHitchX of 0.2
    // pushes the body 20 pixels from rest. With a motion scale of 0 the tweens still run, so
    // ReHitch is still reached.
    float unit = kUnitPixels * body->transform().localScale().x;
    Tween::LocalRotateZ(body->transform(), kHitchAngle * kick, hitchTime).SetUnscaled();
    Tween::AnchorPosX(*body, cachdeBodyPos.x + kHitchX * kick * unit, hitchTime)
        .SetUnscaled()
        .OnComplete([this] { ReHitch(); });
}

// Second half of the recoil. At hitchTime 0.12 the body slides for 0.09 s to 5 pixels from rest
// and then for 0.03 s to rest, while the rotation returns to 0 over the same 0.12 s. The end of
// the rotation starts the hand-over delay. Without a body, a plain delay of the same total length,
// 0.62 s, keeps the tutorial going.
void ScreenTutorial::ReHitch() {
    RectTransform* body = gunBody.get();
    if (!body) {
        Tween::DelayedCall(
            *this, hitchTime + kHandOverDelay, [this] { HandOver(); }, true);
        return;
    }
    const float kick = ComfortSettings::Of(world()).motionScale();
    float unit = kUnitPixels * body->transform().localScale().x;
    Tween::AnchorPosX(*body, cachdeBodyPos.x + kReHitchX * kick * unit, hitchTime * 0.75f)
        .SetUnscaled()
        .OnComplete([this] {
            if (gunBody) Tween::AnchorPosX(*gunBody, cachdeBodyPos.x, hitchTime * 0.25f).SetUnscaled();
        });
    Tween::LocalRotateZ(body->transform(), 0, hitchTime).SetUnscaled().OnComplete([this] {
        Tween::DelayedCall(
            *this, kHandOverDelay, [this] { HandOver(); }, true);
    });
}

void ScreenTutorial::HandOver() {
    // Unlocking comes first, so the mode is granted even when there is no UIManager to open the
    // selection screen. The popup is asked for after that screen is shown, because the request
    // goes through it.
    if (DataUser* user = CurrentProfile(world())) user->UnlockMachineGunMode();
    OnHide();
    UIManager* ui = UIManager::Instance(world());
    if (!ui) return;
    if (ScreenSelect* select = ui->ShowScreen<ScreenSelect>()) select->OnShowUnlockMode();
}

}  // namespace brasslyn
