#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/reflect.h"

namespace brasslyn {

class ContentLibrary;
class World;

// Loads every data asset, prefab and scene layout of the library in a scratch world, without
// running any handler, and returns every problem found (file and JSON path). Prefabs that contain
// themselves (directly or through others) are problems too, and so is whatever a registered check
// finds.
std::vector<ContentError> CheckContent(const std::shared_ptr<const ContentLibrary>& content);

// What a passed check is remembered by: the library's fingerprint and this program's identity
// (version, size and time of its file), so content that passed with this very program once need
// not be checked again at every start. Empty when the program cannot be identified.
std::string ContentCheckStamp(const ContentLibrary& content);

// Further checks the game adds (what its scenes need of each other), run in the same scratch world
// once everything has loaded; each appends the problems it finds. Registered from static
// initialisers.
using ContentCheckFn = std::function<void(World& world, std::vector<ContentError>& errors)>;
std::vector<ContentCheckFn>& ContentChecks();

}  // namespace brasslyn
