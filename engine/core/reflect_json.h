#pragma once
// The JSON side of the field visitors: JsonReader loads a Reflect list from a layout, prefab, data
// asset or saved record, JsonWriter writes it in declared order. Only the loaders, the savers and
// the state dumps include this header; components see reflect.h alone.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/reflect.h"

namespace brasslyn {

class JsonReader : public FieldVisitor {
  public:
    JsonReader(const Json& object, LoadContext& ctx, std::string path = "")
        : object_(&object), ctx_(&ctx), path_(std::move(path)) {}

    // Missing fields keep their defaults.
    void Visit(const char* name, void* field, const FieldType& type) override;

    LoadContext& context() const { return *ctx_; }

    template <class T>
    void Read(const Json& j, T& out, const std::string& path) {
        ReadValue(j, &out, TypeOf<T>(), path);
    }
    void ReadValue(const Json& j, void* out, const FieldType& type, const std::string& path);

  private:
    const Json* object_;
    LoadContext* ctx_;
    std::string path_;
};

class JsonWriter : public FieldVisitor {
  public:
    JsonWriter(OrderedJson& object, WriteContext& ctx) : object_(&object), ctx_(&ctx) {}

    void Visit(const char* name, void* field, const FieldType& type) override;

    template <class T>
    OrderedJson Write(const T& value) {
        return WriteValue(&value, TypeOf<T>());
    }
    OrderedJson WriteValue(const void* value, const FieldType& type);

  private:
    OrderedJson* object_;
    WriteContext* ctx_;
};

namespace detail {
std::string JsonTypeName(const Json& j);
bool ParseColor(const Json& j, Color& out);
}  // namespace detail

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
