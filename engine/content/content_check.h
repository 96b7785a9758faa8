#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/reflect.h"

namespace brasslyn {

class ContentLibrary;

// Loads every data asset, prefab and scene layout of the library in a scratch world, without
// running any handler, and returns every problem found (file and JSON path).
std::vector<ContentError> CheckContent(const std::shared_ptr<const ContentLibrary>& content);

// Further checks the game adds (what its scenes need of each other), run in the same scratch world
// once everything has loaded; each appends the problems it finds. Registered from static
// initialisers.
class World;
using ContentCheckFn = std::function<void(World& world, std::vector<ContentError>& errors)>;
std::vector<ContentCheckFn>& ContentChecks();

}  // namespace brasslyn
