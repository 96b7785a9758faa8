#pragma once
// Builds objects from authored JSON. A scene layout is {"objects": [OBJECT...]}; a prefab file is one
// OBJECT. An OBJECT is
//   {"name": "Slide", "tag": "Untagged", "active": true,
//    "position": [x, y, z], "rotation": degrees-about-z or [x, y, z], "scale": s or [x, y, z],
//    "components": [{"class": "GunLock", "enabled": true, "fields": {...}}],
//    "children": [OBJECT...]}
// or {"prefab": "handguns/Glock", "name": ..., "position": ..., "active": ...} for a copy of a prefab.
// Reference fields are paths: in a scene from a root's name ("Canvas/ScreenMenu/btnPlay"), in a
// prefab from the prefab's root ("." is the root itself, "Slide/Hammer" a descendant); "#Class"
// picks a component ("Slide#GunLock"), and "prefab:handguns/Glock/Slide" points into a prefab.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/reflect.h"

namespace brasslyn {

class World;
class Scene;
class GameObject;
class Transform;

struct BuildOptions {
    Scene* scene = nullptr;       // where new roots go (the active scene when null)
    Transform* parent = nullptr;  // or under this transform
    bool asTemplate = false;      // prefab templates never run handlers
    bool runHandlers = true;      // Awake/OnEnable once everything is built
};

// Builds the objects of a scene layout's "objects" array.
std::vector<GameObject*> BuildSceneObjects(World& world, const nlohmann::json& layout,
                                           const std::string& file, const BuildOptions& options,
                                           std::vector<ContentError>& errors);
// Builds one OBJECT (a prefab's root).
GameObject* BuildPrefabObject(World& world, const nlohmann::json& object, const std::string& file,
                              const BuildOptions& options, std::vector<ContentError>& errors);
// Resolves the references a reader left pending. roots are the file's roots; a prefab has one
// and its paths start below it.
void ResolvePendingRefs(World& world, LoadContext& ctx, const std::vector<GameObject*>& roots, bool isPrefab);
// The object at a "/"-separated path below base ("." or "" is base).
GameObject* FindByPath(GameObject& base, const std::string& path);

}  // namespace brasslyn
