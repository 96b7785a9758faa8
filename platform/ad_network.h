#pragma once
// The part of the ad SDKs that differs between the fakes and the desktop: whether a load fills, how
// a full-screen ad comes on screen and goes, what the banner and the medium rectangle show, and what
// a shown ad pays. MediationCore (platform/mediation_core.h) runs everything else, once for both.
// Every call is made on the main thread.
#include <functional>
#include <optional>

#include "platform/ads.h"

namespace brasslyn {

constexpr int kAdNoFillCode = 204;
constexpr int kAdShowErrorCode = -23;

// What a full-screen ad on screen reports back; each at most once, on the main thread, never inside
// the call that put the ad up.
struct AdScreenEvents {
    std::function<void()> displayed;
    std::function<void()> rewarded;  // rewarded ads, once they have run long enough to pay
    std::function<void()> closed;
};

enum class LoadOutcome { Waiting, Filled, Failed };
struct LoadAnswer {
    LoadOutcome outcome = LoadOutcome::Waiting;
    AdError error;  // when failed
};

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;
    // Asked for each waiting load in the frame after it was made, and then in every frame for which
    // MayAnswerWaitingLoads says yes, until it is answered. `initialized`: whether the mediation
    // SDK has been initialised (a change asks the waiting loads again).
    virtual LoadAnswer AnswerLoad(AdKind kind, bool initialized) = 0;
    // Whether a load left waiting might be answered now, before the waiting loads are asked again
    // in a frame: a network that answers in its own time says yes (the default); one that answers
    // only when told something new says so only then.
    virtual bool MayAnswerWaitingLoads() { return true; }
    // Puts a full-screen ad up, or says why it cannot (nothing is shown then).
    virtual std::optional<AdError> Present(AdKind kind, AdScreenEvents events) = 0;
    // Whether the banner and the medium rectangle are on screen.
    virtual void ShowViews(bool banner, bool mrec) = 0;
    // What one shown ad of `kind` pays; the core fills in the format.
    virtual AdRevenue Revenue(AdKind kind) const = 0;
    // Once a frame, after the loads have been answered.
    virtual void Advance() {}
};

}  // namespace brasslyn
