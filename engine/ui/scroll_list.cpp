/*
 * Scrolls a content box by writing its anchored position, and shows a long list through a few
 * cells that are moved and refilled as it scrolls. The offset is not stored but read back from the
 * content's position, so ScrollList and RecyclingListView share that one value. ReloadData reads
 * the row count, sizes the content and makes the cells; Refresh, which also runs in LateUpdate,
 * maps the offset to rows. Nothing shows until ReloadData has run once.
 */
#include "engine/ui/scroll_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/ui/ui_changes.h"

namespace brasslyn {

BRASSLYN_REGISTER(ScrollList)
BRASSLYN_REGISTER(RecyclingListView)

namespace {

RectTransform* Box(const Component& c) {
    return c.GetComponent<RectTransform>();
}

// The viewport's length along the scroll axis: its laid-out size, or its size delta before the
// first layout.
float Length(const RectTransform& r, bool horizontal) {
    Vec2 s = r.size();
    if (s.x == 0 && s.y == 0) s = r.sizeDelta();
    return horizontal ? s.x : s.y;
}

}  // namespace

void ScrollList::OnEnable() {
    MarkUiChanged(world());
}

void ScrollList::OnDisable() {
    MarkUiChanged(world());
}

void ScrollList::OnDestroy() {
    MarkUiChanged(world());
}

float ScrollList::scrollOffset() const {
    RectTransform* c = content.get();
    if (!c) return 0;
    // Scrolling on moves horizontal content towards negative x but vertical content towards
    // positive y, so only x changes sign to keep the offset positive.
    return horizontal ? -c->anchoredPosition().x : c->anchoredPosition().y;
}

float ScrollList::maxScrollOffset() const {
    RectTransform* c = content.get();
    RectTransform* view = Box(*this);
    if (!c || !view) return 0;
    float contentLength = horizontal ? c->sizeDelta().x : c->sizeDelta().y;
    // Content shorter than the viewport gives 0, not a negative length, which SetScrollOffset
    // relies on: std::clamp needs its upper bound at or above its lower one.
    return std::max(0.0f, contentLength - Length(*view, horizontal));
}

void ScrollList::SetScrollOffset(float offset) {
    RectTransform* c = content.get();
    if (!c) return;
    offset = std::clamp(offset, 0.0f, maxScrollOffset());
    Vec2 at = c->anchoredPosition();
    (horizontal ? at.x : at.y) = horizontal ? -offset : offset;
    c->SetAnchoredPosition(at);
}

void ScrollList::DragBy(Vec2 delta) {
    // Dragging up moves a vertical list's content up (further down the list); dragging left moves
    // a horizontal one left.
    SetScrollOffset(scrollOffset() + (horizontal ? -delta.x : delta.y));
}

void RecyclingListView::SetDataSource(std::function<int()> count,
                                      std::function<void(GameObject&, int)> fill) {
    itemCount = std::move(count);
    fillCell = std::move(fill);
}

float RecyclingListView::Stride() const {
    auto* list = GetComponent<ScrollList>();
    RectTransform* t = cellTemplate.get();
    if (!list || !t) return 0;
    return (list->horizontal ? t->sizeDelta().x : t->sizeDelta().y) + spacing;
}

void RecyclingListView::ReloadData() {
    auto* list = GetComponent<ScrollList>();
    RectTransform* t = cellTemplate.get();
    RectTransform* content = list ? list->content.get() : nullptr;
    RectTransform* view = Box(*this);
    if (!list || !t || !content || !view) {
        Debug::LogWarning(
            "RecyclingListView on {} needs a ScrollList with content, a layout box and a cell template",
            gameObject().name);
        return;
    }
    float stride = Stride();
    count_ = itemCount ? std::max(0, itemCount()) : 0;
    // The last row has no gap after it: 10 rows of 40 with spacing 5 have a stride of 45 and a
    // length of 445.
    float length = count_ > 0 ? count_ * stride - spacing : 0;
    Vec2 size = content->sizeDelta();
    (list->horizontal ? size.x : size.y) = length;
    content->SetSizeDelta(size);
    // The extra cell covers rows cut at both ends: a viewport of 100 with stride 45 gives 3 + 1 =
    // 4, and at offset 44 rows 0 to 3 are all partly in view.
    int needed = stride > 0 ? static_cast<int>(std::ceil(Length(*view, list->horizontal) / stride)) + 1 : 0;
    needed = std::min(needed, count_);
    t->gameObject().SetActive(false);
    // Cells are added but not removed; after a reload with fewer rows, Refresh deactivates the
    // surplus.
    while (static_cast<int>(cells_.size()) < needed) {
        GameObject* copy = world().Instantiate(t->gameObject(), &content->transform());
        copy->name = t->gameObject().name + " " + std::to_string(cells_.size());
        cells_.push_back(copy->GetComponent<RectTransform>());
        rows_.push_back(-1);
    }
    // Forgetting the rows makes Refresh fill every shown cell again, even where the index is
    // unchanged but its data is not.
    std::fill(rows_.begin(), rows_.end(), -1);
    // Setting the offset to itself clamps it to the new length, so a list that shrank is not left
    // scrolled past its end.
    list->SetScrollOffset(list->scrollOffset());
    Refresh();
}

void RecyclingListView::Refresh() {
    auto* list = GetComponent<ScrollList>();
    float stride = Stride();
    if (!list || stride <= 0) return;
    int first = std::max(0, static_cast<int>(std::floor(list->scrollOffset() / stride)));
    for (size_t i = 0; i < cells_.size(); ++i) {
        RectTransform* cell = cells_[i].get();
        if (!cell) continue;
        // Cell i always shows a row congruent to i, so a row scrolled past is reused by the row
        // coming into view and the others keep their content.
        int n = static_cast<int>(cells_.size());
        // The added n is needed because % keeps the sign of a negative left side. With 4 cells and
        // first = 6, cells 0 to 3 show rows 8, 9, 6 and 7.
        int row = first + ((static_cast<int>(i) - first % n) % n + n) % n;
        if (row >= count_) {
            if (cell->gameObject().activeSelf()) cell->gameObject().SetActive(false);
            rows_[i] = -1;
            continue;
        }
        if (!cell->gameObject().activeSelf()) cell->gameObject().SetActive(true);
        if (list->horizontal) {
            // Anchor and pivot at the leading edge make the position a plain distance from the
            // content's start; the cross axis keeps the cell's own values.
            Vec2 anchor{0, cell->anchorMin().y};
            cell->SetAnchors(anchor, anchor);
            cell->SetPivot({0, cell->pivot().y});
            cell->SetAnchoredPosition({row * stride, cell->anchoredPosition().y});
        } else {
            Vec2 anchor{cell->anchorMin().x, 1};
            cell->SetAnchors(anchor, anchor);
            cell->SetPivot({cell->pivot().x, 1});
            cell->SetAnchoredPosition({cell->anchoredPosition().x, -row * stride});
        }
        if (rows_[i] != row) {
            rows_[i] = row;
            if (fillCell) fillCell(cell->gameObject(), row);
        }
    }
}

}  // namespace brasslyn
