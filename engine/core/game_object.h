#pragma once
// A named object in a scene: an active flag, a tag, a Transform and its components. Objects are
// owned by their world; hold them across frames through Ref<GameObject>.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace brasslyn {

class Scene;

class GameObject : public Object {
  public:
    GameObject();
    ~GameObject() override;
    ObjectId OwnerObjectId() const override { return id(); }

    std::string name;
    std::string tag = "Untagged";

    bool activeSelf() const { return activeSelf_; }
    // Deactivating runs OnDisable for the enabled components below; activating runs Awake (once)
    // and OnEnable for those that become active.
    void SetActive(bool active);
    // Kept as a flag, refreshed for the object and everything below it whenever an active flag or a
    // parent changes: the frame's passes ask it of every component.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool isTemplate() const { return isTemplate_; }
    // Sets the flag without running any handler: for loaders, before the handlers first run.
    void SetActiveFlagOnly(bool active) {
        activeSelf_ = active;
        RefreshActiveInHierarchy();
    }

    Transform& transform() const { return *transform_; }
    Scene* scene() const;

    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(T::StaticClass()));
    }
    Component* AddComponent(const ClassInfo& cls);

    // The first component that is a T (derived classes answer too).
    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_base_of_v<Component, T>) {
            if (const ClassInfo* cls = RegisteredClassOf<T>()) {
                for (auto& c : components_)
                    if (c->Class().IsA(*cls)) return static_cast<T*>(c.get());
                return nullptr;
            }
        }
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // T's class in the registry when T is registered as itself, so that "is a T" is a walk up the
    // registry's chain of bases (single inheritance) instead of a dynamic_cast; nullptr for an
    // interface or a subclass without a registration of its own, which need the cast.
    template <class T>
    static const ClassInfo* RegisteredClassOf() {
        if constexpr (std::is_base_of_v<Component, T> && requires { T::StaticClass(); }) {
            static const ClassInfo* const cls = [] {
                const ClassInfo& info = T::StaticClass();
                return info.type && *info.type == typeid(T) ? &info : nullptr;
            }();
            return cls;
        } else {
            return nullptr;
        }
    }
    // The first component whose class is exactly `cls`.
    Component* GetComponentOfClass(const ClassInfo& cls, bool exact = true) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        const ClassInfo* cls = RegisteredClassOf<T>();
        for (auto& c : components_) {
            if constexpr (std::is_base_of_v<Component, T>) {
                if (cls) {
                    if (c->Class().IsA(*cls)) out.push_back(static_cast<T*>(c.get()));
                    continue;
                }
            }
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (Transform* child : transform_->children())
            child->gameObject().GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // "Root/Child/Leaf": the names from the scene root down to this object.
    std::string HierarchyPath() const;

  private:
    friend class World;
    friend class Transform;
    // Recomputes activeInHierarchy_ here and below from the active flags and the parent's.
    void RefreshActiveInHierarchy();

    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool isTemplate_ = false;
    Scene* scene_ = nullptr;  // set on root objects only; children take their root's
    size_t ownerIndex_ = 0;   // position in the world's object list
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace brasslyn
