#pragma once
// The registry of component and data-asset classes by exact class name. Each class declares its
// authored fields once in `template <class V> void Reflect(V& v)` (calling v("name", field) in
// declared order); the macros below turn that one declaration into loading, writing and cloning.
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace brasslyn {

class Component;
class DataAsset;
class FieldVisitor;

struct ClassInfo {
    std::string name;
    const ClassInfo* base = nullptr;
    Component* (*createComponent)() = nullptr;  // components only
    Component* (*cloneComponent)(const Component&) = nullptr;
    DataAsset* (*createAsset)() = nullptr;  // data assets only
    // Which frame handlers the class (or a base below Component) overrides: the frame visits a
    // component in a pass only when its class has that handler. `type` is the C++ class the flags
    // were read from; an instance of an unregistered subclass is treated as having them all.
    const std::type_info* type = nullptr;
    bool hasStart = true;
    bool hasUpdate = true;
    bool hasLateUpdate = true;

    // True when this class is `other` or derives from it.
    bool IsA(const ClassInfo& other) const {
        for (const ClassInfo* c = this; c; c = c->base)
            if (c == &other) return true;
        return false;
    }
};

class ClassRegistry {
  public:
    static ClassRegistry& Get();
    void Add(ClassInfo* info);
    const ClassInfo* Find(std::string_view name) const;
    const std::vector<ClassInfo*>& All() const { return classes_; }

  private:
    std::vector<ClassInfo*> classes_;  // in the order they were registered
    // The same classes sorted by name (equal names in registration order), so a lookup reads a
    // few entries of one small array instead of every class's record.
    struct ByName {
        std::string_view name;  // the class's own name, which never changes once registered
        ClassInfo* info;
    };
    std::vector<ByName> byName_;
};

namespace detail {
template <class T>
ClassInfo* MakeClassInfo(const char* name, const ClassInfo* base);
}

}  // namespace brasslyn

// Inside a component or data asset class: BRASSLYN_CLASS(GunClip, GunElement)
#define BRASSLYN_CLASS(Type, BaseType)                       \
  public:                                                    \
    using Super = BaseType;                                  \
    static const ::brasslyn::ClassInfo& StaticClass();       \
    const ::brasslyn::ClassInfo& Class() const override {    \
        return StaticClass();                                \
    }                                                        \
    void VisitFields(::brasslyn::FieldVisitor& v) override { \
        BaseType::VisitFields(v);                            \
        Reflect(v);                                          \
    }                                                        \
                                                             \
  private:

// Once in the class's .cpp file, at namespace scope: BRASSLYN_REGISTER(GunClip)
#define BRASSLYN_REGISTER(Type)                                                          \
    const ::brasslyn::ClassInfo& Type::StaticClass() {                                   \
        static ::brasslyn::ClassInfo* info =                                             \
            ::brasslyn::detail::MakeClassInfo<Type>(#Type, &Type::Super::StaticClass()); \
        return *info;                                                                    \
    }                                                                                    \
    [[maybe_unused]] static const ::brasslyn::ClassInfo& brasslyn_registered_##Type = Type::StaticClass();
