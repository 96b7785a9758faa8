/*
 * Moves field values between C++ objects and JSON, and redirects references, by walking each field
 * as an address plus its FieldType. A type's Reflect list calls Visit once per field; ReadValue,
 * WriteValue and VisitValue then act on the kind and recurse into elements, while a nested struct
 * runs its own Reflect list. A value of the wrong form is recorded in the LoadContext and reading
 * goes on, so one load can list many problems. References read as paths are only queued in
 * pendingRefs and assigned later, so the fields they belong to must stay at the same address until
 * then.
 */
#include "engine/core/reflect.h"

#include <cmath>
#include <limits>

#include <cstdlib>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/reflect_json.h"

namespace brasslyn {

// Supplies the "found ..." half of the type errors in ReadValue, worded for people who edit the
// content.
std::string detail::JsonTypeName(const Json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "true/false";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a string";
    if (j.is_array()) return "an array";
    return "an object";
}

// Accepts a hex string or an array of numbers. On false, out is untouched and no error is
// recorded; ReadValue reports it.
bool detail::ParseColor(const Json& j, Color& out) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
        // Every digit is checked before conversion because std::stoi throws when it finds no digit
        // and stops quietly at a bad second one, reading "1g" as 1.
        for (size_t i = 1; i < s.size(); ++i)
            if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
        auto byte = [&](size_t at) {
            return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
        };
        // The offsets skip the '#'. "#ff8000" gives 1, 128/255 (about 0.502) and 0, with alpha 1
        // because the string has only 7 characters.
        out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        return true;
    }
    // Array components are used as they are, so values outside 0 to 1 are kept.
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (auto& v : j)
            if (!v.is_number()) return false;
        out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
               j.size() == 4 ? j[3].get<float>() : 1.0f};
        return true;
    }
    return false;
}

// Produces the path forms that PendingRef describes: a plain path for a game object, and
// path#ClassName for a component. Any other object, like no object, becomes null.
Json WriteContext::RefToJson(const Object* target) {
    if (!target) return nullptr;
    if (auto* go = dynamic_cast<const GameObject*>(target)) return go->HierarchyPath();
    if (auto* c = dynamic_cast<const Component*>(target))
        return c->gameObject().HierarchyPath() + "#" + c->Class().name;
    return nullptr;
}

// ---------------------------------------------------------------- integers in any width

namespace {
int64_t LoadInt(const void* p, const FieldType& t) {
    // Each branch widens on its own: a ?: of a signed and an unsigned type would turn -12 unsigned.
    switch (t.size) {
        case 1:
            if (t.isSigned) return *static_cast<const int8_t*>(p);
            return *static_cast<const uint8_t*>(p);
        case 2:
            if (t.isSigned) return *static_cast<const int16_t*>(p);
            return *static_cast<const uint16_t*>(p);
        case 4:
            if (t.isSigned) return *static_cast<const int32_t*>(p);
            return *static_cast<const uint32_t*>(p);
        // An unsigned 64-bit value above the int64_t maximum comes out negative here, with its
        // bits unchanged; LoadUnsigned turns it back.
        default:
            return *static_cast<const int64_t*>(p);
    }
}
uint64_t LoadUnsigned(const void* p, const FieldType& t) {
    // The conversion is modulo 2^64, so a stored 18446744073709551615 passes through LoadInt as -1
    // and is restored here. Use it for unsigned fields only, as a signed -1 would become that same
    // large number.
    return static_cast<uint64_t>(LoadInt(p, t));
}
// As static_cast<T>(value) would store it.
void StoreInt(void* p, const FieldType& t, int64_t value) {
    // Writing through the unsigned type of the same width stores the right bits for signed fields
    // too: -12 in one byte is stored as 0xF4, which reads back as -12 through int8_t.
    switch (t.size) {
        case 1:
            *static_cast<uint8_t*>(p) = static_cast<uint8_t>(value);
            break;
        case 2:
            *static_cast<uint16_t*>(p) = static_cast<uint16_t>(value);
            break;
        case 4:
            *static_cast<uint32_t*>(p) = static_cast<uint32_t>(value);
            break;
        default:
            *static_cast<uint64_t*>(p) = static_cast<uint64_t>(value);
            break;
    }
}
// Converting a double that the target type cannot hold is undefined behaviour, so the caller must
// check the range first. Signedness matters here, unlike in StoreInt: an unsigned 64-bit value can
// be too large to go through int64_t.
void StoreIntFromDouble(void* p, const FieldType& t, double value) {
    // static_cast<T>(double) for the field's own integer type.
    switch (t.size) {
        case 1:
            if (t.isSigned)
                *static_cast<int8_t*>(p) = static_cast<int8_t>(value);
            else
                *static_cast<uint8_t*>(p) = static_cast<uint8_t>(value);
            break;
        case 2:
            if (t.isSigned)
                *static_cast<int16_t*>(p) = static_cast<int16_t>(value);
            else
                *static_cast<uint16_t*>(p) = static_cast<uint16_t>(value);
            break;
        case 4:
            if (t.isSigned)
                *static_cast<int32_t*>(p) = static_cast<int32_t>(value);
            else
                *static_cast<uint32_t*>(p) = static_cast<uint32_t>(value);
            break;
        default:
            if (t.isSigned)
                *static_cast<int64_t*>(p) = static_cast<int64_t>(value);
            else
                *static_cast<uint64_t*>(p) = static_cast<uint64_t>(value);
            break;
    }
}
}  // namespace

// ---------------------------------------------------------------- reading

void JsonReader::Visit(const char* name, void* field, const FieldType& type) {
    // Nothing is reported here; for nested structs, ReadValue has already recorded the error
    // before it makes a reader.
    if (!object_->is_object()) return;
    auto it = object_->find(name);
    if (it == object_->end()) return;  // missing fields keep their defaults
    ReadValue(*it, field, type, path_ + "/" + name);
}

// Reads one value of any kind into out. Nothing is returned: a mismatch is recorded under path and
// the function goes back to its caller, so sibling fields and elements are still read.
void JsonReader::ReadValue(const Json& j, void* out, const FieldType& type, const std::string& path) {
    auto typeError = [&](const char* expected) {
        ctx_->Error(path, std::string("expected ") + expected + ", found " + detail::JsonTypeName(j));
    };
    switch (type.kind) {
        case FieldKind::Codec:
            // The codec checks its own input and reports through the context. MakeFieldType tests
            // for a codec first, so it also wins for a type that has a Reflect list.
            type.codecRead(j, out, *ctx_, path);
            return;
        case FieldKind::Bool:
            if (j.is_boolean())
                *static_cast<bool*>(out) = j.get<bool>();
            else
                typeError("true or false");
            return;
        case FieldKind::Enum:
            // Numbers are taken even when the enum has a name table, and need not appear in it.
            // WriteValue relies on this, as it writes unnamed values as numbers.
            if (j.is_number_integer()) {
                StoreInt(out, type, j.get<int64_t>());
            } else if (j.is_string()) {
                if (type.names) {
                    for (size_t i = 0; i < type.nameCount; ++i)
                        if (j.get<std::string>() == type.names[i].name) {
                            StoreInt(out, type, type.names[i].value);
                            return;
                        }
                    ctx_->Error(path, "unknown value \"" + j.get<std::string>() + "\"");
                } else {
                    typeError("an integer");
                }
            } else {
                typeError("an integer or a name");
            }
            return;
        case FieldKind::Int: {
            // Whole numbers only, and only those the field can hold: nothing wraps round.
            const int bits = type.size * 8;
            // 64-bit limits come from numeric_limits, because shifting a 64-bit one by 64 is
            // undefined.
            const bool full = bits >= 64;
            // The lower limit is signed and the upper one unsigned, since no single 64-bit type
            // holds both. One byte gives -128 to 127 when signed and 0 to 255 when not.
            const int64_t min = !type.isSigned ? 0
                                : full         ? std::numeric_limits<int64_t>::min()
                                               : -(int64_t{1} << (bits - 1));
            const uint64_t max =
                full ? (type.isSigned ? uint64_t(std::numeric_limits<int64_t>::max())
                                      : std::numeric_limits<uint64_t>::max())
                     : (type.isSigned ? (uint64_t{1} << (bits - 1)) - 1 : (uint64_t{1} << bits) - 1);
            auto outOfRange = [&] {
                ctx_->Error(path, "expected an integer from " + std::to_string(min) + " to " +
                                      std::to_string(max) + ", found " + j.dump());
            };
            // Must come before the is_number_integer test, which is also true for unsigned
            // numbers: a value above the int64_t maximum would otherwise be fetched as a negative
            // one.
            if (j.is_number_unsigned()) {
                uint64_t v = j.get<uint64_t>();
                if (v <= max)
                    StoreInt(out, type, static_cast<int64_t>(v));
                else
                    outOfRange();
            } else if (j.is_number_integer()) {
                int64_t v = j.get<int64_t>();
                // A negative v passes on the first test alone. Cast to uint64_t it would become
                // huge and fail against max.
                if (v >= min && (v < 0 || static_cast<uint64_t>(v) <= max))
                    StoreInt(out, type, v);
                else
                    outOfRange();
            } else if (j.is_number_float() && std::trunc(j.get<double>()) == j.get<double>()) {
                // A whole number written with a fraction or exponent, such as 3.0 or 1e2, is
                // accepted; 3.5 fails the truncation test and gets the type error.
                double v = j.get<double>();
                // A power of two is exact in a double, while the 64-bit maximum would round up to
                // the next one. Hence the strict comparison with limit: for a signed byte it is
                // 128, so 127.0 passes and 128.0 does not.
                const double limit =
                    std::ldexp(1.0, type.isSigned ? bits - 1 : bits);  // the first value past max
                if (v >= (type.isSigned ? -limit : 0.0) && v < limit)
                    StoreIntFromDouble(out, type, v);
                else
                    outOfRange();
            } else {
                typeError("an integer");
            }
            return;
        }
        case FieldKind::Float:
            if (!j.is_number()) return typeError("a number");
            // Refuses a number such as 1e39 for a four-byte field before the cast below, which is
            // undefined for values beyond the float range.
            if (!std::isfinite(j.get<double>()) ||
                (type.size == 4 &&
                 std::abs(j.get<double>()) > static_cast<double>(std::numeric_limits<float>::max())))
                return ctx_->Error(path, "expected a number within the field's range, found " + j.dump());
            if (type.size == 4)
                *static_cast<float*>(out) = static_cast<float>(j.get<double>());
            else
                *static_cast<double*>(out) = j.get<double>();
            return;
        case FieldKind::String:
            if (j.is_string())
                *static_cast<std::string*>(out) = j.get<std::string>();
            else
                typeError("a string");
            return;
        case FieldKind::Vec2:
            // The element types are tested before get, which throws on a value that is not a
            // number. The other array kinds do the same.
            if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
                *static_cast<Vec2*>(out) = {j[0].get<float>(), j[1].get<float>()};
            else
                typeError("[x, y]");
            return;
        case FieldKind::Vec3:
            // The third number may be left out: [3, 4] reads as (3, 4, 0).
            if (j.is_array() && (j.size() == 2 || j.size() == 3) && j[0].is_number() && j[1].is_number() &&
                (j.size() == 2 || j[2].is_number()))
                *static_cast<Vec3*>(out) = {j[0].get<float>(), j[1].get<float>(),
                                            j.size() == 3 ? j[2].get<float>() : 0.0f};
            else
                typeError("[x, y, z]");
            return;
        // An array needs all three angles, listed as x, y, z whatever order Euler applies them in.
        // 90 and [0, 0, 90] give the same rotation.
        case FieldKind::Quat:
            // Written as Euler angles in degrees: a single number is an angle about z.
            if (j.is_number())
                *static_cast<Quat*>(out) = Quat::Euler(0, 0, j.get<float>());
            else if (j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() &&
                     j[2].is_number())
                *static_cast<Quat*>(out) =
                    Quat::Euler(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
            else
                typeError("an angle or [x, y, z] in degrees");
            return;
        case FieldKind::Color:
            if (!detail::ParseColor(j, *static_cast<Color*>(out)))
                typeError("\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
            return;
        case FieldKind::Rect:
            if (j.is_array() && j.size() == 4 && j[0].is_number() && j[1].is_number() && j[2].is_number() &&
                j[3].is_number())
                *static_cast<Rect*>(out) = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
                                            j[3].get<float>()};
            else
                typeError("[x, y, width, height]");
            return;
        case FieldKind::Ref:
            // Null and the empty string both clear the reference at once, unlike a missing field,
            // which keeps its default.
            if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
                type.refSet(out, nullptr);
            } else if (j.is_string()) {
                // The target may not exist yet, so the path is queued with what the resolver needs
                // to find it, check its class and report a failure. Until then the field keeps its
                // present value.
                LoadContext::PendingRef p;
                p.target = j.get<std::string>();
                p.jsonPath = path;
                p.wantsGameObject = type.refWantsGameObject;
                p.accepts = type.refAccepts;
                // Holds the raw address of the field, so its owner must not be moved, resized or
                // destroyed before the reference is assigned. The setter is copied as a function
                // pointer.
                p.assign = [set = type.refSet, out](Object* o) { set(out, o); };
                ctx_->pendingRefs.push_back(std::move(p));
            } else {
                typeError("a reference path");
            }
            return;
        case FieldKind::Optional:
            // Null empties the optional. Any other value is read under the same path, because an
            // optional adds no level to the JSON.
            if (j.is_null())
                type.optReset(out);
            else {
                // Read into a fresh value, so a failed read leaves a default one, as before.
                void* v = type.optEmplace(out);
                ReadValue(j, v, type.element(), path);
            }
            return;
        case FieldKind::Vector:
            if (!j.is_array()) return typeError("an array");
            // The vector gets its final length before any element is read. Growing it during the
            // loop would move elements and break addresses already held by pending references.
            // Elements that fail to read stay at their defaults.
            type.vecClearResize(out, j.size());
            for (size_t i = 0; i < j.size(); ++i)
                ReadValue(j[i], type.vecAt(out, i), type.element(), path + "/" + std::to_string(i));
            return;
        case FieldKind::Map: {
            if (!j.is_object()) return typeError("an object");
            // The JSON replaces the whole map and is not merged into it. A value that is not an
            // object returns above, leaving the old entries in place.
            type.mapClear(out);
            const FieldType& keyType = type.key();
            for (auto it = j.begin(); it != j.end(); ++it) {
                void* value;
                // String keys are used as written, so "12" stays text in a map keyed by strings.
                if (keyType.kind == FieldKind::String) {
                    std::string key = it.key();
                    value = type.mapAt(out, &key);
                } else {
                    // Integer and enum keys are written as decimal strings; enum names work too.
                    Json keyJson = it.key();
                    char* end = nullptr;
                    long long n = std::strtoll(it.key().c_str(), &end, 10);
                    // Only a key that is a number to its last character is converted: "12" becomes
                    // 12, while "12a" stays a string and is tried as an enum name by ReadValue.
                    if (!it.key().empty() && end && *end == '\0') keyJson = n;
                    // Raw storage, sized and aligned for the widest integer or enum key. ReadValue
                    // fills it according to keyType, and mapAt reads it back as the map's own key
                    // type.
                    alignas(8) unsigned char key[8] = {};
                    ReadValue(keyJson, key, keyType, path + "/" + it.key());
                    value = type.mapAt(out, key);
                }
                // mapAt has already made the entry, so a value that fails to read leaves a default
                // one under its key.
                ReadValue(it.value(), value, type.element(), path + "/" + it.key());
            }
            return;
        }
        case FieldKind::Struct: {
            if (!j.is_object()) return typeError("an object");
            // The nested reader shares this context and extends this path, so errors and pending
            // references from inner fields end up in the same lists with their full location.
            JsonReader nested(j, *ctx_, path);
            type.reflect(out, nested);
            return;
        }
    }
}

// ---------------------------------------------------------------- writing

void JsonWriter::Visit(const char* name, void* field, const FieldType& type) {
    (*object_)[name] = WriteValue(field, type);
}

// The counterpart of ReadValue: each form written here has to be one that ReadValue accepts, or
// saved data would not load again.
OrderedJson JsonWriter::WriteValue(const void* value, const FieldType& type) {
    switch (type.kind) {
        case FieldKind::Codec: {
            OrderedJson j;
            type.codecWrite(j, value, *ctx_);
            return j;
        }
        case FieldKind::Bool:
            return OrderedJson(*static_cast<const bool*>(value));
        case FieldKind::Int:
            // The sign decides the JSON number type, so a large unsigned value is written as a
            // positive number.
            if (type.isSigned) return OrderedJson(LoadInt(value, type));
            return OrderedJson(LoadUnsigned(value, type));
        case FieldKind::Float:
            // A float widens to double without loss, so casting it back on reading gives the same
            // finite value.
            if (type.size == 4) return OrderedJson(*static_cast<const float*>(value));
            return OrderedJson(*static_cast<const double*>(value));
        case FieldKind::String:
            return OrderedJson(*static_cast<const std::string*>(value));
        case FieldKind::Enum: {
            int64_t v = LoadInt(value, type);
            // The first entry with this value supplies the name, so when two names share a value
            // the earlier one is written. With no match, or no table, the number is written.
            for (size_t i = 0; i < type.nameCount; ++i)
                if (type.names[i].value == v) return OrderedJson(type.names[i].name);
            return OrderedJson(v);
        }
        case FieldKind::Vec2: {
            const Vec2& v = *static_cast<const Vec2*>(value);
            return OrderedJson::array({v.x, v.y});
        }
        case FieldKind::Vec3: {
            const Vec3& v = *static_cast<const Vec3*>(value);
            return OrderedJson::array({v.x, v.y, v.z});
        }
        case FieldKind::Quat: {
            // ReadValue rebuilds the rotation with Quat::Euler, so ToEuler has to use the same
            // axis order.
            Vec3 e = static_cast<const Quat*>(value)->ToEuler();
            return OrderedJson::array({e.x, e.y, e.z});
        }
        case FieldKind::Color: {
            const Color& c = *static_cast<const Color*>(value);
            // Written as numbers and not as hex text, which would round components to steps of
            // 1/255 and could not hold values outside 0 to 1.
            return OrderedJson::array({c.r, c.g, c.b, c.a});
        }
        case FieldKind::Rect: {
            const Rect& r = *static_cast<const Rect*>(value);
            return OrderedJson::array({r.x, r.y, r.width, r.height});
        }
        case FieldKind::Ref: {
            Json j = ctx_->RefToJson(type.refGet(value));
            // Json and OrderedJson are different types, so the value goes from one to the other
            // through its text.
            return OrderedJson::parse(j.dump());
        }
        case FieldKind::Optional:
            return type.optHas(value) ? WriteValue(type.optGet(value), type.element()) : OrderedJson(nullptr);
        case FieldKind::Vector: {
            OrderedJson a = OrderedJson::array();
            // vecAt takes a non-const pointer because reading also uses it; the elements are not
            // changed here.
            void* v = const_cast<void*>(value);
            for (size_t i = 0, n = type.vecSize(value); i < n; ++i)
                a.push_back(WriteValue(type.vecAt(v, i), type.element()));
            return a;
        }
        case FieldKind::Map: {
            // mapForEach takes a plain function pointer, so the lambda below cannot capture
            // anything. What it needs travels in this struct through the ctx pointer.
            struct Walk {
                JsonWriter* writer;
                const FieldType* keyType;
                const FieldType* valueType;
                OrderedJson o = OrderedJson::object();
            } walk{this, &type.key(), &type.element()};
            type.mapForEach(value, &walk, [](void* ctx, const void* k, const void* v) {
                auto& w = *static_cast<Walk*>(ctx);
                std::string key;
                if (w.keyType->kind == FieldKind::String)
                    key = *static_cast<const std::string*>(k);
                else if (w.keyType->kind == FieldKind::Enum || w.keyType->isSigned)
                    key = std::to_string(LoadInt(k, *w.keyType));
                else
                    key = std::to_string(LoadUnsigned(k, *w.keyType));
                // Entries are added in the map's sorted order, and OrderedJson keeps it, so equal
                // maps list their keys alike.
                w.o[key] = w.writer->WriteValue(v, *w.valueType);
            });
            // A member of a local is not moved automatically on return; without the move the whole
            // object would be copied.
            return std::move(walk.o);
        }
        case FieldKind::Struct: {
            OrderedJson o = OrderedJson::object();
            JsonWriter nested(o, *ctx_);
            // reflect takes a mutable object because readers share it. The cast is sound as long
            // as the Reflect list only names fields, since JsonWriter just reads them.
            type.reflect(const_cast<void*>(value), nested);
            return o;
        }
    }
    return OrderedJson(nullptr);
}

// ---------------------------------------------------------------- remapping references

void RefVisitor::Visit(const char*, void* field, const FieldType& type) {
    VisitValue(field, type);
}

// Descends through containers and nested structs until it reaches references, changing them in
// place. Plain values such as numbers and strings have no reflect function and are left as they
// are.
void RefVisitor::VisitValue(void* value, const FieldType& type) {
    if (type.kind == FieldKind::Ref) {
        // Tests whether an id was ever set and not whether the target is alive, so a reference to
        // a destroyed object is still offered to remap_.
        if (!type.refAssigned(value)) return;
        // A null result means there is no replacement, and the reference keeps its old target. A
        // mapped object of the wrong class clears it, since refSet casts dynamically.
        if (Object* mapped = remap_(type.refId(value))) type.refSet(value, mapped);
    } else if (type.kind == FieldKind::Vector) {
        for (size_t i = 0, n = type.vecSize(value); i < n; ++i)
            VisitValue(type.vecAt(value, i), type.element());
    } else if (type.kind == FieldKind::Map) {
        struct Walk {
            RefVisitor* visitor;
            const FieldType* valueType;
        } walk{this, &type.element()};
        type.mapForEach(value, &walk, [](void* ctx, const void*, const void* v) {
            auto& w = *static_cast<Walk*>(ctx);
            // mapForEach hands out const pointers, but the map belongs to the object being
            // remapped, so its values may be changed. Keys are left alone, as changing them would
            // break the map's order.
            w.visitor->VisitValue(const_cast<void*>(v), *w.valueType);
        });
    } else if (type.reflect) {
        // Also reached by codec types that have a Reflect list, so references inside them are
        // remapped too.
        type.reflect(value, *this);
    }
}

}  // namespace brasslyn
