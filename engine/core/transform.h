#pragma once
// Position, rotation and scale relative to the parent, and the ordered children. Every GameObject
// has exactly one, created with it.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace brasslyn {

// An affine 3D transform as a 3x4 matrix (rotation/scale columns and a translation).
struct Affine {
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    static Affine TRS(Vec3 t, Quat r, Vec3 s);
    Affine operator*(const Affine& b) const;
    Vec3 Point(Vec3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    Vec3 Vector(Vec3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    Affine Inverse() const;
};

// A map from world space into a transform's space, kept for a while (Transform::InverseTransformPoint).
struct KeptWorldMap {
    Affine toLocal;
    int32_t keptInFrame = 0;
};

// Told when a transform's local rotation or scale is set: a UI layout box takes its turn and scale
// from its object's transform and is placed again only when told (engine/ui/rect_transform.h).
// Positions are not told: nothing that listens depends on them.
class TransformListener {
  public:
    virtual void LocalRotationOrScaleSet() = 0;

  protected:
    ~TransformListener() = default;
};

class Transform : public Component {
    BRASSLYN_CLASS(Transform, Component)
  public:
    template <class V>
    void Reflect(V&) {}  // position, rotation and scale are written with the object, not as fields

    ~Transform() override;

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        if (keptMap_ >= 0) ForgetWorldToLocal();
    }
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) {
        localRotation_ = q;
        if (keptMap_ >= 0) ForgetWorldToLocal();
        Tell();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        if (keptMap_ >= 0) ForgetWorldToLocal();
        Tell();
    }
    Vec3 localEulerAngles() const { return localRotation_.ToEuler(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

    Vec3 position() const;
    void SetPosition(Vec3 worldPosition);
    Quat rotation() const;
    void SetRotation(Quat worldRotation);
    Vec3 eulerAngles() const { return rotation().ToEuler(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    Vec3 lossyScale() const;

    Affine LocalMatrix() const { return Affine::TRS(localPosition_, localRotation_, localScale_); }
    Affine LocalToWorld() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale when worldPositionStays is true.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(index); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A child by a "/"-separated path of names below this transform, or nullptr.
    Transform* Find(std::string_view path) const;
    Transform* root() const;
    bool IsChildOf(const Transform& ancestor) const;

    // The one listener told when the local rotation or scale is set (nullptr: none, the common
    // case, which costs one test per set).
    TransformListener* listener() const { return listener_; }
    void SetListener(TransformListener* listener) { listener_ = listener; }

  private:
    friend class World;
    Vec3 WalkIntoLocal(Vec3 world) const;
    const Affine& KeepWorldToLocal() const;
    // Drops the kept map, and those below: a map is kept only under kept maps, so this stops at
    // the first transform that keeps none.
    void ForgetWorldToLocal();
    void Tell() {
        if (listener_) listener_->LocalRotationOrScaleSet();
    }
    TransformListener* listener_ = nullptr;
    // The slot of the kept map from world space into this transform's space (-1: none). Kept until
    // it or one above it moves; the maps live apart, as few transforms ever keep one, and beside
    // the local values, so a set tests it in the line it writes.
    mutable int32_t keptMap_ = -1;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    // The frame (its low 30 bits) of the last ask while none was kept; below -1, a map made was
    // soon dropped, and none is made again before the frame it gives, negated.
    mutable int32_t askedInFrame_ = -1;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace brasslyn
