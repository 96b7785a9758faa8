// When progress cannot be saved, the player is told once, over the game, through the toast. The
// notice waits for the first frame, so the platform services are in place whatever the order in
// which the run's participants opened.
#include "engine/core/world.h"
#include "engine/motion/tween.h"
#include "engine/persist/storage.h"
#include "engine/scenario/state_dump.h"
#include "platform/platform.h"

namespace brasslyn {

namespace {

const bool kJoined = [] {
    Participants().open.push_back([](World& world, const std::string&) {
        World* w = &world;
        Storage::Of(world).SetNoticeSink([w](const std::string&) {
            Tween::DelayedCall(
                *w, 0.0f,
                [w] {
                    PlatformServices& services = Platform(*w);
                    if (services.toast) services.toast->Show(Storage::Of(*w).notice());
                },
                /*unscaled=*/true);
        });
    });
    return true;
}();

}  // namespace

}  // namespace brasslyn
