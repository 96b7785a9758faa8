#pragma once
// A field that points into a prefab template ("prefab:handguns/Glock", "prefab:effects/Smoke/Puff#Sprite")
// and builds that template only when the field is first read. A catalogue names the template of
// every gun it lists; building them all when the catalogue loads would spend a start on guns the
// player may never pick. Read like a Ref: get() is the target, or nullptr.
//
// What cannot be found is logged when first read, with the same line the asset's other problems
// get (file, JSON path, message). The content check loads every asset in a checking load, which
// resolves these fields at once, so the check lists them like any other reference.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/reflect.h"

namespace brasslyn {

namespace detail {
// Where a field points, kept until it is first read.
struct TemplateTarget {
    std::string target;  // "prefab:..."
    std::string file;    // of the asset, and the field's JSON path in it, for what is logged
    std::string jsonPath;
    World* world = nullptr;
};
// Reads the field's JSON: nullptr when it names nothing or is resolved now (then assign receives
// the target, from the loader's pending references); a kept target otherwise.
std::shared_ptr<const TemplateTarget> ReadTemplateTarget(const Json& j, LoadContext& ctx,
                                                         const std::string& path, bool wantsGameObject,
                                                         bool (*accepts)(Object*),
                                                         std::function<void(Object*)> assign);
// Builds the template and finds the target in it; logs what is wrong and returns nullptr.
Object* ResolveTemplateTarget(const TemplateTarget& t, bool wantsGameObject, bool (*accepts)(Object*));
// Writes the target as any reference is written.
void WriteTemplateRef(OrderedJson& j, const Object* target, WriteContext& ctx);
}  // namespace detail

template <class T>
class TemplateRef {
  public:
    TemplateRef() = default;
    TemplateRef(T* target) : ref_(target) {}

    T* get() const {
        if (pending_) {
            std::shared_ptr<const detail::TemplateTarget> target = std::move(pending_);
            pending_.reset();
            ref_ =
                Ref<T>(dynamic_cast<T*>(detail::ResolveTemplateTarget(*target, kWantsGameObject, &Accepts)));
        }
        return ref_.get();
    }
    T* operator->() const { return get(); }
    // Whether the field names a target, without building anything.
    bool IsAssigned() const { return pending_ != nullptr || ref_.IsAssigned(); }

  private:
    static constexpr bool kWantsGameObject = std::is_same_v<T, GameObject>;
    static bool Accepts(Object* o) { return dynamic_cast<T*>(o) != nullptr; }
    mutable Ref<T> ref_;
    mutable std::shared_ptr<const detail::TemplateTarget> pending_;  // copies share it until read
    friend struct FieldCodec<TemplateRef<T>>;
};

template <class T>
struct FieldCodec<TemplateRef<T>> {
    static constexpr bool kDefined = true;
    static void Read(const Json& j, TemplateRef<T>& out, LoadContext& ctx, const std::string& path) {
        out = TemplateRef<T>();
        out.pending_ = detail::ReadTemplateTarget(
            j, ctx, path, TemplateRef<T>::kWantsGameObject, &TemplateRef<T>::Accepts,
            [&out](Object* o) { out.ref_ = Ref<T>(dynamic_cast<T*>(o)); });
    }
    static void Write(OrderedJson& j, const TemplateRef<T>& value, WriteContext& ctx) {
        detail::WriteTemplateRef(j, value.get(), ctx);
    }
};

}  // namespace brasslyn
