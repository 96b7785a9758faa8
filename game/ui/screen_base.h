#pragma once
// Every full screen derives from ScreenBase and every popup from PopupBase. Showing and hiding
// never deactivate the objects: a hidden one is transparent, lets touches through and keeps running.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_animator.h"

namespace brasslyn {

class ScreenBase : public Component {
    BRASSLYN_CLASS(ScreenBase, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("cvGroup", cvGroup);
        v("uiAnimator", uiAnimator);
    }
    Ref<CanvasGroup> cvGroup;
    Ref<UiAnimator> uiAnimator;
    bool isShowing = false;

    virtual void OnInit() { OnHide(); }
    virtual void OnShow();
    virtual void OnHide();
    virtual void OnRelease() {}
    virtual bool OnBack() { return false; }
    virtual std::string GetName() const { return Class().name; }
};

class PopupBase : public Component {
    BRASSLYN_CLASS(PopupBase, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("canvasGroup", canvasGroup);
        v("uiAnimator", uiAnimator);
    }
    Ref<CanvasGroup> canvasGroup;
    Ref<UiAnimator> uiAnimator;

    virtual void OnInit() { OnHide(); }
    virtual void OnShow();
    virtual void OnHide();
    virtual void OnRelease() {}
    virtual bool OnBack() { return false; }
    virtual std::string GetName() const { return Class().name; }
};

// A panel inside a screen.
class TabBase : public Component {
    BRASSLYN_CLASS(TabBase, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("groupTab", groupTab);
    }
    Ref<CanvasGroup> groupTab;
    virtual void OnInit() {}
    virtual void OnShowTab();
    virtual void OnHideTab();
};

class Toggle;

// A toggle that switches one tab.
class TabToggle : public Component {
    BRASSLYN_CLASS(TabToggle, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("togTab", togTab);
        v("tab", tab);
    }
    Ref<Toggle> togTab;
    Ref<TabBase> tab;
    virtual void OnInit();
    virtual void OnShowToggleTab();
    virtual void OnHideToggleTab();
    void SetTab(TabBase* t) { tab = t; }
    void SetToggle(bool on);
};

}  // namespace brasslyn
