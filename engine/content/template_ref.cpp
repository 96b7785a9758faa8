/*
 * Reads, resolves and writes fields that may point into a prefab template. Reading either keeps a
 * prefab: path as a target or queues the reference in the load context's pending list. A kept
 * target is resolved later through that same pending-reference path, using a temporary context
 * with a single entry.
 */
#include "engine/content/template_ref.h"

#include "engine/core/log.h"
#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/scene/layout.h"

namespace brasslyn {

std::shared_ptr<const detail::TemplateTarget> detail::ReadTemplateTarget(
    const Json& j, LoadContext& ctx, const std::string& path, bool wantsGameObject, bool (*accepts)(Object*),
    std::function<void(Object*)> assign) {
    // Null and an empty string both mean unassigned: no error is reported and assign is not
    // called.
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return nullptr;
    if (!j.is_string()) {
        ctx.Error(path, "expected a reference path, found " + JsonTypeName(j));
        return nullptr;
    }
    std::string target = j.get<std::string>();
    // A kept target stores this world for later, so with no world even a prefab: path joins the
    // pending references.
    World* world = ctx.world ? ctx.world : World::Current();
    // Kept for later only when it points into a template; anything else, and everything in a
    // checking load, resolves with the file's other references.
    if (target.rfind("prefab:", 0) == 0 && !ctx.resolveTemplatesNow && world)
        return std::make_shared<const TemplateTarget>(TemplateTarget{target, ctx.file, path, world});
    LoadContext::PendingRef p;
    p.target = target;
    p.jsonPath = path;
    p.wantsGameObject = wantsGameObject;
    p.accepts = accepts;
    p.assign = std::move(assign);
    ctx.pendingRefs.push_back(std::move(p));
    return nullptr;
}

Object* detail::ResolveTemplateTarget(const TemplateTarget& t, bool wantsGameObject,
                                      bool (*accepts)(Object*)) {
    Object* found = nullptr;
    LoadContext ctx;
    // Restores the asset's file, so errors logged now still name where the field was written.
    ctx.file = t.file;
    ctx.world = t.world;
    LoadContext::PendingRef p;
    p.target = t.target;
    p.jsonPath = t.jsonPath;
    p.wantsGameObject = wantsGameObject;
    p.accepts = accepts;
    // Captures a local by reference, so it must run before this function returns.
    p.assign = [&found](Object* o) { found = o; };
    ctx.pendingRefs.push_back(std::move(p));
    ResolvePendingRefs(*t.world, ctx, {}, false);
    for (const ContentError& e : ctx.errors) Debug::LogError("{}", e.ToString());
    return found;
}

void detail::WriteTemplateRef(OrderedJson& j, const Object* target, WriteContext& ctx) {
    j = OrderedJson::parse(ctx.RefToJson(target).dump());
}

}  // namespace brasslyn
