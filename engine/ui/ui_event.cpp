/*
 * Loads and saves authored listeners as a target and a method name. Reading happens in two steps:
 * the text is checked at once, and the handler is looked up when the pending target reference
 * resolves, because only then is the component's class known.
 */
#include "engine/ui/ui_event.h"

#include "engine/core/reflect_json.h"

#include "engine/core/game_object.h"

namespace brasslyn {

void FieldCodec<UiListener>::Read(const Json& j, UiListener& out, LoadContext& ctx, const std::string& path) {
    out = {};
    if (!j.is_object() || !j.contains("target") || !j["target"].is_string() || !j.contains("method") ||
        !j["method"].is_string())
        return ctx.Error(path, "a listener is {\"target\": \"path#Class\", \"method\": \"Name\"}");
    std::string target = j["target"].get<std::string>();
    out.method = j["method"].get<std::string>();
    if (target.find('#') == std::string::npos)
        return ctx.Error(path + "/target", "name the component that handles it: \"" + target + "#Class\"");
    LoadContext::PendingRef ref;
    ref.target = target;
    ref.jsonPath = path + "/target";
    ref.accepts = [](Object* o) { return dynamic_cast<Component*>(o) != nullptr; };
    // Captures out by reference, so the listener must stay at the same address until the reference
    // resolves.
    ref.assign = [&out, &ctx, path](Object* o) {
        auto* c = static_cast<Component*>(o);
        out.handler = FindUiHandler(c->Class(), out.method);
        if (!out.handler) {
            ctx.Error(path + "/method", c->Class().name + " has no UI handler \"" + out.method + "\"");
            return;
        }
        // Set only once a handler is found; with an unknown method the target stays empty and
        // Invoke does nothing.
        out.target = c;
    };
    ctx.pendingRefs.push_back(std::move(ref));
}

void FieldCodec<UiListener>::Write(OrderedJson& j, const UiListener& value, WriteContext& ctx) {
    Json target = ctx.RefToJson(value.target.get());
    j = OrderedJson::object();
    j["target"] = OrderedJson::parse(target.dump());
    j["method"] = value.method;
}

}  // namespace brasslyn
