#pragma once
// An opacity and touch switch for a UI subtree. Nested groups multiply their alpha and combine
// their switches (a subtree blocks touches only if every group above it does), unless a group
// ignores its parents.
#include "engine/core/component.h"

namespace brasslyn {

class CanvasGroup : public Component {
    BRASSLYN_CLASS(CanvasGroup, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("alpha", alpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
        v("ignoreParentGroups", ignoreParentGroups);
    }
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Tell the UI that this component came or went (see ui_changes.h).
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace brasslyn
