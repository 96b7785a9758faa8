/*
 * Draws rain, fog and snow over the whole screen as batches of coloured quads. Each drop, puff or
 * flake gets its place from its index and the time alone, so the same seconds, settings and screen
 * size give the same picture. Intensity, held between 0 and 1, sets the number of drops and flakes
 * but the opacity of the fog. The base filter switches itself off in Awake where image effects are
 * not supported, and Show respects that.
 */
#include "engine/render/image_filter.h"

#include <cmath>

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/render/render_context.h"

namespace brasslyn {

BRASSLYN_REGISTER(ImageFilter)
BRASSLYN_REGISTER(RainFilter)
BRASSLYN_REGISTER(FogFilter)
BRASSLYN_REGISTER(SnowFilter)

namespace {

// A fixed pseudo-random value in [0, 1) per drop and channel, so the weather looks the same on
// every run and needs no stored state.
float Hash01(int i, int channel) {
    // Unsigned arithmetic, so the large products wrap around instead of overflowing.
    uint32_t h = static_cast<uint32_t>(i) * 747796405u + static_cast<uint32_t>(channel) * 2891336453u;
    h = ((h >> ((h >> 28) + 4)) ^ h) * 277803737u;
    h = (h >> 22) ^ h;
    // Keeps 24 bits, which a float holds exactly, so the result cannot round up to 1.
    return static_cast<float>(h & 0xFFFFFF) / 16777216.0f;
}

float Wrap(float v, float range) {
    // fmod keeps the sign of v, so negative values are lifted by one range: -3 in a range of 10
    // gives 7. The range must not be zero.
    float r = std::fmod(v, range);
    return r < 0 ? r + range : r;
}

}  // namespace

void ImageFilter::Awake() {
    allowShow_ = RenderContext::Of(world()).SupportsImageEffects();
    if (!allowShow_) SetEnabled(false);
}

void ImageFilter::Show(bool isShow) {
    SetEnabled(allowShow_ && isShow);
}

void RainFilter::Draw(RenderDevice& device, float seconds) {
    float w = static_cast<float>(device.width()), h = static_cast<float>(device.height());
    float tilt = std::tan(slant * kDegToRad);
    // Lower intensity drops the highest indices and leaves the other streaks where they were: 200
    // drops at 0.25 draw the first 50.
    int count = static_cast<int>(drops * Clamp01(intensity));
    batch_.Clear();
    for (int i = 0; i < count; ++i) {
        float length = h * (0.04f + 0.05f * Hash01(i, 0));
        float fall = h * (1.2f + 0.8f * Hash01(i, 1)) * speed;
        // y grows upwards, so falling subtracts; at speed 1 a drop covers 1.2 to 2 screen heights
        // a second.
        float y = Wrap(Hash01(i, 2) * (h + length) - seconds * fall, h + length) - length * 0.5f;
        // The sideways shift follows from y rather than from time, which keeps a drop moving along
        // its own streak: at a slant of 45 degrees, 100 pixels down is also 100 to the left.
        float x = Wrap(Hash01(i, 3) * (w + h * tilt) + (y - h) * tilt, w + h * tilt) - h * tilt * 0.5f;
        float half = 0.5f + Hash01(i, 4);
        Vec2 dir{-tilt * length, -length};  // the streak trails up the way it came from
        Vec2 c[4] = {
            {x - half, y}, {x + half, y}, {x + half - dir.x, y - dir.y}, {x - half - dir.x, y - dir.y}};
        Color col = color;
        col.a *= 0.25f + 0.35f * Hash01(i, 5);
        batch_.Add(c, col);
    }
    batch_.Draw(device, 0);
    // A cool dim over the scene: rain darkens the light.
    batch_.Clear();
    batch_.AddRect({0, 0, w, h}, {0.2f, 0.24f, 0.3f, 0.18f * Clamp01(intensity)});
    batch_.Draw(device, 0);
}

void FogFilter::Draw(RenderDevice& device, float seconds) {
    float w = static_cast<float>(device.width()), h = static_cast<float>(device.height());
    float k = Clamp01(intensity);
    batch_.Clear();
    batch_.AddRect({0, 0, w, h}, {color.r * 0.8f, color.g * 0.8f, color.b * 0.82f, 0.28f * k});
    // The even veil goes out by itself first, because the puffs over it use another texture.
    batch_.Draw(device, 0);
    batch_.Clear();
    for (int i = 0; i < 14; ++i) {
        float size = h * (0.5f + 0.6f * Hash01(i, 0));
        float drift = w * (0.02f + 0.03f * Hash01(i, 1)) * speed;
        // The centre runs from half a puff left of the screen to half a puff right of it, so the
        // jump back happens out of sight.
        float x = Wrap(Hash01(i, 2) * (w + size) + seconds * drift, w + size) - size * 0.5f;
        float y = h * Hash01(i, 3) + std::sin(seconds * 0.3f * speed + i) * h * 0.03f;
        Color col = color;
        col.a *= (0.18f + 0.2f * Hash01(i, 4)) * k;
        batch_.AddRect({x - size * 0.5f, y - size * 0.35f, size, size * 0.7f}, col);
    }
    batch_.Draw(device, device.SoftSpotTexture());
}

void SnowFilter::Draw(RenderDevice& device, float seconds) {
    float w = static_cast<float>(device.width()), h = static_cast<float>(device.height());
    int count = static_cast<int>(flakes * Clamp01(intensity));
    batch_.Clear();
    for (int i = 0; i < count; ++i) {
        float size = h * (0.006f + 0.014f * Hash01(i, 0));
        float fall = h * (0.08f + 0.12f * Hash01(i, 1)) * speed;
        // The extra two sizes let a flake leave fully at the bottom before it returns above the
        // top.
        float y = Wrap(Hash01(i, 2) * (h + size * 2) - seconds * fall, h + size * 2) - size;
        // The index shifts the phase so that the flakes do not sway in step.
        float sway = std::sin(seconds * (0.6f + Hash01(i, 3)) + i * 1.7f) * h * 0.02f;
        float x = Wrap(Hash01(i, 4) * w + sway, w);
        Color col = color;
        col.a *= 0.6f + 0.4f * Hash01(i, 5);
        batch_.AddRect({x - size, y - size, size * 2, size * 2}, col);
    }
    batch_.Draw(device, device.SoftSpotTexture());
}

}  // namespace brasslyn
