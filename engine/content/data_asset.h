#pragma once
// An authored data asset (a catalogue, a palette, a table): a class with Reflect fields, loaded
// from data/NAME.json ({"class": "GunAsset", "fields": {...}}). Each world holds its own copies,
// so what one run changes in an asset never reaches another.
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/reflect.h"

namespace brasslyn {

class DataAsset {
  public:
    virtual ~DataAsset() = default;
    static const ClassInfo& StaticClass();
    virtual const ClassInfo& Class() const { return StaticClass(); }
    virtual void ReadFields(JsonReader&) {}
    virtual void WriteFields(JsonWriter&) {}
    virtual void VisitRefs(RefVisitor&) {}
    // Runs once after the fields are read.
    virtual void OnLoaded() {}

    std::string name;
};

// A field that names another data asset: "audio/AudioAsset".
template <class T>
struct AssetRef {
    T* asset = nullptr;
    T* get() const { return asset; }
    T* operator->() const { return asset; }
    explicit operator bool() const { return asset != nullptr; }
};

namespace detail {
DataAsset* FindAssetForField(LoadContext& ctx, const std::string& name);
}

template <class T>
struct FieldCodec<AssetRef<T>> {
    static constexpr bool kDefined = true;
    static void Read(const Json& j, AssetRef<T>& out, LoadContext& ctx, const std::string& path) {
        out.asset = nullptr;
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return;
        if (!j.is_string()) return ctx.Error(path, "expected a data asset name");
        DataAsset* a = detail::FindAssetForField(ctx, j.get<std::string>());
        out.asset = dynamic_cast<T*>(a);
        if (!a)
            ctx.Error(path, "no such data asset: " + j.get<std::string>());
        else if (!out.asset)
            ctx.Error(path, "data asset " + j.get<std::string>() + " is a " + a->Class().name);
    }
    static void Write(OrderedJson& j, const AssetRef<T>& value, WriteContext&) {
        j = value.asset ? OrderedJson(value.asset->name) : OrderedJson(nullptr);
    }
};

}  // namespace brasslyn
