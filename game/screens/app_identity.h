#pragma once
// The app's package identifier, which the share text and the store link end with.
#include <string>

namespace brasslyn {

// Stand-in: the platform layer does not report a package identifier yet, so the game's own
// identifier is built in here until it does.
inline std::string AppPackageIdentifier() {
    return "com.brasslyn.gunsimulator";
}

}  // namespace brasslyn
