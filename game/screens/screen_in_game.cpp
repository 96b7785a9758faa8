/*
 * Switches the in-game screen between its design view, where parts are chosen and coloured, and
 * its shooting view. SetData equips a gun and opens the design view; the done button leads on to
 * shooting, and the home button leaves for the selection screen. currentType holds the part kind
 * selected, and the button sprites and the colour strip are kept in step with it. Done, home,
 * random and info act through an ad break, so their main work sits in a callback that may run
 * later.
 */
#include "game/screens/screen_in_game.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/persist/storage.h"
#include "game/data/gun_catalogue.h"
#include "game/feedback/audio_manager.h"
#include "game/handgun/gun_controller.h"
#include "game/handgun/gun_design.h"
#include "game/handgun/input_manager.h"
#include "game/handgun/player.h"
#include "game/screens/popup_info.h"
#include "game/screens/popup_setting.h"
#include "game/screens/screen_calls.h"
#include "game/startup/game_manager.h"
#include "game/ui/ui_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(ScreenInGame)
BRASSLYN_UI_HANDLER(ScreenInGame, OnBtnBodyClick)
BRASSLYN_UI_HANDLER(ScreenInGame, OnBtnReloadClick)
BRASSLYN_UI_HANDLER(ScreenInGame, OnBtnPipeClick)
BRASSLYN_UI_HANDLER(ScreenInGame, OnBtnClipClick)
BRASSLYN_UI_HANDLER(ScreenInGame, OnBtnSilencerClick)
BRASSLYN_UI_HANDLER(ScreenInGame, OnBtnAimClick)
BRASSLYN_UI_HANDLER(ScreenInGame, OnBtnLightClick)
BRASSLYN_UI_HANDLER(ScreenInGame, OnBtnRandomClick)
BRASSLYN_UI_HANDLER(ScreenInGame, OnBtnDoneClick)
BRASSLYN_UI_HANDLER(ScreenInGame, OnBtnHomeClick)
BRASSLYN_UI_HANDLER(ScreenInGame, OnBtnSettingClick)

namespace {
constexpr const char* kShowRate = "show_rate";
// Screens and popups of the other screen owners, reached through the registry by class name.
constexpr const char* kScreenSelect = "ScreenSelect";
// Used only in the warning text; OnBtnSettingClick fetches the popup by its type.
constexpr const char* kPopupSetting = "PopupSetting";

void Click(World& world) {
    if (AudioManager* audio = AudioManager::Instance(world)) audio->PlayOnceShot(AudioType::CLICK);
}

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.get()) go->SetActive(shown);
}

UIManager* SceneUi(World& world) {
    return world.FindObjectOfType<UIManager>();
}

// Uses find, since operator[] on a standard map would insert an empty entry for an unknown name.
// The result is a plain pointer, and the registry keeps ownership.
template <class Map>
auto* FindByName(Map& registry, const char* name) {
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second.get();
}
}  // namespace

void ScreenInGame::Awake() {
    // The info button is wired here in code, unlike the handlers registered by name above.
    if (Button* info = btnInfo.get()) info->onClick.AddListener([this] { OnBtnInfoClick(); });
}

Player* ScreenInGame::player() {
    GameManager* game = GameManager::Instance(world());
    return game ? game->player.get() : nullptr;
}

// The result points into gunDeisgnUiList itself, so it must not be kept across a change to that
// list. With two entries of one type, the first wins.
GunDeisgnUi* ScreenInGame::Entry(GunDesignType type) {
    for (GunDeisgnUi& entry : gunDeisgnUiList)
        if (entry.type == type) return &entry;
    return nullptr;
}

// ---------------------------------------------------------------- views

void ScreenInGame::SetData(const GunData& data) {
    // The gun must be set before the view opens, because ShowDesign asks the current gun which
    // part kinds it has.
    if (Player* p = player()) p->SetGun(data);
    ShowDesign();
}

void ScreenInGame::ShowDesign() {
    SetShown(objShoot, false);
    SetShown(objDesign, true);
    ColorsInit();
    if (InGameShoot* hud = inGameShoot.get()) hud->ResetUi();
    if (InputManager* input = InputManager::Instance(world())) input->SetActive(false);
    Player* p = player();
    if (GunController* gun = p ? p->gunControler.get() : nullptr) gun->ShowDesign();
    for (GunDeisgnUi& entry : gunDeisgnUiList) {
        Image* img = entry.imgBtn.get();
        if (!img) continue;
        // Only part kinds that this gun's design has get a visible button; without a gun all of
        // them are hidden.
        img->gameObject().SetActive(DesignHasType(entry.type));
        img->sprite = entry.spriteOff;
    }
    // The view opens with the slide selected. OnSelectType is a toggle, so currentType must not
    // already be reload here or the call would deselect it; the done and home buttons clear it
    // through ResetType.
    OnSelectType(GunDesignType::reload);
}

// The counterpart of ShowDesign: it swaps the two view objects back and turns on the input that
// ShowDesign turned off.
void ScreenInGame::ShowShoot() {
    SetShown(objShoot, true);
    SetShown(objDesign, false);
    Player* p = player();
    if (GunController* gun = p ? p->gunControler.get() : nullptr) gun->ShowShoot();
    if (InputManager* input = InputManager::Instance(world())) input->SetActive(true);
}

void ScreenInGame::HideAll() {
    for (GunDeisgnUi& entry : gunDeisgnUiList)
        if (Image* img = entry.imgBtn.get()) img->sprite = entry.spriteOff;
}

// Selects a kind, or clears the selection when the kind is already current. From none, body lights
// its button and opens its palette; pipe then moves both over; pipe again leaves none, which folds
// the strip. All buttons are unlit first, so at most one entry is lit afterwards.
void ScreenInGame::OnSelectType(GunDesignType type) {
    HideAll();
    if (type != currentType) {
        GunDeisgnUi* entry = Entry(type);
        if (!entry)
            Debug::LogError("ScreenInGame: no part-type button for {}", static_cast<int>(type));
        else if (Image* img = entry->imgBtn.get())
            img->sprite = entry->spriteOn;
        // A kind without a button entry is logged but still becomes current, so the strip follows
        // it all the same.
        currentType = type;
    } else {
        currentType = GunDesignType::none;
    }
    ColorsSetDesignType(currentType);
}

// Clears the selection without the folding animation, unlike pressing the selected button a second
// time.
void ScreenInGame::ResetType() {
    HideAll();
    currentType = GunDesignType::none;
    ColorsReset();
}

// ---------------------------------------------------------------- part-type buttons

void ScreenInGame::OnBtnBodyClick() {
    OnSelectType(GunDesignType::body);
    Click(world());
}
void ScreenInGame::OnBtnReloadClick() {
    OnSelectType(GunDesignType::reload);
    Click(world());
}
void ScreenInGame::OnBtnPipeClick() {
    OnSelectType(GunDesignType::pipe);
    Click(world());
}
void ScreenInGame::OnBtnClipClick() {
    OnSelectType(GunDesignType::clip);
    Click(world());
}

void ScreenInGame::OnBtnSilencerClick() {
    OnSelectType(GunDesignType::silencer);
    // Runs on every press, including the one that clears the selection.
    DesignSetSilencer();
    Click(world());
}

// Repeats the toggle of OnSelectType instead of calling it, because that would pass aim to the
// colour strip and unfold it for a kind without a palette. The strip is sent none in both
// branches, so it folds whether aim was just selected or cleared.
void ScreenInGame::OnBtnAimClick() {
    HideAll();
    if (currentType != GunDesignType::aim) {
        if (GunDeisgnUi* entry = Entry(GunDesignType::aim))
            if (Image* img = entry->imgBtn.get()) img->sprite = entry->spriteOn;
        currentType = GunDesignType::aim;
    } else {
        currentType = GunDesignType::none;
    }
    ColorsSetDesignType(GunDesignType::none);
    DesignSetAim();
    Click(world());
}

void ScreenInGame::OnBtnRandomClick() {
    Click(world());
    // The ad may outlast this screen, so the callback holds a Ref and does nothing once the screen
    // is gone.
    Ref<ScreenInGame> self = this;
    ShowAdBreak(world(), "random_color", [self] {
        if (ScreenInGame* screen = self.get()) screen->ColorsRandom();
    });
}

void ScreenInGame::OnBtnDoneClick() {
    Ref<ScreenInGame> self = this;
    ShowAdBreak(world(), "custome_done", [self] {
        ScreenInGame* screen = self.get();
        if (!screen) return;
        // The selection is cleared before the view changes, so the next ShowDesign can select the
        // slide afresh.
        screen->ResetType();
        screen->ShowShoot();
        Click(screen->world());
    });
}

// ---------------------------------------------------------------- header buttons

void ScreenInGame::OnBtnInfoClick() {
    // Captures the world and not the screen, as the popup needs nothing from this object.
    ShowAdBreak(world(), "showifnor", [w = &world()] {
        if (UIManager* ui = SceneUi(*w)) ui->ShowPopup<PopupInfo>();
    });
}

void ScreenInGame::OnBtnSettingClick() {
    UIManager* ui = SceneUi(world());
    if (PopupSetting* setting = ui ? ui->GetPopup<PopupSetting>() : nullptr) {
        // Shown through the popup itself rather than ShowPopup, so that the in-game lean is set
        // before it appears.
        setting->SetRotatePanel(true)->OnShow();
    } else {
        Debug::LogWarning("ScreenInGame: no {} in this scene", kPopupSetting);
    }
    Click(world());
}

void ScreenInGame::OnBtnHomeClick() {
    // The selection and the first-shot flag are cleared before the ad break is requested; leaving
    // the screen waits for the callback.
    ResetType();
    SetFirstShoot(world(), false);
    Ref<ScreenInGame> self = this;
    ShowAdBreak(world(), "back_home", [self] {
        if (ScreenInGame* screen = self.get()) screen->BackHomeHandle();
    });
}

void ScreenInGame::BackHomeHandle() {
    UIManager* ui = SceneUi(world());
    // The manager hides the screen if it has it registered; otherwise the screen hides itself, so
    // it closes in both cases.
    if (ui && ui->GetScreen<ScreenInGame>())
        ui->HideScreen<ScreenInGame>();
    else
        OnHide();
    Preferences& prefs = Storage::Of(world()).prefs();
    // A missing key reads as 0, so the first return home stores 1.
    prefs.SetInt(kShowRate, prefs.GetInt(kShowRate, 0) + 1);
    if (ScreenBase* select = ui ? FindByName(ui->dicScreens, kScreenSelect) : nullptr)
        select->OnShow();
    else
        Debug::LogError("Invalid screen {}", kScreenSelect);
    if (Player* p = player()) p->ClearGun();
    Click(world());
}

// The HUD and challenge are reset here rather than in BackHomeHandle, so hiding the screen by
// another route resets them too.
void ScreenInGame::OnHide() {
    ScreenBase::OnHide();
    if (InGameShoot* hud = inGameShoot.get()) hud->ResetUi();
    if (ChallengeMode* challenge = challengeMode.get()) challenge->HideChallenge();
}

// ---------------------------------------------------------------- look editor

namespace {
// Yields null if the player, its controller or the design is absent. The Design calls below rely
// on this: without a gun the setters do nothing and DesignHasType answers false.
GunDesign* CurrentDesign(Player* p) {
    GunController* gun = p ? p->gunControler.get() : nullptr;
    return gun ? gun->gunDesign.get() : nullptr;
}
}  // namespace

bool ScreenInGame::DesignHasType(GunDesignType type) {
    GunDesign* design = CurrentDesign(player());
    return design && design->CheckType(type);
}
void ScreenInGame::DesignSetSilencer() {
    if (GunDesign* design = CurrentDesign(player())) design->SetSilencer();
}
void ScreenInGame::DesignSetAim() {
    if (GunDesign* design = CurrentDesign(player())) design->SetAim();
}
// This and the three Colors calls below do nothing when no colour strip is assigned, so the views
// work without one.
void ScreenInGame::ColorsInit() {
    if (recycleColor) recycleColor->OnInit();
}
void ScreenInGame::ColorsSetDesignType(GunDesignType type) {
    if (recycleColor) recycleColor->SetDesignType(type);
}
void ScreenInGame::ColorsReset() {
    if (recycleColor) recycleColor->ResetDesignType();
}
void ScreenInGame::ColorsRandom() {
    if (recycleColor) recycleColor->RandomMaterial();
}

// Asks the UI manager first and searches the scene only if there is no manager or it does not have
// this screen. The result can still be null.
ScreenInGame* GetScreenInGame(World& world) {
    if (UIManager* ui = SceneUi(world))
        if (ScreenInGame* screen = ui->GetScreen<ScreenInGame>()) return screen;
    return world.FindObjectOfType<ScreenInGame>(true);
}

}  // namespace brasslyn
