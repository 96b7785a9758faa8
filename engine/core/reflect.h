#pragma once
// The field visitors behind BRASSLYN_CLASS. A class lists its authored fields once:
//
//   template <class V> void Reflect(V& v) { v("maxBullet", maxBullet); v("tfBody", tfBody); }
//
// JsonReader loads them from a layout, prefab, data asset or saved record; JsonWriter writes them
// (saves, traces, state dumps) in declared order; RefVisitor remaps references when a prefab is
// cloned. Plain structs with a Reflect member nest inside fields. A type with its own encoding
// specialises FieldCodec<T> (see the sprite and clip handles in engine/content).
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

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

class JsonReader;
template <class T>
concept Reflectable = requires(T& t, JsonReader& r) {
    t.Reflect(r);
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

class JsonReader {
  public:
    JsonReader(const Json& object, LoadContext& ctx, std::string path = "")
        : object_(&object), ctx_(&ctx), path_(std::move(path)) {}

    template <class T>
    void operator()(const char* name, T& field) {
        if (!object_->is_object()) return;
        auto it = object_->find(name);
        if (it == object_->end()) return;  // missing fields keep their defaults
        Read(*it, field, path_ + "/" + name);
    }

    LoadContext& context() const { return *ctx_; }

    template <class T>
    void Read(const Json& j, T& out, const std::string& path);

  private:
    const Json* object_;
    LoadContext* ctx_;
    std::string path_;
};

class JsonWriter {
  public:
    JsonWriter(OrderedJson& object, WriteContext& ctx) : object_(&object), ctx_(&ctx) {}

    template <class T>
    void operator()(const char* name, T& field) {
        (*object_)[name] = Write(field);
    }
    template <class T>
    OrderedJson Write(const T& value);

  private:
    OrderedJson* object_;
    WriteContext* ctx_;
};

// Visits every Ref field (also inside vectors, maps and nested structs) with a remapping function.
class RefVisitor {
  public:
    explicit RefVisitor(std::function<Object*(ObjectId)> remap) : remap_(std::move(remap)) {}

    template <class T>
    void operator()(const char*, T& field) {
        Visit(field);
    }

  private:
    template <class T>
    void Visit(T& value) {
        if constexpr (IsRef<T>::value) {
            if (!value.IsAssigned()) return;
            if (Object* mapped = remap_(value.id()))
                value = Ref<typename IsRef<T>::Target>(static_cast<typename IsRef<T>::Target*>(mapped));
        } else if constexpr (IsVector<T>::value) {
            for (auto& e : value) Visit(e);
        } else if constexpr (IsMap<T>::value) {
            for (auto& [k, v] : value) Visit(v);
        } else if constexpr (Reflectable<T>) {
            value.Reflect(*this);
        }
    }
    std::function<Object*(ObjectId)> remap_;
};

namespace detail {
std::string JsonTypeName(const Json& j);
bool ParseColor(const Json& j, Color& out);
template <class T>
void AddPendingRef(LoadContext& ctx, const std::string& target, const std::string& path, Ref<T>& field) {
    LoadContext::PendingRef p;
    p.target = target;
    p.jsonPath = path;
    p.wantsGameObject = std::is_same_v<T, GameObject>;
    p.accepts = [](Object* o) { return dynamic_cast<T*>(o) != nullptr; };
    p.assign = [&field](Object* o) { field = Ref<T>(dynamic_cast<T*>(o)); };
    ctx.pendingRefs.push_back(std::move(p));
}
}  // namespace detail

template <class T>
void JsonReader::Read(const Json& j, T& out, const std::string& path) {
    auto typeError = [&](const char* expected) {
        ctx_->Error(path, std::string("expected ") + expected + ", found " + detail::JsonTypeName(j));
    };
    if constexpr (HasFieldCodec<T>) {
        FieldCodec<T>::Read(j, out, *ctx_, path);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean())
            out = j.get<bool>();
        else
            typeError("true or false");
    } else if constexpr (std::is_enum_v<T>) {
        if (j.is_number_integer()) {
            out = static_cast<T>(j.get<int64_t>());
        } else if (j.is_string()) {
            if constexpr (EnumNames<T>::kDefined) {
                for (auto& [value, name] : EnumNames<T>::kTable)
                    if (j.get<std::string>() == name) {
                        out = value;
                        return;
                    }
                ctx_->Error(path, "unknown value \"" + j.get<std::string>() + "\"");
            } else {
                typeError("an integer");
            }
        } else {
            typeError("an integer or a name");
        }
    } else if constexpr (std::is_integral_v<T>) {
        if (j.is_number_integer())
            out = static_cast<T>(j.get<int64_t>());
        else if (j.is_number_float() &&
                 j.get<double>() == static_cast<double>(static_cast<int64_t>(j.get<double>())))
            out = static_cast<T>(j.get<double>());
        else
            typeError("an integer");
    } else if constexpr (std::is_floating_point_v<T>) {
        if (j.is_number())
            out = static_cast<T>(j.get<double>());
        else
            typeError("a number");
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string())
            out = j.get<std::string>();
        else
            typeError("a string");
    } else if constexpr (std::is_same_v<T, Vec2>) {
        if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
            out = {j[0].get<float>(), j[1].get<float>()};
        else
            typeError("[x, y]");
    } else if constexpr (std::is_same_v<T, Vec3>) {
        if (j.is_array() && (j.size() == 2 || j.size() == 3) && j[0].is_number() && j[1].is_number() &&
            (j.size() == 2 || j[2].is_number()))
            out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
        else
            typeError("[x, y, z]");
    } else if constexpr (std::is_same_v<T, Quat>) {
        // Written as Euler angles in degrees: a single number is an angle about z.
        if (j.is_number())
            out = Quat::Euler(0, 0, j.get<float>());
        else if (j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() && j[2].is_number())
            out = Quat::Euler(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
        else
            typeError("an angle or [x, y, z] in degrees");
    } else if constexpr (std::is_same_v<T, Color>) {
        if (!detail::ParseColor(j, out)) typeError("\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
    } else if constexpr (std::is_same_v<T, Rect>) {
        if (j.is_array() && j.size() == 4 && j[0].is_number() && j[1].is_number() && j[2].is_number() &&
            j[3].is_number())
            out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
        else
            typeError("[x, y, width, height]");
    } else if constexpr (IsRef<T>::value) {
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty()))
            out = {};
        else if (j.is_string())
            detail::AddPendingRef(*ctx_, j.get<std::string>(), path, out);
        else
            typeError("a reference path");
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null())
            out.reset();
        else {
            typename IsOptional<T>::Value v{};
            Read(j, v, path);
            out = std::move(v);
        }
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return typeError("an array");
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) Read(j[i], out[i], path + "/" + std::to_string(i));
    } else if constexpr (IsMap<T>::value) {
        using K = typename IsMap<T>::Key;
        if (!j.is_object()) return typeError("an object");
        out.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            K key{};
            if constexpr (std::is_same_v<K, std::string>) {
                key = it.key();
            } else {
                // Integer and enum keys are written as decimal strings; enum names work too.
                Json keyJson = it.key();
                char* end = nullptr;
                long long n = std::strtoll(it.key().c_str(), &end, 10);
                if (!it.key().empty() && end && *end == '\0') keyJson = n;
                Read(keyJson, key, path + "/" + it.key());
            }
            Read(it.value(), out[key], path + "/" + it.key());
        }
    } else if constexpr (Reflectable<T>) {
        if (!j.is_object()) return typeError("an object");
        JsonReader nested(j, *ctx_, path);
        out.Reflect(nested);
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be read from JSON: give it a FieldCodec");
    }
}

template <class T>
OrderedJson JsonWriter::Write(const T& value) {
    if constexpr (HasFieldCodec<T>) {
        OrderedJson j;
        FieldCodec<T>::Write(j, value, *ctx_);
        return j;
    } else if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_floating_point_v<T> ||
                         std::is_same_v<T, std::string>) {
        return OrderedJson(value);
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (EnumNames<T>::kDefined) {
            for (auto& [v, name] : EnumNames<T>::kTable)
                if (v == value) return OrderedJson(name);
        }
        return OrderedJson(static_cast<int64_t>(value));
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return OrderedJson::array({value.x, value.y});
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return OrderedJson::array({value.x, value.y, value.z});
    } else if constexpr (std::is_same_v<T, Quat>) {
        Vec3 e = value.ToEuler();
        return OrderedJson::array({e.x, e.y, e.z});
    } else if constexpr (std::is_same_v<T, Color>) {
        return OrderedJson::array({value.r, value.g, value.b, value.a});
    } else if constexpr (std::is_same_v<T, Rect>) {
        return OrderedJson::array({value.x, value.y, value.width, value.height});
    } else if constexpr (IsRef<T>::value) {
        Json j = ctx_->RefToJson(value.get());
        return OrderedJson::parse(j.dump());
    } else if constexpr (IsOptional<T>::value) {
        return value ? Write(*value) : OrderedJson(nullptr);
    } else if constexpr (IsVector<T>::value) {
        OrderedJson a = OrderedJson::array();
        for (const auto& e : value) a.push_back(Write(e));
        return a;
    } else if constexpr (IsMap<T>::value) {
        OrderedJson o = OrderedJson::object();
        for (const auto& [k, v] : value) {
            std::string key;
            if constexpr (std::is_same_v<typename IsMap<T>::Key, std::string>)
                key = k;
            else if constexpr (std::is_enum_v<typename IsMap<T>::Key>)
                key = std::to_string(static_cast<int64_t>(k));
            else
                key = std::to_string(k);
            o[key] = Write(v);
        }
        return o;
    } else if constexpr (Reflectable<T>) {
        OrderedJson o = OrderedJson::object();
        JsonWriter nested(o, *ctx_);
        const_cast<T&>(value).Reflect(nested);
        return o;
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be written to JSON: give it a FieldCodec");
    }
}

// Reads and writes a plain record (a struct with Reflect) without any scene context.
template <class T>
std::vector<ContentError> ReadRecord(const Json& j, T& out, const std::string& file = "") {
    LoadContext ctx;
    ctx.file = file;
    JsonReader reader(j, ctx);
    out.Reflect(reader);
    return ctx.errors;
}
template <class T>
OrderedJson WriteRecord(const T& value) {
    WriteContext ctx;
    OrderedJson o = OrderedJson::object();
    JsonWriter writer(o, ctx);
    const_cast<T&>(value).Reflect(writer);
    return o;
}

}  // namespace brasslyn
