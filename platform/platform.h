#pragma once
// The device and its services for one world:
//
//   PlatformServices& p = Platform(world);
//   p.haptics->ImpactMedium();
//
// UseFakes installs the scriptable fakes (headless runs and tests; also what Platform() installs
// when nothing was installed); UseDesktop the real desktop implementations on a data folder. Both
// add a kept "Platform" object whose component pumps the services once a frame, before the game's
// own components update.
#include <filesystem>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/notifications.h"
#include "platform/play_recording.h"

namespace brasslyn {

class World;
class Database;
class FakePlatform;

// What UseFakes and UseDesktop install: owns the services and is pumped every frame.
class PlatformBackend {
  public:
    virtual ~PlatformBackend() = default;
    virtual void Tick(World& world) = 0;
    // Stops worker threads; no callback runs after it returns. Called at quit and before destruction.
    virtual void Shutdown() {}
    virtual nlohmann::ordered_json State() const;  // an empty object unless a backend says more
};

struct PlatformServices {
    AdMediation* ads = nullptr;
    AppOpenSdk* appOpen = nullptr;
    Analytics* analytics = nullptr;
    RemoteConfig* remoteConfig = nullptr;
    Attribution* attribution = nullptr;
    Social* social = nullptr;
    Notifications* notifications = nullptr;
    CameraTorch* camera = nullptr;
    Haptics* haptics = nullptr;
    ShareSheet* share = nullptr;
    UrlOpener* urls = nullptr;
    Reachability* reachability = nullptr;
    Toast* toast = nullptr;
    PlayRecording* recording = nullptr;
    WifiSettings* wifiSettings = nullptr;
    Clock* clock = nullptr;

    FakePlatform* fakes = nullptr;  // while the fakes are installed
    std::unique_ptr<PlatformBackend> backend;

    PlatformServices() = default;
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;
    ~PlatformServices();
};

// The world's services; installs the fakes on first use when nothing else was installed.
PlatformServices& Platform(World& world);
FakePlatform& UseFakes(World& world);
// db: the game's database when it already has one open; otherwise the platform opens its own
// connection to the same file in dataDir.
void UseDesktop(World& world, const std::filesystem::path& dataDir, Database* db = nullptr);

}  // namespace brasslyn
