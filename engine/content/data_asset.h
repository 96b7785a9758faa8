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
    // The class's Reflect list, base classes first (BRASSLYN_CLASS writes it).
    virtual void VisitFields(FieldVisitor&) {}
    void ReadFields(JsonReader& r);
    void WriteFields(JsonWriter& w);
    void VisitRefs(RefVisitor& v);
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
// The asset a data-asset field names (nullptr for none, with the error reported); name gets the
// name it was written with.
DataAsset* ReadAssetField(const Json& j, LoadContext& ctx, const std::string& path, std::string& name);
void WriteAssetField(OrderedJson& j, const DataAsset* asset);
}  // namespace detail

template <class T>
struct FieldCodec<AssetRef<T>> {
    static constexpr bool kDefined = true;
    static void Read(const Json& j, AssetRef<T>& out, LoadContext& ctx, const std::string& path) {
        std::string name;
        DataAsset* a = detail::ReadAssetField(j, ctx, path, name);
        out.asset = dynamic_cast<T*>(a);
        if (a && !out.asset) ctx.Error(path, "data asset " + name + " is a " + a->Class().name);
    }
    static void Write(OrderedJson& j, const AssetRef<T>& value, WriteContext&) {
        detail::WriteAssetField(j, value.asset);
    }
};

}  // namespace brasslyn
