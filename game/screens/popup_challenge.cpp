/*
 * Plays the result of a challenge attempt as a chain of tweens, each step started by the end of
 * the one before. A failed attempt flies a banner through and then hides the popup by itself. A
 * passed one flies its banner through and goes on to the piece board, which stays until the close
 * button is pressed. The profile decides the board's text and which piece blinks.
 */
#include "game/screens/popup_challenge.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/ui/ui_tween.h"
#include "game/data/data_manager.h"
#include "game/data/data_user.h"

namespace brasslyn {

BRASSLYN_REGISTER(PopupChallenge)

namespace {
constexpr float kBannerTime = 0.5f;
// Counted from the start of the fly-in, not from its end: the banner arrives at 0.5 s, rests until
// 1.0 s and is gone at 1.5 s.
constexpr float kBannerStay = 1.0f;
constexpr float kPieceFadeTime = 0.25f;
// Odd on purpose of the result: each yoyo pass reverses the last, so 7 passes end on the fully
// visible side, where 8 would end faded. They take 7 x 0.25 = 1.75 s.
constexpr int kPieceBlinks = 7;

DataUser* Profile(World& world) {
    DataManager* data = DataManager::Instance(world);
    return data ? data->GetData<DataUser>() : nullptr;
}
}  // namespace

void PopupChallenge::Awake() {
    for (RectTransform* banner : {panelFailChallenge.get(), panelPassedChallenge.get()})
        if (banner) banner->SetAnchoredPosition(defaultPositionPanel);
    if (RectTransform* board = panelGunPart.get()) board->transform().SetLocalScale({0, 0, 0});
    if (Button* close = closeBtn.get()) close->gameObject().SetActive(false);
}

void PopupChallenge::OnInit() {
    PopupBase::OnInit();
    // Brings up the pieces won earlier, so the board already shows them when a new one is added.
    UpdateUnlockGunPiece();
    if (Button* close = closeBtn.get()) close->onClick.AddListener([this] { OnClickClosePanel(); });
}

Image* PopupChallenge::PieceImage(int id) {
    // The id comes from the profile and the list from the layout, so an id outside the list is
    // logged and gives null instead of indexing past the end.
    if (id < 0 || id >= static_cast<int>(activePiecesList.size())) {
        Debug::LogError("PopupChallenge: no piece {} on the board", id);
        return nullptr;
    }
    GameObject* piece = activePiecesList[static_cast<size_t>(id)].pieceGO.get();
    return piece ? piece->GetComponent<Image>() : nullptr;
}

void PopupChallenge::ShowPlayerTime(const std::string& clock) {
    // With the clock at "00:12" the failed banner reads "Too slow: 00:12. Try again!".
    if (Text* text = failTimeTmp.get()) text->text = "Too slow: " + clock + ". Try again!";
    if (Text* text = passedTimeTmp.get()) text->text = "Your time: " + clock;
}

void PopupChallenge::OnFailChallenge() {
    OnShow();
    RectTransform* banner = panelFailChallenge.get();
    if (!banner) return;
    banner->gameObject().SetActive(true);
    Tween::Kill(*banner);
    banner->SetAnchoredPosition(defaultPositionPanel);
    Tween::AnchorPos(*banner, {0, 0}, kBannerTime);
    Tween::DelayedCall(
        *this, kBannerStay,
        [this, banner] {
            // Leaves by the opposite side: from a rest of {0, -3000} the banner passes {0, 0} and
            // ends at {0, 3000}, then is put back unseen for the next attempt.
            Tween::AnchorPos(*banner, -defaultPositionPanel, kBannerTime).OnComplete([this, banner] {
                banner->SetAnchoredPosition(defaultPositionPanel);
                banner->gameObject().SetActive(false);
                OnHide();
            });
        },
        true);
}

void PopupChallenge::OnPassedChallenge(GunType gunType) {
    OnShow();
    RectTransform* banner = panelPassedChallenge.get();
    if (!banner) return;
    banner->gameObject().SetActive(true);
    Tween::Kill(*banner);
    banner->SetAnchoredPosition(defaultPositionPanel);
    Tween::AnchorPos(*banner, {0, 0}, kBannerTime);
    Tween::DelayedCall(
        *this, kBannerStay,
        [this, banner, gunType] {
            Tween::AnchorPos(*banner, -defaultPositionPanel, kBannerTime).OnComplete([this, banner] {
                banner->SetAnchoredPosition(defaultPositionPanel);
                banner->gameObject().SetActive(false);
            });
            // Starts together with the banner's exit, so the board grows while the banner leaves.
            ShowUnlockModeMachine(gunType);
        },
        true);
}

void PopupChallenge::ShowUnlockModeMachine(GunType gunType) {
    DataUser* profile = Profile(world());
    if (Text* status = statusTmp.get())
        status->text = profile && profile->IsUnlockMachineMode() ? kUnlockedMachineGun : kNewPiece;
    int id = profile ? profile->GetUnlockPieceID(gunType) : -1;
    // An id of -1 means no piece to show, and the board stays at scale 0.
    if (id == -1) return;
    RectTransform* board = panelGunPart.get();
    if (!board) return;
    Tween::LocalScale(board->transform(), 1, kBannerTime).OnComplete([this, id] {
        Image* piece = PieceImage(id);
        if (!piece) return;
        Tween::Fade(*piece, 1, kPieceFadeTime).SetLoops(kPieceBlinks, LoopType::Yoyo).OnComplete([this] {
            // The close button appears only once the blinking ends, 0.5 + 1.75 = 2.25 s after the
            // board begins to grow.
            if (Button* close = closeBtn.get()) close->gameObject().SetActive(true);
        });
    });
}

void PopupChallenge::UpdateUnlockGunPiece() {
    DataUser* profile = Profile(world());
    if (!profile) return;
    for (GunType type : profile->GetListGunChallenge()) {
        int id = profile->GetUnlockPieceID(type);
        if (id == -1) continue;
        if (Image* piece = PieceImage(id)) Tween::Fade(*piece, 1, kPieceFadeTime);
    }
}

void PopupChallenge::OnClickClosePanel() {
    if (RectTransform* board = panelGunPart.get()) {
        // A board still growing would override the zero scale, so its tween is stopped first. The
        // next opening then grows from 0 again.
        Tween::Kill(board->transform());
        board->transform().SetLocalScale({0, 0, 0});
    }
    OnHide();
}

}  // namespace brasslyn
