#pragma once
// The fakes as one bundle, and the `{"platform": {...}}` scenario step that scripts them (its keys are
// the table of platform_keys.h, described in platform/README.md).
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/fake/fake_ads.h"
#include "platform/fake/fake_services.h"
#include "platform/platform.h"

namespace brasslyn {

class FakePlatform final : public PlatformBackend {
  public:
    explicit FakePlatform(World& world);

    // Applies the settings of one scenario step; an error names the key that was wrong, and then
    // nothing of the step has been applied. "background" runs last, after every other key.
    std::optional<std::string> Apply(const nlohmann::json& settings);
    // Pauses the game for `seconds`: pause handlers with true, the clocks (the platform clock and
    // the world's real time) move on, pause handlers with false.
    void Background(double seconds);

    void Tick(World& world) override;
    nlohmann::ordered_json State() const override;
    void Install(PlatformServices& services);

    World& world;
    FakeLater later;
    FakeClock clock;
    FakeAds ads;
    FakeAnalytics analytics;
    FakeAttribution attribution;
    FakeRemoteConfig remoteConfig;
    FakeNotifications notifications;
    FakeDevice device;
    FakeRecording recording;
};

}  // namespace brasslyn
