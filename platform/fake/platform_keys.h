#pragma once
// The keys of the `{"platform": {...}}` scenario step, in one table: each key's name, how its value
// is read (with the message for a bad one), and what it changes in the fakes. platform/README.md
// describes them for script writers.
#include <functional>
#include <optional>
#include <span>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace brasslyn {

class FakePlatform;

// What one key of a step does to the fakes, once every key of the step has been read.
using PlatformChange = std::function<void(FakePlatform&)>;

struct PlatformKey {
    std::string name;
    // The change the value asks for, or nothing with what is wrong in error (naming the key).
    std::function<std::optional<PlatformChange>(const FakePlatform&, const nlohmann::json& value,
                                                std::string& error)>
        read;
    bool appliesLast = false;  // after every other key of the step
};

std::span<const PlatformKey> PlatformKeys();
const PlatformKey* FindPlatformKey(const std::string& name);
// "interstitialReady, rewardedReady, ...": the names, for messages.
std::string KnownPlatformKeys();

}  // namespace brasslyn
