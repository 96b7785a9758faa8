/*
 * Turns JSON descriptions into object trees, for a whole scene or one prefab. Both entry points
 * work in the same order: a Builder creates the tree recursively, ResolvePendingRefs then connects
 * references between objects, and creation handlers run last, so they see a complete tree. One
 * load context travels through all of this, gathering errors and pending references. A bad part is
 * recorded with its JSON path and skipped while the rest is still built, so callers must look at
 * the errors even when they get objects back.
 */
#include "engine/scene/layout.h"

#include "engine/core/reflect_json.h"

#include "engine/content/content_library.h"
#include "engine/core/world.h"

namespace brasslyn {

namespace {

// Drops empty and "." parts, so "/a//./b/" gives a and b, while "" and "." give no parts at all. A
// ".." gets no special treatment and counts as a name.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        std::string part = path.substr(start, slash - start);
        if (!part.empty() && part != ".") parts.push_back(part);
        start = slash + 1;
    }
    return parts;
}

// Serves one file: its context has to outlive the build, since the references it holds can be
// resolved only when the whole tree exists.
class Builder {
  public:
    Builder(World& world, const std::string& file, const BuildOptions& options,
            std::vector<ContentError>& errors)
        : world_(world), options_(options), errors_(errors) {
        ctx_.file = file;
        ctx_.world = &world;
    }

    // Returns nullptr only when the entry is not an object or its prefab cannot be had, and then
    // before any field is read. Later errors leave the object in place. The path grows with the
    // recursion, as in "/objects/3/children/0", so an error points at its exact spot in the file.
    GameObject* Build(const nlohmann::json& j, Transform* parent, const std::string& path) {
        if (!j.is_object()) {
            ctx_.Error(path, "expected an object");
            return nullptr;
        }
        GameObject* go = nullptr;
        if (j.contains("prefab")) {
            if (!j["prefab"].is_string()) {
                ctx_.Error(path + "/prefab", "expected a prefab name");
                return nullptr;
            }
            std::string prefabName = j["prefab"].get<std::string>();
            GameObject* templ = world_.Prefab(prefabName);
            if (!templ) {
                ctx_.Error(path + "/prefab", "no such prefab: " + prefabName);
                return nullptr;
            }
            // The copy comes first and the entry's own keys are applied to it afterwards, so they
            // override the prefab, and its "children" are added to those copied.
            go = CloneWithoutHandlers(*templ, parent);
        } else {
            // The scene is passed only for an object without a parent.
            go = world_.NewObject("GameObject", parent, parent ? nullptr : options_.scene,
                                  options_.asTemplate);
        }
        if (j.contains("name")) {
            if (j["name"].is_string())
                go->name = j["name"].get<std::string>();
            else
                ctx_.Error(path + "/name", "expected a string, found " + detail::JsonTypeName(j["name"]));
        }
        ReadObjectFields(*go, j, path);
        if (j.contains("components")) {
            const auto& comps = j["components"];
            if (!comps.is_array())
                ctx_.Error(path + "/components", "expected an array");
            else
                for (size_t i = 0; i < comps.size(); ++i)
                    BuildComponent(*go, comps[i], path + "/components/" + std::to_string(i));
        }
        if (j.contains("children")) {
            const auto& kids = j["children"];
            if (!kids.is_array())
                ctx_.Error(path + "/children", "expected an array");
            else
                for (size_t i = 0; i < kids.size(); ++i)
                    Build(kids[i], &go->transform(), path + "/children/" + std::to_string(i));
        }
        return go;
    }

    // Handlers run once the whole file is built, like the rest of it.
    GameObject* CloneWithoutHandlers(const GameObject& templ, Transform* parent) {
        return world_.CloneTree(templ, parent, parent ? nullptr : options_.scene, options_.asTemplate);
    }

    // Each local starts as the object's present value, so whatever the reader leaves alone is
    // written back unchanged and a prefab copy keeps its own settings.
    void ReadObjectFields(GameObject& go, const nlohmann::json& j, const std::string& path) {
        JsonReader r(j, ctx_, path);
        std::string tag = go.tag;
        bool active = go.activeSelf();
        r("tag", tag);
        r("active", active);
        go.tag = tag;
        if (!active) go.SetActiveFlagOnly(false);
        Transform& t = go.transform();
        Vec3 position = t.localPosition();
        Quat rotation = t.localRotation();
        r("position", position);
        r("rotation", rotation);
        t.SetLocalPosition(position);
        t.SetLocalRotation(rotation);
        if (j.contains("scale")) {
            // A single number scales evenly: 2 becomes (2, 2, 2). Anything else is read as a
            // vector.
            if (j["scale"].is_number()) {
                float s = j["scale"].get<float>();
                t.SetLocalScale({s, s, s});
            } else {
                Vec3 scale = t.localScale();
                r("scale", scale);
                t.SetLocalScale(scale);
            }
        }
    }

    // Finds or creates the component, then reads its fields. An error ends this component only;
    // the caller goes on with the next one.
    void BuildComponent(GameObject& go, const nlohmann::json& j, const std::string& path) {
        if (!j.is_object() || !j.contains("class") || !j["class"].is_string()) {
            ctx_.Error(path, "expected {\"class\": NAME, \"fields\": {...}}");
            return;
        }
        std::string className = j["class"].get<std::string>();
        const ClassInfo* cls = ClassRegistry::Get().Find(className);
        Component* c = nullptr;
        // An object already has its Transform, so the fields go to that one and none is created.
        if (className == "Transform") {
            c = &go.transform();
        } else if (!cls || !cls->createComponent) {
            ctx_.Error(path + "/class", "no component class named " + className);
            return;
        } else {
            // A prefab copy may already carry this class: the layout then overrides its fields.
            c = go.GetComponentOfClass(*cls);
            bool override = true;
            JsonReader flags(j, ctx_, path);
            flags("override", override);
            // With "override": false a second component of the class is added beside the one the
            // prefab brought.
            if (!c || !override) c = world_.NewComponent(go, *cls);
        }
        // Set before the fields are read, so it holds even when "fields" turns out to be
        // malformed.
        if (j.contains("enabled") && j["enabled"].is_boolean())
            c->SetEnabledFlagOnly(j["enabled"].get<bool>());
        if (j.contains("fields")) {
            if (!j["fields"].is_object()) {
                ctx_.Error(path + "/fields", "expected an object");
                return;
            }
            JsonReader r(j["fields"], ctx_, path + "/fields");
            c->ReadFields(r);
        }
    }

    LoadContext ctx_;
    World& world_;
    BuildOptions options_;
    std::vector<ContentError>& errors_;
};

Object* PickTarget(GameObject* go, const std::string& className, const LoadContext::PendingRef& ref,
                   std::string& problem) {
    if (ref.wantsGameObject) {
        if (!className.empty()) problem = "a GameObject reference cannot name a component";
        return go;
    }
    // The first component in order that passes both tests wins. The class name must match exactly,
    // so naming a base class does not find a derived one.
    for (auto& c : go->components()) {
        if (!className.empty() && c->Class().name != className) continue;
        if (ref.accepts(c.get())) return c.get();
    }
    problem =
        "'" + go->name + "' has no " +
        (className.empty() ? std::string("component of the referenced class") : "matching " + className);
    return nullptr;
}

}  // namespace

// An empty path gives base itself. At each level the first child of that name is taken for good:
// if two children are called a and only the second holds b, "a/b" gives nullptr.
GameObject* FindByPath(GameObject& base, const std::string& path) {
    Transform* t = &base.transform();
    for (const std::string& part : SplitPath(path)) {
        Transform* next = nullptr;
        for (Transform* child : t->children())
            if (child->gameObject().name == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        t = next;
    }
    return &t->gameObject();
}

// Call this once the whole tree is built, since a reference may point to an object that comes
// later in the file. A target that cannot be found is recorded and left unassigned, and the others
// are still resolved.
void ResolvePendingRefs(World& world, LoadContext& ctx, const std::vector<GameObject*>& roots,
                        bool isPrefab) {
    for (auto& ref : ctx.pendingRefs) {
        std::string target = ref.target;
        std::string className;
        // "Door/Hinge#Joint" splits into the path "Door/Hinge" and the class name "Joint"; without
        // a '#' the class name stays empty.
        if (auto hash = target.find('#'); hash != std::string::npos) {
            className = target.substr(hash + 1);
            target = target.substr(0, hash);
        }
        GameObject* go = nullptr;
        if (target.rfind("prefab:", 0) == 0) {
            // The prefab name is the longest leading part of the path that names a prefab.
            std::string rest = target.substr(7);
            std::vector<std::string> parts = SplitPath(rest);
            // For "ui/Panel/Title", n = 3 tries the whole text as the name, then n = 2 tries
            // "ui/Panel" with "Title" as the path inside it. The search also moves on to a shorter
            // name when the prefab exists but holds no such object.
            for (size_t n = parts.size(); n > 0 && !go; --n) {
                std::string name, sub;
                for (size_t i = 0; i < parts.size(); ++i)
                    (i < n ? name : sub) += (i == 0 || i == n ? "" : "/") + parts[i];
                if (world.content() && world.content()->HasDocument("prefabs/" + name + ".json"))
                    if (GameObject* templ = world.Prefab(name)) go = FindByPath(*templ, sub);
            }
        } else if (isPrefab && !roots.empty()) {
            // Paths inside a prefab start below its root, so the root's name is left out and an
            // empty target means the root.
            go = FindByPath(*roots.front(), target);
        } else {
            std::vector<std::string> parts = SplitPath(target);
            if (!parts.empty())
                for (GameObject* root : roots)
                    if (root && root->name == parts.front()) {
                        // For "Door/Hinge" this passes "/Hinge"; the leading slash disappears in
                        // the split. For "Door" alone it passes an empty path, which gives the
                        // root.
                        go = FindByPath(*root,
                                        target.substr(target.find(parts.front()) + parts.front().size()));
                        if (go) break;
                    }
        }
        if (!go) {
            ctx.Error(ref.jsonPath, "no object at '" + ref.target + "'");
            continue;
        }
        std::string problem;
        Object* picked = PickTarget(go, className, ref, problem);
        if (!picked) {
            ctx.Error(ref.jsonPath, problem);
            continue;
        }
        ref.assign(picked);
    }
    ctx.pendingRefs.clear();
}

std::vector<GameObject*> BuildSceneObjects(World& world, const nlohmann::json& layout,
                                           const std::string& file, const BuildOptions& options,
                                           std::vector<ContentError>& errors) {
    Builder b(world, file, options, errors);
    std::vector<GameObject*> roots;
    if (!layout.is_object() || !layout.contains("objects") || !layout["objects"].is_array()) {
        b.ctx_.Error("/objects", "a scene layout needs an \"objects\" array");
    } else {
        const auto& objects = layout["objects"];
        for (size_t i = 0; i < objects.size(); ++i)
            if (GameObject* go = b.Build(objects[i], options.parent, "/objects/" + std::to_string(i)))
                roots.push_back(go);
    }
    // Must come before the errors are copied, because it adds its own, and before the handlers,
    // which would otherwise meet unassigned references.
    ResolvePendingRefs(world, b.ctx_, roots, false);
    errors.insert(errors.end(), b.ctx_.errors.begin(), b.ctx_.errors.end());
    // Templates never run handlers here, whatever runHandlers says.
    if (options.runHandlers && !options.asTemplate)
        for (GameObject* root : roots) world.RunCreationHandlers(*root);
    return roots;
}

GameObject* BuildPrefabObject(World& world, const nlohmann::json& object, const std::string& file,
                              const BuildOptions& options, std::vector<ContentError>& errors) {
    Builder b(world, file, options, errors);
    GameObject* root = b.Build(object, options.parent, "");
    // The root may be null here, but Build then returned before reading any field, so no reference
    // is pending and the null is never followed.
    ResolvePendingRefs(world, b.ctx_, {root}, true);
    errors.insert(errors.end(), b.ctx_.errors.begin(), b.ctx_.errors.end());
    if (root && options.runHandlers && !options.asTemplate) world.RunCreationHandlers(*root);
    return root;
}

}  // namespace brasslyn
