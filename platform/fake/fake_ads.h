#pragma once
// Scripted stand-ins for the two ad SDKs: the mediation core over a scripted network. Nothing is
// ready until a script says so; a load waits unanswered until its kind is made ready (it then loads
// on the next frame) or loads are made to fail. A shown full-screen ad is displayed on the next
// frame and closes by itself after adSeconds of real time (1 s unless set; 0 keeps it up until
// closeAd); a rewarded ad pays when it closes by itself. Every answer arrives on the main thread
// during the platform pump, never inside the call that asked.
#include <array>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/ad_network.h"
#include "platform/mediation_core.h"

namespace brasslyn {

class World;

struct FakeAdScript {
    std::array<bool, kAdKindCount> ready{};      // by AdKind
    std::array<bool, kAdKindCount> loadFails{};  // by AdKind
    bool rewardEarned = true;
    bool displayFails = false;
    double adSeconds = 1.0;
    double revenue = 0.01;  // USD per shown ad
};

class FakeAds final : private AdNetwork, public MediationCore {
  public:
    explicit FakeAds(World& world) : MediationCore(world, *this), world_(world) {}

    FakeAdScript script;
    // Closes whatever full-screen ad is up, as the player's close button would.
    void CloseShownAd();
    bool AdShowing() const { return shown_.has_value(); }
    nlohmann::ordered_json State() const;

  private:
    // AdNetwork
    LoadAnswer AnswerLoad(AdKind kind, bool initialized) override;
    // Its answers follow the script's ready and failing kinds alone: only a change to them can
    // answer a waiting load.
    bool MayAnswerWaitingLoads() override;
    std::optional<AdError> Present(AdKind kind, AdScreenEvents events) override;
    void ShowViews(bool, bool) override {}
    AdRevenue Revenue(AdKind kind) const override;
    void Advance() override;

    struct Shown {
        AdKind kind;
        int64_t startMicros;
        bool displayed = false;
        AdScreenEvents events;
    };
    void Finish(bool rewarded);
    int64_t Now() const;

    World& world_;
    std::optional<Shown> shown_;
    // The script's ready and failing kinds when the waiting loads were last asked, a byte a kind.
    uint64_t askedReady_ = 0, askedFails_ = 0;
};

}  // namespace brasslyn
