/*
 * Fills two name-to-object maps from the reflected lists of screens and popups, then serves typed
 * lookups from the maps and back presses from the lists. A concrete manager's Start calls OnInit
 * before it shows anything, since lookups find nothing until the maps are filled. The shared logic
 * is a template over the concrete manager, which adds its own Start and orientation handling.
 */
#pragma once
// The UI manager of a gun scene: registers the scene's screens and popups by class name, shows the
// first screen, answers typed requests and hands the back key to popups, then screens.
#include <map>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "game/base/mono_singleton.h"
#include "game/ui/popup_internet_connection.h"
#include "game/ui/screen_base.h"

namespace brasslyn {

template <class Self>
class UIManagerOf : public MonoSingleton<Self> {
  public:
    UIManagerOf() { this->UpdateOnlyOn(kBackActivity); }
    static const ClassInfo& StaticClass() { return Component::StaticClass(); }

    template <class V>
    void Reflect(V& v) {
        v("arrScreens", arrScreens);
        v("arrPopups", arrPopups);
        v("canvasScaler", canvasScaler);
        v("popupInternetConnection", popupInternetConnection);
    }

    std::vector<Ref<ScreenBase>> arrScreens;
    std::map<std::string, Ref<ScreenBase>> dicScreens;
    std::vector<Ref<PopupBase>> arrPopups;
    std::map<std::string, Ref<PopupBase>> dicPopups;
    Ref<Canvas> canvasScaler;
    Ref<PopupInternetConnection> popupInternetConnection;

    // All screens enter the map before the first one's OnInit runs, so that call can look up any
    // other screen. Popups are entered only after that, so on the first run a screen that asks for
    // a popup in its OnInit gets nullptr.
    void OnInit() {
        for (auto& s : arrScreens) {
            if (!s) continue;
            std::string key = s->GetName();
            // The first holder of a name keeps it. A later one is logged and stays out of the map,
            // but as a member of arrScreens it still gets OnInit, OnRelease and back presses.
            if (dicScreens.count(key))
                Debug::LogError("Invalid screen name {} of gameObject {}", key, s->gameObject().name);
            else
                dicScreens[key] = s;
        }
        for (auto& s : arrScreens)
            if (s) s->OnInit();
        for (auto& p : arrPopups) {
            if (!p) continue;
            std::string key = p->GetName();
            if (!dicPopups.count(key)) dicPopups[key] = p;
        }
        for (auto& p : arrPopups)
            if (p) p->OnInit();
    }

    void OnRelease() {
        for (auto& s : arrScreens)
            if (s) s->OnRelease();
    }

    template <class T>
    T* ShowScreen() {
        T* s = GetScreen<T>();
        if (!s) {
            Debug::LogError("Invalid screen {}", T::StaticClass().name);
            return nullptr;
        }
        s->OnShow();
        return s;
    }
    template <class T>
    T* HideScreen() {
        T* s = GetScreen<T>();
        if (s) s->OnHide();
        return s;
    }
    template <class T>
    T* GetScreen() {
        auto it = dicScreens.find(T::StaticClass().name);
        // The cast is unchecked: it holds only while GetName, the key used in OnInit, returns the
        // name of the object's own class.
        return it == dicScreens.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // A missing popup gives nullptr without a log entry, unlike ShowScreen.
    template <class T>
    T* ShowPopup() {
        T* p = GetPopup<T>();
        if (p) p->OnShow();
        return p;
    }
    template <class T>
    T* HidePopup() {
        T* p = GetPopup<T>();
        if (p) p->OnHide();
        return p;
    }
    template <class T>
    T* GetPopup() {
        auto it = dicPopups.find(T::StaticClass().name);
        return it == dicPopups.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    void Update() override {
        if (!this->world().input().backPressed()) return;
        // Later list entries are asked first, and the first OnBack to return true ends the search,
        // so screens get the press only when no popup takes it.
        for (auto it = arrPopups.rbegin(); it != arrPopups.rend(); ++it)
            if (*it && (*it)->OnBack()) return;
        for (auto it = arrScreens.rbegin(); it != arrScreens.rend(); ++it)
            if (*it && (*it)->OnBack()) return;
    }
};

class UIManager : public UIManagerOf<UIManager> {
    BRASSLYN_CLASS(UIManager, UIManagerOf<UIManager>)
  public:
    template <class V>
    void Reflect(V& v) {
        UIManagerOf<UIManager>::Reflect(v);
    }
    // Opens the tutorial on the very first visit, the gun selection afterwards.
    void Start() override;
    void SetPortraitOrientation() {}
    void SetLandscapeLeftOrientation() {}
};

class UIManagerMachine : public UIManagerOf<UIManagerMachine> {
    BRASSLYN_CLASS(UIManagerMachine, UIManagerOf<UIManagerMachine>)
  public:
    template <class V>
    void Reflect(V& v) {
        UIManagerOf<UIManagerMachine>::Reflect(v);
    }
    // Sets the orientation before OnInit, so screens initialise after any change to the reference
    // resolution.
    void Start() override;
    void SetPortraitOrientation();
};

}  // namespace brasslyn
