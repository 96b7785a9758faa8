#pragma once

// Typed records over JSON. A record struct declares its fields once:
//
//     template <class V> void Reflect(V& v) { v("gunType", gunType); v("isLock", isLock); }
//
// JsonWriteVisitor writes them into an object in that order; JsonReadVisitor reads them back, keeping
// the current value of a missing field and ignoring fields it does not know. Supported field types:
// bool, integers, floating point, std::string, enums (as their integer value), std::vector<X>,
// std::map<std::string, X> and std::map<integer or enum, X> (objects with the number as key), and nested
// structs with Reflect. Non-finite floats are written as null and read back as NaN.
//
// Depends on nothing but nlohmann_json.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace brasslyn {

class JsonWriteVisitor;
class JsonReadVisitor;

template <class T>
concept JsonRecord = requires(T& record, JsonWriteVisitor& writer, JsonReadVisitor& reader) {
    record.Reflect(writer);
    record.Reflect(reader);
};

namespace json_record_detail {

template <class T>
inline constexpr bool kIsVector = false;
template <class X, class A>
inline constexpr bool kIsVector<std::vector<X, A>> = true;

template <class T>
inline constexpr bool kIsMap = false;
template <class K, class X, class C, class A>
inline constexpr bool kIsMap<std::map<K, X, C, A>> = true;

template <class T>
inline constexpr bool kUnsupported = false;

template <class K>
std::string KeyToString(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else {
        static_assert(std::is_integral_v<K> && !std::is_same_v<K, bool>, "map keys: string, integer or enum");
        return std::to_string(key);
    }
}

// One JSON pointer token: '~' and '/' are escaped.
inline void AppendPointerToken(std::string& path, std::string_view token) {
    path += '/';
    for (char c : token) {
        if (c == '~') {
            path += "~0";
        } else if (c == '/') {
            path += "~1";
        } else {
            path += c;
        }
    }
}

template <class T>
nlohmann::ordered_json ToJsonValue(const T& value);

template <class T>
bool FromJsonValue(const nlohmann::json& json, T& out, std::string& path, std::string& error);

}  // namespace json_record_detail

class JsonWriteVisitor {
  public:
    explicit JsonWriteVisitor(nlohmann::ordered_json& out) : out_(out) {
        if (!out_.is_object()) out_ = nlohmann::ordered_json::object();
    }

    template <class T>
    void operator()(std::string_view name, const T& field) {
        out_[std::string(name)] = json_record_detail::ToJsonValue(field);
    }

  private:
    nlohmann::ordered_json& out_;
};

class JsonReadVisitor {
  public:
    // `path` is the JSON pointer of `object`, used in error messages ("" for the root).
    explicit JsonReadVisitor(const nlohmann::json& object, std::string path = "")
        : object_(object), path_(std::move(path)) {}

    template <class T>
    void operator()(std::string_view name, T& field) {
        if (!error_.empty()) return;
        auto found = object_.find(name);
        if (found == object_.end()) return;
        std::size_t length = path_.size();
        json_record_detail::AppendPointerToken(path_, name);
        json_record_detail::FromJsonValue(*found, field, path_, error_);
        path_.resize(length);
    }

    bool Ok() const { return error_.empty(); }
    // The first shape error, e.g. "/gunLockDatas/3/isLock: expected boolean, found string".
    const std::string& Error() const { return error_; }

  private:
    const nlohmann::json& object_;
    std::string path_;
    std::string error_;
};

// The record as a JSON object with its fields in declared order.
template <JsonRecord T>
nlohmann::ordered_json RecordToJson(const T& record) {
    return json_record_detail::ToJsonValue(record);
}

// Reads `json` into `record`. On a shape error returns false with the message in `error`; `record` may
// then be partly updated, so read into a copy when that matters.
template <JsonRecord T>
bool RecordFromJson(const nlohmann::json& json, T& record, std::string& error) {
    std::string path;
    error.clear();
    return json_record_detail::FromJsonValue(json, record, path, error);
}

namespace json_record_detail {

// The double nearest to the float's shortest decimal text, so 0.1f is stored as 0.1 rather than
// 0.100000001490116; it still reads back as exactly the same float.
inline double ShortestDouble(float value) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double nearest = 0;
    std::from_chars(text, written.ptr, nearest);
    return static_cast<float>(nearest) == value ? nearest : static_cast<double>(value);
}

template <class T>
nlohmann::ordered_json ToJsonValue(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_integral_v<T>) {
        return value;
    } else if constexpr (std::is_same_v<T, float>) {
        if (!std::isfinite(value)) return nullptr;
        return ShortestDouble(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return nullptr;
        return value;
    } else if constexpr (kIsVector<T>) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& element : value) array.push_back(ToJsonValue<typename T::value_type>(element));
        return array;
    } else if constexpr (kIsMap<T>) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (const auto& [key, element] : value) object[KeyToString(key)] = ToJsonValue(element);
        return object;
    } else if constexpr (JsonRecord<T>) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        JsonWriteVisitor writer(object);
        // Reflect is one non-const member for reading and writing; the writer only reads the fields.
        const_cast<T&>(value).Reflect(writer);
        return object;
    } else {
        static_assert(kUnsupported<T>, "this field type cannot be stored in a record");
    }
}

inline bool Fail(const nlohmann::json& json, const std::string& path, std::string& error,
                 std::string_view expected) {
    error = (path.empty() ? std::string("/") : path) + ": expected " + std::string(expected) + ", found " +
            json.type_name();
    return false;
}

template <class I>
bool ReadInteger(const nlohmann::json& json, I& out, const std::string& path, std::string& error) {
    if (!json.is_number_integer()) return Fail(json, path, error, "integer");
    bool fits;
    if (json.is_number_unsigned()) {
        auto value = json.get<std::uint64_t>();
        fits = std::in_range<I>(value);
        if (fits) out = static_cast<I>(value);
    } else {
        auto value = json.get<std::int64_t>();
        fits = std::in_range<I>(value);
        if (fits) out = static_cast<I>(value);
    }
    if (!fits) error = path + ": integer " + json.dump() + " is out of range";
    return fits;
}

template <class K>
bool ParseKey(const std::string& text, K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        key = text;
        return true;
    } else if constexpr (std::is_enum_v<K>) {
        std::underlying_type_t<K> number{};
        if (!ParseKey(text, number)) return false;
        key = static_cast<K>(number);
        return true;
    } else {
        const char* end = text.data() + text.size();
        auto [stop, ec] = std::from_chars(text.data(), end, key);
        return ec == std::errc() && stop == end;
    }
}

template <class T>
bool FromJsonValue(const nlohmann::json& json, T& out, std::string& path, std::string& error) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return Fail(json, path, error, "boolean");
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return Fail(json, path, error, "string");
        out = json.get<std::string>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        if (!ReadInteger(json, number, path, error)) return false;
        out = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(json, out, path, error);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (json.is_null()) {
            out = std::numeric_limits<T>::quiet_NaN();
            return true;
        }
        if (!json.is_number()) return Fail(json, path, error, "number");
        out = static_cast<T>(json.get<double>());
        return true;
    } else if constexpr (kIsVector<T>) {
        if (!json.is_array()) return Fail(json, path, error, "array");
        T result;
        result.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type element{};
            std::size_t length = path.size();
            path += '/' + std::to_string(i);
            if (!FromJsonValue(json[i], element, path, error)) return false;
            path.resize(length);
            result.push_back(std::move(element));
        }
        out = std::move(result);
        return true;
    } else if constexpr (kIsMap<T>) {
        if (!json.is_object()) return Fail(json, path, error, "object");
        T result;
        for (const auto& [text, element] : json.items()) {
            typename T::key_type key{};
            if (!ParseKey(text, key)) {
                error = (path.empty() ? std::string("/") : path) + ": key '" + text + "' is not an integer";
                return false;
            }
            typename T::mapped_type value{};
            std::size_t length = path.size();
            AppendPointerToken(path, text);
            if (!FromJsonValue(element, value, path, error)) return false;
            path.resize(length);
            result.insert_or_assign(std::move(key), std::move(value));
        }
        out = std::move(result);
        return true;
    } else if constexpr (JsonRecord<T>) {
        if (!json.is_object()) return Fail(json, path, error, "object");
        JsonReadVisitor reader(json, path);
        out.Reflect(reader);
        if (!reader.Ok()) error = reader.Error();
        return reader.Ok();
    } else {
        static_assert(kUnsupported<T>, "this field type cannot be read from a record");
    }
}

}  // namespace json_record_detail

}  // namespace brasslyn
