#pragma once
// A scrolling viewport: dragging inside it moves its content (a child layout box anchored at the
// viewport's top for vertical lists, at its left for horizontal ones) and clips what lies outside.
// A RecyclingListView on the same object shows many rows with a few reused cells.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace brasslyn {

class ScrollList : public Component {
    BRASSLYN_CLASS(ScrollList, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("content", content);
        v("horizontal", horizontal);
        v("clip", clip);
    }
    Ref<RectTransform> content;
    bool horizontal = false;  // else vertical
    bool clip = true;

    // How far the content has scrolled, in reference pixels from its start (>= 0).
    float scrollOffset() const;
    void SetScrollOffset(float offset);
    // How far it can scroll: the content's length beyond the viewport.
    float maxScrollOffset() const;
    // Moves the content with a drag of delta reference pixels (y up).
    void DragBy(Vec2 delta);

    // Tell the UI that this component came or went (see ui_changes.h).
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

// Shows itemCount rows through as many cells as fit in the viewport (plus one), made once from
// cellTemplate (kept inactive) and refilled through fillCell as they scroll into view.
class RecyclingListView : public Component {
    BRASSLYN_CLASS(RecyclingListView, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("cellTemplate", cellTemplate);
        v("spacing", spacing);
    }
    Ref<RectTransform> cellTemplate;
    float spacing = 0;

    std::function<int()> itemCount;
    std::function<void(GameObject& cell, int index)> fillCell;
    void SetDataSource(std::function<int()> count, std::function<void(GameObject&, int)> fill);
    // Reads the row count again and refills every visible cell.
    void ReloadData();
    // Places the cells for the current scroll offset; fills those whose row changed.
    void Refresh();
    int cellCount() const { return static_cast<int>(cells_.size()); }
    int rowOfCell(int cell) const { return rows_.at(static_cast<size_t>(cell)); }

    void LateUpdate() override { Refresh(); }

  private:
    float Stride() const;
    std::vector<Ref<RectTransform>> cells_;
    std::vector<int> rows_;  // the row each cell shows, -1 for none
    int count_ = 0;
};

}  // namespace brasslyn
