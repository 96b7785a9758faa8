#include "platform/desktop/desktop_platform.h"

#include <cstdlib>

#include "engine/core/world.h"
#include "engine/persist/database.h"

namespace brasslyn {

namespace {

Database* OpenIfNeeded(Database* given, std::unique_ptr<Database>& own,
                       const std::filesystem::path& dataDir) {
    if (given) return given;
    // A second connection to the game's file: the game's own connection tells the player of trouble.
    Database::Options options;
    options.reportsTrouble = false;
    own = std::make_unique<Database>(dataDir, options);
    return own.get();
}

// The session's systemd user manager, reached through systemd-run and systemctl, when the three
// programs are on PATH. BRASSLYN_USER_TIMERS=0 keeps reminders in the game (the tests set it, so
// they never leave timers in a developer's session).
std::unique_ptr<UserTimers> SessionUserTimers(ProcessRunner& runner, const std::filesystem::path& dataDir) {
    const char* off = std::getenv("BRASSLYN_USER_TIMERS");
    if (off && std::string(off) == "0") return nullptr;
    auto tools = UserTimers::FindTools();
    if (!tools) return nullptr;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return std::make_unique<UserTimers>(runner, UserTimers::UnitPrefixFor(dataDir), *tools,
                                        runtime ? std::filesystem::path(runtime) : std::filesystem::path());
}

}  // namespace

DesktopPlatform::DesktopPlatform(World& world, const std::filesystem::path& dataDir, Database* db)
    : world_(world),
      settings_(DesktopSettings::Load(dataDir)),
      db_(OpenIfNeeded(db, ownDb_, dataDir)),
      house_(settings_.houseAdGuns),
      ads_(world, settings_, house_, sdkThread_),
      events_(world, *db_, settings_, clock_, main_, networkThread_, cancelNetwork_),
      attribution_(events_),
      remoteConfig_(dataDir, settings_, clock_, main_, networkThread_, cancelNetwork_),
      notifications_(world, *db_, clock_, main_, SessionUserTimers(processes_, dataDir)),
      device_(world, house_, main_),
      recording_(dataDir, clock_, device_) {
    house_.SetPresenter(&overlay_);
}

DesktopPlatform::~DesktopPlatform() {
    Shutdown();
}

void DesktopPlatform::Install(PlatformServices& s) {
    s.ads = &ads_;
    s.appOpen = &ads_;
    s.analytics = &events_;
    s.remoteConfig = &remoteConfig_;
    s.attribution = &attribution_;
    s.social = &events_;
    s.notifications = &notifications_;
    s.camera = &device_;
    s.haptics = &device_;
    s.share = &device_;
    s.urls = &device_;
    s.reachability = &device_;
    s.toast = &device_;
    s.recording = &recording_;
    s.wifiSettings = &device_;
    s.clock = &clock_;
    s.fakes = nullptr;
}

void DesktopPlatform::Tick(World& world) {
    main_.Drain();
    ads_.Tick();
    notifications_.Tick();
    device_.Tick();
    house_.Tick(world);
}

void DesktopPlatform::Shutdown() {
    sdkThread_.Stop();
    // Quitting gives pending sends about a second; what is cut off stays stored for the next run.
    networkThread_.WaitIdle(std::chrono::milliseconds(kQuitWaitMs));
    cancelNetwork_ = true;
    networkThread_.Stop();
    notifications_.Shutdown();
}

nlohmann::ordered_json DesktopPlatform::State() const {
    nlohmann::ordered_json j;
    j["backend"] = "desktop";
    j["pendingNotifications"] = notifications_.Pending().size();
    j["network"] = device_.HasNetwork();
    return j;
}

}  // namespace brasslyn
