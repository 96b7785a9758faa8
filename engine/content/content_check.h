#pragma once
#include <memory>
#include <vector>

#include "engine/core/reflect.h"

namespace brasslyn {

class ContentLibrary;

// Loads every data asset, prefab and scene layout of the library in a scratch world, without
// running any handler, and returns every problem found (file and JSON path).
std::vector<ContentError> CheckContent(const std::shared_ptr<const ContentLibrary>& content);

}  // namespace brasslyn
