#pragma once
// The field visitors behind BRASSLYN_CLASS. A class lists its authored fields once:
//
//   template <class V> void Reflect(V& v) { v("maxBullet", maxBullet); v("tfBody", tfBody); }
//
// The list is visited by a FieldVisitor, which sees each field as its name, its address and a
// FieldType: a small table, made once per C++ type, of what the field is (a number, a reference,
// a vector of structs ...) and how to reach inside it. The JSON visitors (engine/core/reflect_json.h)
// load fields from a layout, prefab, data asset or saved record and write them (saves, traces,
// state dumps) in declared order; RefVisitor remaps references when a prefab is cloned. None of
// this header needs the JSON library, so a component header stays cheap to include. Plain structs
// with a Reflect member nest inside fields. A type with its own encoding specialises FieldCodec<T>
// (see the sprite and clip handles in engine/content).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace brasslyn {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

class GameObject;
class Component;
class LoadContext;
class WriteContext;
class JsonReader;  // engine/core/reflect_json.h
class JsonWriter;

// Enums with an EnumNames table (engine/core/enum_names.h) write their names and read names or
// numbers; enums without one read and write as integers.

// Custom encodings: specialise with
//   static void Read(const Json&, T&, LoadContext&, const std::string& path);
//   static void Write(OrderedJson&, const T&, WriteContext&);
template <class T>
struct FieldCodec {
    static constexpr bool kDefined = false;
};

template <class T>
concept HasFieldCodec = requires {
    requires FieldCodec<T>::kDefined;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {
    using Key = K;
    using Value = V;
};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
    using Value = T;
};

class FieldVisitor;
template <class T>
concept Reflectable = requires(T& t, FieldVisitor& v) {
    t.Reflect(v);
};

// Where broken content is reported: the file and the JSON path of each problem.
struct ContentError {
    std::string file;
    std::string path;
    std::string message;
    std::string ToString() const { return file + ": " + (path.empty() ? "/" : path) + ": " + message; }
};

// What a reader needs besides the JSON: where errors go and how references resolve.
class World;
class LoadContext {
  public:
    std::string file;
    World* world = nullptr;  // the world references and assets resolve in (the current one if unset)
    std::vector<ContentError> errors;
    // A checking load (the content check): references into templates are resolved as they are
    // read, not when first used (see engine/content/template_ref.h), so their problems are listed.
    bool resolveTemplatesNow = false;

    void Error(const std::string& path, const std::string& message) {
        errors.push_back({file, path, message});
    }

    // A reference written as a path is resolved once every object of the file exists.
    struct PendingRef {
        std::string target;  // "Child/Grandchild", "Child#ClassName" or "prefab:Name/Child"
        std::string jsonPath;
        bool wantsGameObject = false;
        std::function<bool(Object*)> accepts;  // is this object of the referenced class?
        std::function<void(Object*)> assign;
    };
    std::vector<PendingRef> pendingRefs;
    // Resolves pending references against the objects of this file; installed by the loader.
    virtual ~LoadContext() = default;
};

// What a writer needs: how a reference is written (a hierarchy path by default).
class WriteContext {
  public:
    virtual ~WriteContext() = default;
    virtual Json RefToJson(const Object* target);
};

// ---------------------------------------------------------------- field types

struct EnumNameEntry {
    int64_t value;
    const char* name;
};

enum class FieldKind : uint8_t {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Quat,
    Color,
    Rect,
    Enum,
    Ref,
    Optional,
    Vector,
    Map,
    Struct,
    Codec
};

class FieldVisitor;

// What a field of one C++ type is, and how to reach inside it; one per type (TypeOf<T>()).
struct FieldType {
    FieldKind kind = FieldKind::Struct;
    uint8_t size = 0;       // Int, Enum: bytes of the integer; Float: 4 or 8
    bool isSigned = false;  // Int, Enum
    // Enum: the names of its values, if it has any.
    const EnumNameEntry* names = nullptr;
    size_t nameCount = 0;
    // Ref
    bool refWantsGameObject = false;
    bool (*refAccepts)(Object*) = nullptr;           // is this object of the referenced class?
    void (*refSet)(void* field, Object*) = nullptr;  // nullptr clears
    Object* (*refGet)(const void* field) = nullptr;
    bool (*refAssigned)(const void* field) = nullptr;
    ObjectId (*refId)(const void* field) = nullptr;
    // Optional and Vector: the element; Map: the key and the value.
    const FieldType& (*element)() = nullptr;
    const FieldType& (*key)() = nullptr;
    bool (*optHas)(const void*) = nullptr;
    const void* (*optGet)(const void*) = nullptr;
    void* (*optEmplace)(void*) = nullptr;  // a default value, returned to be filled
    void (*optReset)(void*) = nullptr;
    size_t (*vecSize)(const void*) = nullptr;
    void (*vecClearResize)(void*, size_t) = nullptr;  // clear, then n default elements
    void* (*vecAt)(void*, size_t) = nullptr;
    void (*mapClear)(void*) = nullptr;
    void* (*mapAt)(void* map, const void* key) = nullptr;  // map[key], made when missing
    void (*mapForEach)(const void* map, void* ctx,
                       void (*fn)(void* ctx, const void* key, const void* value)) = nullptr;
    // Every type that can be assigned: how a clone copies the field.
    void (*copy)(void* dst, const void* src) = nullptr;
    // Struct (and a codec type that also has Reflect): its field list.
    void (*reflect)(void* object, FieldVisitor& v) = nullptr;
    // Codec
    void (*codecRead)(const nlohmann::json&, void*, LoadContext&, const std::string&) = nullptr;
    void (*codecWrite)(nlohmann::ordered_json&, const void*, WriteContext&) = nullptr;
};

template <class T>
const FieldType& TypeOf();

namespace detail {
template <class T>
constexpr void SetInt(FieldType& t) {
    t.size = static_cast<uint8_t>(sizeof(T));
    t.isSigned = std::is_signed_v<T>;
}

template <class E>
const EnumNameEntry* EnumNameTable() {
    static const auto table = [] {
        std::vector<EnumNameEntry> out;
        for (auto& [value, name] : EnumNames<E>::kTable) out.push_back({static_cast<int64_t>(value), name});
        return out;
    }();
    return table.data();
}

template <class T>
FieldType MakeFieldType() {
    FieldType t;
    if constexpr (std::is_copy_assignable_v<T>)
        t.copy = [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
    if constexpr (Reflectable<T>)
        t.reflect = [](void* o, FieldVisitor& v) { static_cast<T*>(o)->Reflect(v); };
    if constexpr (HasFieldCodec<T>) {
        t.kind = FieldKind::Codec;
        t.codecRead = [](const nlohmann::json& j, void* o, LoadContext& c, const std::string& path) {
            FieldCodec<T>::Read(j, *static_cast<T*>(o), c, path);
        };
        t.codecWrite = [](nlohmann::ordered_json& j, const void* o, WriteContext& c) {
            FieldCodec<T>::Write(j, *static_cast<const T*>(o), c);
        };
    } else if constexpr (std::is_same_v<T, bool>) {
        t.kind = FieldKind::Bool;
    } else if constexpr (std::is_enum_v<T>) {
        t.kind = FieldKind::Enum;
        SetInt<std::underlying_type_t<T>>(t);
        if constexpr (EnumNames<T>::kDefined) {
            t.names = EnumNameTable<T>();
            t.nameCount = std::size(EnumNames<T>::kTable);
        }
    } else if constexpr (std::is_integral_v<T>) {
        t.kind = FieldKind::Int;
        SetInt<T>(t);
    } else if constexpr (std::is_floating_point_v<T>) {
        static_assert(sizeof(T) == 4 || sizeof(T) == 8);
        t.kind = FieldKind::Float;
        t.size = sizeof(T);
    } else if constexpr (std::is_same_v<T, std::string>) {
        t.kind = FieldKind::String;
    } else if constexpr (std::is_same_v<T, Vec2>) {
        t.kind = FieldKind::Vec2;
    } else if constexpr (std::is_same_v<T, Vec3>) {
        t.kind = FieldKind::Vec3;
    } else if constexpr (std::is_same_v<T, Quat>) {
        t.kind = FieldKind::Quat;
    } else if constexpr (std::is_same_v<T, Color>) {
        t.kind = FieldKind::Color;
    } else if constexpr (std::is_same_v<T, Rect>) {
        t.kind = FieldKind::Rect;
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        t.kind = FieldKind::Ref;
        t.refWantsGameObject = std::is_same_v<Target, GameObject>;
        t.refAccepts = [](Object* o) { return dynamic_cast<Target*>(o) != nullptr; };
        t.refSet = [](void* f, Object* o) { *static_cast<T*>(f) = T(dynamic_cast<Target*>(o)); };
        t.refGet = [](const void* f) -> Object* { return static_cast<const T*>(f)->get(); };
        t.refAssigned = [](const void* f) { return static_cast<const T*>(f)->IsAssigned(); };
        t.refId = [](const void* f) { return static_cast<const T*>(f)->id(); };
    } else if constexpr (IsOptional<T>::value) {
        using V = typename IsOptional<T>::Value;
        t.kind = FieldKind::Optional;
        t.element = &TypeOf<V>;
        t.optHas = [](const void* f) { return static_cast<const T*>(f)->has_value(); };
        t.optGet = [](const void* f) -> const void* { return &**static_cast<const T*>(f); };
        t.optEmplace = [](void* f) -> void* { return &static_cast<T*>(f)->emplace(); };
        t.optReset = [](void* f) { static_cast<T*>(f)->reset(); };
    } else if constexpr (IsVector<T>::value) {
        t.kind = FieldKind::Vector;
        t.element = &TypeOf<typename IsVector<T>::Element>;
        t.vecSize = [](const void* f) { return static_cast<const T*>(f)->size(); };
        t.vecClearResize = [](void* f, size_t n) {
            static_cast<T*>(f)->clear();
            static_cast<T*>(f)->resize(n);
        };
        t.vecAt = [](void* f, size_t i) -> void* { return &(*static_cast<T*>(f))[i]; };
    } else if constexpr (IsMap<T>::value) {
        using K = typename IsMap<T>::Key;
        static_assert(std::is_same_v<K, std::string> || std::is_integral_v<K> || std::is_enum_v<K>,
                      "map keys are strings, integers or enums");
        t.kind = FieldKind::Map;
        t.key = &TypeOf<K>;
        t.element = &TypeOf<typename IsMap<T>::Value>;
        t.mapClear = [](void* f) { static_cast<T*>(f)->clear(); };
        t.mapAt = [](void* f, const void* k) -> void* {
            return &(*static_cast<T*>(f))[*static_cast<const K*>(k)];
        };
        t.mapForEach = [](const void* f, void* ctx, void (*fn)(void*, const void*, const void*)) {
            for (const auto& [k, v] : *static_cast<const T*>(f)) fn(ctx, &k, &v);
        };
    } else if constexpr (Reflectable<T>) {
        t.kind = FieldKind::Struct;
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be reflected: give it a FieldCodec");
    }
    return t;
}
}  // namespace detail

template <class T>
const FieldType& TypeOf() {
    static const FieldType type = detail::MakeFieldType<T>();
    return type;
}

// Sees every field of a Reflect list as its name, its address and its type.
class FieldVisitor {
  public:
    template <class T>
    void operator()(const char* name, T& field) {
        using U = std::remove_const_t<T>;
        Visit(name, const_cast<U*>(&field), TypeOf<U>());
    }
    virtual void Visit(const char* name, void* field, const FieldType& type) = 0;

  protected:
    ~FieldVisitor() = default;
};

// Visits every Ref field (also inside vectors, maps and nested structs) with a remapping function.
class RefVisitor : public FieldVisitor {
  public:
    explicit RefVisitor(std::function<Object*(ObjectId)> remap) : remap_(std::move(remap)) {}
    void Visit(const char* name, void* field, const FieldType& type) override;

  private:
    void VisitValue(void* value, const FieldType& type);
    std::function<Object*(ObjectId)> remap_;
};

}  // namespace brasslyn
