#pragma once

// A record's compact JSON text written straight into a string, field by field in declared order,
// with no JSON tree in between. The text is the same, byte for byte, as dumping RecordToJson(record)
// (engine/persist/json_record.h): the same field types, enums as their integer value, floats as the
// double nearest their shortest text, non-finite numbers as null, and strings escaped the way the
// JSON library escapes them. Saving appends into a string kept between saves, so a steady save
// allocates nothing for its text.
//
// A string that is not valid UTF-8 stops the writer (AppendRecordText returns false); the caller then
// takes the tree writer's path, which replaces the bad bytes and logs it.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/persist/json_record.h"

namespace brasslyn {

namespace record_text_detail {

// Appends to a string through its own write position: the string is grown in large steps and cut to
// the written length at the end, so each character costs a store rather than a library call.
class TextOut {
  public:
    explicit TextOut(std::string& text) : text_(text), length_(text.size()) {}
    TextOut(const TextOut&) = delete;
    TextOut& operator=(const TextOut&) = delete;
    ~TextOut() { text_.resize(length_); }

    [[gnu::always_inline]] TextOut& operator+=(char c) {
        *Room(1) = c;
        ++length_;
        return *this;
    }
    [[gnu::always_inline]] TextOut& operator+=(std::string_view part) {
        append(part.data(), part.size());
        return *this;
    }
    [[gnu::always_inline]] void append(const char* part, std::size_t size) {
        std::memcpy(Room(size), part, size);
        length_ += size;
    }
    void append(const char* begin, const char* end) { append(begin, static_cast<std::size_t>(end - begin)); }

  private:
    [[gnu::always_inline]] char* Room(std::size_t size) {
        if (text_.size() - length_ < size) Grow(size);
        return text_.data() + length_;
    }
    [[gnu::noinline]] void Grow(std::size_t size) {
        text_.resize(std::max(text_.capacity(), 2 * (length_ + size) + 64));
    }

    std::string& text_;
    std::size_t length_;
};

// Writes `text` quoted and escaped. False unless it is well-formed UTF-8 (no overlong forms, no
// surrogates, nothing past U+10FFFF, no cut-off sequence), which is what the JSON library accepts.
inline bool AppendEscaped(TextOut& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        // Plain ASCII runs are copied in one go.
        std::size_t run = i;
        while (run < size && bytes[run] >= 0x20 && bytes[run] < 0x80 && bytes[run] != '"' &&
               bytes[run] != '\\')
            ++run;
        if (run != i) {
            out.append(text.data() + i, run - i);
            i = run;
            if (i == size) break;
        }
        unsigned char c = bytes[i];
        if (c < 0x80) {
            switch (c) {
                case '"':
                    out += "\\\"";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                case '\b':
                    out += "\\b";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\f':
                    out += "\\f";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                default: {
                    char escaped[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
                    out.append(escaped, sizeof escaped);
                }
            }
            ++i;
            continue;
        }
        std::size_t length;
        unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (size - i < length) return false;
        if (bytes[i + 1] < low || bytes[i + 1] > high) return false;
        for (std::size_t k = 2; k < length; ++k)
            if (bytes[i + k] < 0x80 || bytes[i + k] > 0xBF) return false;
        out.append(text.data() + i, length);
        i += length;
    }
    out += '"';
    return true;
}

template <class I>
void AppendInteger(TextOut& out, I value) {
    char text[24];
    auto written = std::to_chars(text, text + sizeof text, value);
    out.append(text, written.ptr);
}

inline void AppendDouble(TextOut& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // The JSON library's own number formatting, so the text matches its dump exactly.
    char text[64];
    char* end = nlohmann::detail::to_chars(text, text + sizeof text, value);
    out.append(text, end);
}

template <class T>
bool AppendValue(TextOut& out, const T& value);

class Visitor {
  public:
    explicit Visitor(TextOut& out) : out_(out) {}

    template <class T>
    void operator()(std::string_view name, const T& field) {
        if (!ok_) return;
        if (!first_) out_ += ',';
        first_ = false;
        ok_ = AppendEscaped(out_, name) && (out_ += ':', AppendValue(out_, field));
    }

    bool Ok() const { return ok_; }

  private:
    TextOut& out_;
    bool first_ = true;
    bool ok_ = true;
};

template <class T>
bool AppendValue(TextOut& out, const T& value) {
    using namespace json_record_detail;
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return AppendEscaped(out, value);
    } else if constexpr (std::is_enum_v<T>) {
        // Widened as the tree writer stores it, so a char-sized enum is still a number.
        AppendInteger(out, static_cast<std::conditional_t<std::is_signed_v<std::underlying_type_t<T>>,
                                                          std::int64_t, std::uint64_t>>(value));
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        AppendInteger(
            out, static_cast<std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t>>(value));
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        AppendDouble(out, std::isfinite(value) ? ShortestDouble(value) : static_cast<double>(value));
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        AppendDouble(out, static_cast<double>(value));
        return true;
    } else if constexpr (kIsVector<T>) {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ',';
            first = false;
            if (!AppendValue<typename T::value_type>(out, element)) return false;
        }
        out += ']';
        return true;
    } else if constexpr (kIsMap<T>) {
        out += '{';
        bool first = true;
        for (const auto& [key, element] : value) {
            if (!first) out += ',';
            first = false;
            if constexpr (std::is_same_v<typename T::key_type, std::string>) {
                if (!AppendEscaped(out, key)) return false;
            } else {
                // The tree writer's decimal key text, without building a string for it.
                out += '"';
                AppendValue(out, key);
                out += '"';
            }
            out += ':';
            if (!AppendValue(out, element)) return false;
        }
        out += '}';
        return true;
    } else if constexpr (JsonRecord<T>) {
        out += '{';
        Visitor visitor(out);
        // Reflect is one non-const member for reading and writing; the writer only reads the fields.
        const_cast<T&>(value).Reflect(visitor);
        out += '}';
        return visitor.Ok();
    } else {
        static_assert(kUnsupported<T>, "this field type cannot be stored in a record");
    }
}

}  // namespace record_text_detail

// Appends the record's JSON text to `out`. False when a string in it is not valid UTF-8; `out` then
// holds a partial text the caller must discard.
template <JsonRecord T>
bool AppendRecordText(std::string& out, const T& record) {
    record_text_detail::TextOut text(out);
    return record_text_detail::AppendValue(text, record);
}

}  // namespace brasslyn
