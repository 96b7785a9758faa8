#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/hierarchy_watch.h"
#include "engine/core/register.h"
#include "engine/core/world.h"

namespace brasslyn {

BRASSLYN_REGISTER(Transform)

Affine Affine::TRS(Vec3 t, Quat r, Vec3 s) {
    Affine a;
    Vec3 cx = r.Rotate({s.x, 0, 0}), cy = r.Rotate({0, s.y, 0}), cz = r.Rotate({0, 0, s.z});
    a.m[0][0] = cx.x, a.m[1][0] = cx.y, a.m[2][0] = cx.z;
    a.m[0][1] = cy.x, a.m[1][1] = cy.y, a.m[2][1] = cy.z;
    a.m[0][2] = cz.x, a.m[1][2] = cz.y, a.m[2][2] = cz.z;
    a.m[0][3] = t.x, a.m[1][3] = t.y, a.m[2][3] = t.z;
    return a;
}

Affine Affine::operator*(const Affine& b) const {
    Affine r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            float v = m[i][0] * b.m[0][j] + m[i][1] * b.m[1][j] + m[i][2] * b.m[2][j];
            if (j == 3) v += m[i][3];
            r.m[i][j] = v;
        }
    }
    return r;
}

Affine Affine::Inverse() const {
    // General 3x3 inverse, then the translation.
    const float(&a)[3][4] = m;
    float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    Affine r;
    if (std::fabs(det) < 1e-12f) return r;
    float inv = 1.0f / det;
    r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
    r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
    r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
    r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
    r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
    r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
    r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
    for (int i = 0; i < 3; ++i)
        r.m[i][3] = -(r.m[i][0] * a[0][3] + r.m[i][1] * a[1][3] + r.m[i][2] * a[2][3]);
    return r;
}

Affine Transform::LocalToWorld() const {
    Affine m = LocalMatrix();
    for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

// A point is carried through each level in turn (scale, turn, move) rather than through the
// product of the levels' matrices: the same result for a fraction of the work, and positions are
// read and written many times a frame (flying cases, belt rounds).
Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = local;
    for (const Transform* t = this; t; t = t->parent_)
        p = t->localPosition_ + t->localRotation_.Rotate(Vec3::Scale(t->localScale_, p));
    return p;
}

namespace {

// A frame count in the 30 bits a transform keeps of it: never negative, so a kept frame and a
// pause before the next map (stored negated) do not meet.
int32_t FrameBits(const World& world) {
    return static_cast<int32_t>(world.time().frameCount & 0x3fffffff);
}

// The conjugate undoes a turn only when its quaternion is a unit one; a turn read from a file may
// be of another length, and is then undone through the matrix inverse.
bool IsUnitTurn(Quat q) {
    return std::fabs(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w - 1) < 1e-3f;
}

}  // namespace

Transform::~Transform() {
    if (keptMap_ >= 0 && worldPtr()) world().freeMaps_.push_back(keptMap_);
}

// Most of what this does in a frame is setting world positions under a parent that stays put (the
// pool the flying cases belong to). A transform asked a second time in one frame keeps the map
// into its space, and uses it until it or one above it moves; one asked once a frame, or under
// parents that move each frame, carries the point down the levels and keeps nothing.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    if (keptMap_ >= 0) return this->world().keptMaps_[static_cast<size_t>(keptMap_)].toLocal.Point(world);
    if (!worldPtr()) return WalkIntoLocal(world);
    int32_t frame = FrameBits(this->world());
    if (askedInFrame_ == frame) return KeepWorldToLocal().Point(world);
    if (askedInFrame_ < -1 && frame < -askedInFrame_) return WalkIntoLocal(world);
    askedInFrame_ = frame;
    return WalkIntoLocal(world);
}

const Affine& Transform::KeepWorldToLocal() const {
    World& w = world();
    Affine map;
    float det = 1;
    for (const Transform* t = this; t; t = t->parent_)
        det *= t->localScale_.x * t->localScale_.y * t->localScale_.z;
    if (std::fabs(det) >= 1e-12f) {  // a flattened level has no inverse: points are left as they are
        if (IsUnitTurn(localRotation_)) {
            Vec3 s = localScale_;
            map = Affine::TRS({}, localRotation_.Inverse(), {1, 1, 1});
            for (int j = 0; j < 3; ++j) map.m[0][j] /= s.x, map.m[1][j] /= s.y, map.m[2][j] /= s.z;
            Vec3 back = map.Vector(localPosition_);
            map.m[0][3] = -back.x, map.m[1][3] = -back.y, map.m[2][3] = -back.z;
        } else {
            map = LocalMatrix().Inverse();
        }
        if (parent_) {
            const Affine& above = parent_->keptMap_ >= 0
                                      ? w.keptMaps_[static_cast<size_t>(parent_->keptMap_)].toLocal
                                      : parent_->KeepWorldToLocal();
            map = map * above;
        }
    }
    KeptWorldMap kept{map, FrameBits(w)};
    if (w.freeMaps_.empty()) {
        keptMap_ = static_cast<int32_t>(w.keptMaps_.size());
        w.keptMaps_.push_back(kept);
    } else {
        keptMap_ = w.freeMaps_.back();
        w.freeMaps_.pop_back();
        w.keptMaps_[static_cast<size_t>(keptMap_)] = kept;
    }
    return w.keptMaps_[static_cast<size_t>(keptMap_)].toLocal;
}

void Transform::ForgetWorldToLocal() {
    if (keptMap_ < 0) return;
    World& w = world();
    // A map dropped in the frame after it was made, or sooner, is not made again for a while:
    // under parents that move every frame it would be made and dropped in every one.
    constexpr int32_t kFramesWithoutAMap = 120;
    int32_t frame = FrameBits(w);
    if (frame - w.keptMaps_[static_cast<size_t>(keptMap_)].keptInFrame <= 1)
        askedInFrame_ = -(frame + kFramesWithoutAMap);
    w.freeMaps_.push_back(keptMap_);
    keptMap_ = -1;
    for (Transform* child : children_) child->ForgetWorldToLocal();
}

Vec3 Transform::WalkIntoLocal(Vec3 world) const {
    constexpr int kMaxDepth = 32;
    const Transform* chain[kMaxDepth];
    int depth = 0;
    const Transform* t = this;
    bool unitTurns = true;
    float det = 1;
    for (; t && depth < kMaxDepth; t = t->parent_) {
        unitTurns = unitTurns && IsUnitTurn(t->localRotation_);
        det *= t->localScale_.x * t->localScale_.y * t->localScale_.z;
        chain[depth++] = t;
    }
    // Deeper than any scene we build, or a turn written as a quaternion of another length.
    if (t || !unitTurns) return LocalToWorld().Inverse().Point(world);
    // A flattened level has no inverse: the point is left as it is, as the matrix inverse does.
    if (std::fabs(det) < 1e-12f) return world;
    Vec3 p = world;
    for (int i = depth - 1; i >= 0; --i) {
        const Transform& level = *chain[i];
        p = level.localRotation_.Inverse().Rotate(p - level.localPosition_);
        p = {p.x / level.localScale_.x, p.y / level.localScale_.y, p.z / level.localScale_.z};
    }
    return p;
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 worldPosition) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition);
}

Quat Transform::rotation() const {
    Quat q = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

void Transform::SetRotation(Quat worldRotation) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * worldRotation : worldRotation);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s = Vec3::Scale(p->localScale_, s);
    return s;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // refuse cycles
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 scale = lossyScale();
    HierarchyWatch& watch = world().Service<HierarchyWatch>();
    watch.Changed(*this);
    world().Reparent(gameObject(), parent);
    watch.Changed(*this);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        SetLocalScale({ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                       ps.z != 0 ? scale.z / ps.z : scale.z});
    }
}

int Transform::GetSiblingIndex() const {
    const auto* list = parent_ ? &parent_->children_ : nullptr;
    if (list) return static_cast<int>(std::find(list->begin(), list->end(), this) - list->begin());
    if (Scene* s = gameObject().scene()) {
        auto& roots = s->roots;
        return static_cast<int>(std::find(roots.begin(), roots.end(), &gameObject()) - roots.begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto move = [&](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, item);
    };
    if (parent_)
        move(parent_->children_, this);
    else if (Scene* s = gameObject().scene())
        move(s->roots, &gameObject());
    if (worldPtr()) world().Service<HierarchyWatch>().Changed(*this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        std::string_view part = path.substr(start, slash - start);
        if (!part.empty()) {
            const Transform* next = nullptr;
            for (Transform* c : t->children_)
                if (c->gameObject().name == part) {
                    next = c;
                    break;
                }
            if (!next) return nullptr;
            t = next;
        }
        start = slash + 1;
    }
    return const_cast<Transform*>(t);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace brasslyn
