#pragma once
// A picture and a sound clip as the content library indexes them, and how a field naming one is
// read and written (by name). Light to include: components that hold sprites or clips need only this.
#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace brasslyn {

// A picture: a region of a baked PNG. Its world size is its pixel size / pixelsPerUnit.
struct Sprite {
    std::string name;  // "art/handguns/Glock/body"
    std::string file;  // absolute path of the PNG
    int width = 0, height = 0;
    Vec2 pivot{0.5f, 0.5f};  // normalised, from the bottom-left
    float pixelsPerUnit = 100.0f;
    Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

struct AudioClip {
    std::string name;  // "sounds/handgun/Glock_shot"
    std::string file;
    int frequency = 48000;
    int channels = 1;
    int64_t samples = 0;
    float length() const { return frequency > 0 ? static_cast<float>(samples) / frequency : 0.0f; }
};

// Sprite and clip fields are written by name.
template <>
struct FieldCodec<const Sprite*> {
    static constexpr bool kDefined = true;
    static void Read(const Json& j, const Sprite*& out, LoadContext& ctx, const std::string& path);
    static void Write(OrderedJson& j, const Sprite* const& value, WriteContext&);
};
template <>
struct FieldCodec<const AudioClip*> {
    static constexpr bool kDefined = true;
    static void Read(const Json& j, const AudioClip*& out, LoadContext& ctx, const std::string& path);
    static void Write(OrderedJson& j, const AudioClip* const& value, WriteContext&);
};

}  // namespace brasslyn
