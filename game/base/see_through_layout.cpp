#include "game/base/see_through_layout.h"

#include <algorithm>
#include <array>

namespace brasslyn {

namespace {

constexpr int kMaxLabels = 64;

float Right(const Rect& r) {
    return r.x + r.width;
}
float Top(const Rect& r) {
    return r.y + r.height;
}

struct Column {
    float x0 = 0, x1 = 0;  // its span across
    float bottom = 0, top = 0;
    float need = 0;  // the height its labels take at full size
    int count = 0;
    float room() const { return top - bottom; }
};

Column Measure(bool left, const Rect& area, const Rect& gun, std::span<const Rect> keepOut,
               std::span<const SeeThroughLabel> labels) {
    Column c;
    float width = 0;
    for (const SeeThroughLabel& l : labels) {
        if (l.left != left) continue;
        width = std::max(width, l.size.x);
        c.need += l.size.y + (c.count > 0 ? SeeThroughLayout::kGap : 0);
        ++c.count;
    }
    // Beside the gun where there is room, else against the area's edge (over the gun).
    if (left) {
        c.x1 = std::max(std::min(gun.x - SeeThroughLayout::kGunMargin, Right(area)), area.x + width);
        c.x0 = c.x1 - width;
    } else {
        c.x0 = std::min(std::max(Right(gun) + SeeThroughLayout::kGunMargin, area.x), Right(area) - width);
        c.x1 = c.x0 + width;
    }
    c.bottom = area.y;
    c.top = Top(area);
    // A control in the column's way shortens it from the end it is nearer.
    for (const Rect& k : keepOut) {
        bool across = k.x < c.x1 && Right(k) > c.x0;
        bool along = k.y < c.top && Top(k) > c.bottom;
        if (!across || !along) continue;
        if (k.y + k.height * 0.5f < (c.bottom + c.top) * 0.5f)
            c.bottom = Top(k) + SeeThroughLayout::kKeepOutGap;
        else
            c.top = k.y - SeeThroughLayout::kKeepOutGap;
    }
    c.top = std::max(c.top, c.bottom);
    return c;
}

// The label of a side nearest the other side, or -1.
int NearestTheMiddle(std::span<const SeeThroughLabel> labels, bool left) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(labels.size()); ++i) {
        if (labels[i].left != left) continue;
        if (best < 0 ||
            (left ? labels[i].anchor.x > labels[best].anchor.x : labels[i].anchor.x < labels[best].anchor.x))
            best = i;
    }
    return best;
}

// Parts close together (a revolver's chambers) keep the gun's order among themselves: each sorts by
// the place of the first of them in the reading, then by its own place in it.
constexpr float kCluster = 100;
using Keys = std::array<Vec2, kMaxLabels>;
void GroupKeys(std::span<const SeeThroughLabel> labels, Keys& keys) {
    for (size_t i = 0; i < labels.size() && i < keys.size(); ++i) {
        keys[i] = labels[i].anchor;
        for (size_t j = 0; j < i; ++j)
            if ((labels[i].anchor - labels[j].anchor).Length() < kCluster) {
                keys[i] = keys[j];
                break;
            }
    }
}

void Stack(const Column& c, bool left, const Keys& keys, std::span<SeeThroughLabel> labels) {
    std::array<int, kMaxLabels> order{};
    int n = 0;
    for (int i = 0; i < static_cast<int>(labels.size()) && n < kMaxLabels; ++i)
        if (labels[i].left == left) order[n++] = i;
    if (n == 0) return;
    // Top to bottom as the parts lie, so leader lines do not cross.
    std::sort(order.begin(), order.begin() + n,
              [&](int a, int b) { return keys[a].y != keys[b].y ? keys[a].y > keys[b].y : a < b; });
    float scale = 1;
    if (c.need > c.room()) scale = std::max(SeeThroughLayout::kSmallest, c.room() / c.need);
    float gap = SeeThroughLayout::kGap * scale;
    auto half = [&](int k) { return labels[order[k]].size.y * scale * 0.5f; };
    // Down from the top: each as level with its part as the one above it allows.
    float y = 0;
    for (int k = 0; k < n; ++k) {
        SeeThroughLabel& l = labels[order[k]];
        float highest = k == 0 ? c.top - half(0) : y - half(k - 1) - gap - half(k);
        y = std::min(l.anchor.y, highest);
        l.centre.y = y;
    }
    // Up from the bottom: nothing below the column's end.
    for (int k = n - 1; k >= 0; --k) {
        SeeThroughLabel& l = labels[order[k]];
        float lowest =
            k == n - 1 ? c.bottom + half(k) : labels[order[k + 1]].centre.y + half(k + 1) + gap + half(k);
        l.centre.y = std::max(l.centre.y, lowest);
    }
    for (int k = 0; k < n; ++k) {
        SeeThroughLabel& l = labels[order[k]];
        l.scale = scale;
        float w = l.size.x * scale;
        l.centre.x = left ? c.x1 - w * 0.5f : c.x0 + w * 0.5f;
    }
}

// Rows above (or below) the gun, filled nearest the gun first; false when they do not fit.
bool FitRows(bool above, const Rect& area, const Rect& gun, std::span<const Rect> keepOut, const Keys& keys,
             std::span<SeeThroughLabel> labels) {
    std::array<int, kMaxLabels> order{};
    int n = 0;
    for (int i = 0; i < static_cast<int>(labels.size()) && n < kMaxLabels; ++i)
        if ((labels[i].side == SeeThroughLabel::Side::Above) == above) order[n++] = i;
    if (n == 0) return true;
    std::sort(order.begin(), order.begin() + n,
              [&](int a, int b) { return keys[a].x != keys[b].x ? keys[a].x < keys[b].x : a < b; });
    float lo = above ? Top(gun) + SeeThroughLayout::kGunMargin : area.y;
    float hi = above ? Top(area) : gun.y - SeeThroughLayout::kGunMargin;
    lo = std::max(lo, area.y), hi = std::min(hi, Top(area));
    for (const Rect& k : keepOut) {
        if (k.y >= hi || Top(k) <= lo || Right(k) <= area.x || k.x >= Right(area)) continue;
        if (k.y + k.height * 0.5f < (lo + hi) * 0.5f)
            lo = Top(k) + SeeThroughLayout::kKeepOutGap;
        else
            hi = k.y - SeeThroughLayout::kKeepOutGap;
    }
    const float gap = SeeThroughLayout::kGap;
    float rowY = 0;  // the edge of the next row nearest the gun
    rowY = above ? lo : hi;
    for (int first = 0; first < n;) {
        // As many as fit across, in the parts' order from left to right.
        float width = 0, height = 0;
        int last = first;
        while (last < n) {
            const Vec2 s = labels[order[last]].size;
            float more = width + (last > first ? gap : 0) + s.x;
            if (more > area.width && last > first) break;
            width = more, height = std::max(height, s.y), ++last;
        }
        if (width > area.width) return false;
        float y = above ? rowY + height * 0.5f : rowY - height * 0.5f;
        if (y - height * 0.5f < lo - 0.01f || y + height * 0.5f > hi + 0.01f) return false;
        // Each under (or over) its part where it can be: pushed right, then back left at the edge.
        float x = area.x;
        for (int k = first; k < last; ++k) {
            SeeThroughLabel& l = labels[order[k]];
            float want = std::max(l.anchor.x, x + l.size.x * 0.5f);
            l.centre = {want, y};
            x = want + l.size.x * 0.5f + gap;
        }
        float edge = Right(area);
        for (int k = last - 1; k >= first; --k) {
            SeeThroughLabel& l = labels[order[k]];
            l.centre.x = std::min(l.centre.x, edge - l.size.x * 0.5f);
            edge = l.centre.x - l.size.x * 0.5f - gap;
        }
        rowY = above ? rowY + height + gap : rowY - height - gap;
        first = last;
    }
    return true;
}

}  // namespace

void SeeThroughLayout::Place(const Rect& area, const Rect& gun, std::span<const Rect> keepOut,
                             std::span<SeeThroughLabel> labels) {
    const float middle = gun.x + gun.width * 0.5f;
    for (SeeThroughLabel& l : labels) l.left = l.anchor.x < middle;
    // A side that cannot hold its labels hands the one nearest the middle to the other side while
    // that side has room for it.
    for (size_t moves = 0; moves < labels.size(); ++moves) {
        Column left = Measure(true, area, gun, keepOut, labels);
        Column right = Measure(false, area, gun, keepOut, labels);
        int give = -1;
        if (left.need > left.room()) {
            give = NearestTheMiddle(labels, true);
            if (give >= 0 && right.need + labels[give].size.y + kGap > right.room()) give = -1;
        } else if (right.need > right.room()) {
            give = NearestTheMiddle(labels, false);
            if (give >= 0 && left.need + labels[give].size.y + kGap > left.room()) give = -1;
        }
        if (give < 0) break;
        labels[give].left = !labels[give].left;
    }
    Keys keys{};
    GroupKeys(labels, keys);
    Column left = Measure(true, area, gun, keepOut, labels);
    Column right = Measure(false, area, gun, keepOut, labels);
    const bool beside = (left.count == 0 || left.x1 <= gun.x - kGunMargin + 0.5f) &&
                        (right.count == 0 || right.x0 >= Right(gun) + kGunMargin - 0.5f);
    if (!beside) {
        const float level = gun.y + gun.height * 0.5f;
        for (SeeThroughLabel& l : labels) {
            l.side = l.anchor.y >= level ? SeeThroughLabel::Side::Above : SeeThroughLabel::Side::Below;
            l.scale = 1;
        }
        if (FitRows(true, area, gun, keepOut, keys, labels) &&
            FitRows(false, area, gun, keepOut, keys, labels))
            return;
    }
    for (SeeThroughLabel& l : labels)
        l.side = l.left ? SeeThroughLabel::Side::Left : SeeThroughLabel::Side::Right;
    Stack(left, true, keys, labels);
    Stack(right, false, keys, labels);
}

}  // namespace brasslyn
