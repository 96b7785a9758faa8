/*
 * Walks the active and kept scenes, sorts what can be drawn and draws it through the main camera.
 * Collect fills items_, filters_ and camera_, which Draw resets at its start. DrawFilters reuses
 * the raw pointers in filters_, so it must follow Draw, and those filters must stay alive in
 * between.
 */
#include "engine/render/world_renderer.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/render/image_filter.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_device.h"
#include "engine/render/screen_mapping.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"

namespace brasslyn {

namespace {

void DrawSprite(const SpriteRenderer& r, RenderDevice& device, const ScreenMapping& toScreen) {
    // Collect queues a renderer only when its sprite is set, so this is not null.
    const Sprite& s = *r.sprite;
    Vec2 size = s.worldSize();
    // The pivot is a fraction of the size and lands on the object's origin: pivot (0.5, 0.5) on a
    // 2x1 sprite spans -1..1 by -0.5..0.5.
    float x0 = -s.pivot.x * size.x, y0 = -s.pivot.y * size.y;
    float x1 = x0 + size.x, y1 = y0 + size.y;
    const Vec2 corners[4] = {toScreen.Apply({x0, y0}), toScreen.Apply({x1, y0}), toScreen.Apply({x1, y1}),
                             toScreen.Apply({x0, y1})};
    // Flipping swaps texture coordinates only, so the corners and the pivot stay where they are.
    float u0 = r.flipX ? 1.0f : 0.0f, v0 = r.flipY ? 1.0f : 0.0f;
    DrawQuad(device, device.LoadTexture(s.file), corners, r.FinalColor(), u0, v0, 1 - u0, 1 - v0);
}

}  // namespace

void WorldRenderer::Collect(GameObject& object) {
    // An inactive object hides its whole subtree, while a disabled component below skips only
    // itself. A disabled canvas therefore does not stop the walk, and its children are collected
    // as world objects.
    if (!object.activeSelf()) return;
    for (auto& c : object.components()) {
        if (!c->enabled()) continue;
        Component* comp = c.get();
        if (auto* canvas = dynamic_cast<Canvas*>(comp)) {
            (void)canvas;
            return;  // the UI draws this subtree
        }
        if (auto* sr = dynamic_cast<SpriteRenderer*>(comp)) {
            // counter_ grows as the walk goes, parents before children, and so records hierarchy
            // order for the sort.
            if (sr->sprite) items_.push_back({sr->sortingOrder, counter_++, comp});
        } else if (auto* pe = dynamic_cast<ParticleEmitter*>(comp)) {
            if (pe->aliveCount() > 0) items_.push_back({pe->sortingOrder, counter_++, comp});
        } else if (auto* cam = dynamic_cast<Camera*>(comp)) {
            // The first enabled camera found on a tagged object wins; the active scene is walked
            // before the kept one.
            if (!camera_ && object.CompareTag("MainCamera")) camera_ = cam;
        } else if (auto* f = dynamic_cast<ImageFilter*>(comp)) {
            filters_.push_back(f);
        }
    }
    for (Transform* child : object.transform().children()) Collect(child->gameObject());
}

void WorldRenderer::Draw(World& world, RenderDevice& device) {
    items_.clear();
    filters_.clear();
    camera_ = nullptr;
    counter_ = 0;
    for (Scene* scene : {&world.activeScene(), &world.keptScene()})
        for (GameObject* root : scene->roots)
            if (root) Collect(*root);
    // std::sort does not keep equal items in order, so the unique hierarchyIndex settles ties and
    // overlapping sprites do not swap between frames.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder
                                                : a.hierarchyIndex < b.hierarchyIndex;
    });

    Vec2 screen{static_cast<float>(device.width()), static_cast<float>(device.height())};
    // This is half the visible height in world units. Without a camera it is 5, so a 720-pixel
    // screen shows 10 units at 72 pixels each. The height check guards the aspect division.
    float orthoSize = camera_ && screen.y > 0 ? camera_->EffectiveHalfHeight(screen.x / screen.y) : 5.0f;
    Vec2 cameraAt = camera_ ? camera_->transform().position().xy() : Vec2{};
    float ppu = screen.y / (2.0f * orthoSize);
    device.BeginFrame(camera_ ? camera_->backgroundColor : Color{0.09f, 0.10f, 0.12f, 1});
    for (const Item& item : items_) {
        ScreenMapping toScreen =
            ScreenMapping::FromWorld(item.component->transform().LocalToWorld(), cameraAt, ppu, screen);
        if (auto* sr = dynamic_cast<SpriteRenderer*>(item.component))
            DrawSprite(*sr, device, toScreen);
        else if (auto* pe = dynamic_cast<ParticleEmitter*>(item.component))
            pe->Draw(device, toScreen);
    }
}

void WorldRenderer::DrawFilters(World& world, RenderDevice& device) {
    float seconds = world.time().time();
    // Filters draw in the order the walk found them, each over the one before.
    for (ImageFilter* f : filters_)
        if (f->allowShow()) f->Draw(device, seconds);
}

}  // namespace brasslyn
