#pragma once
// The desktop implementations as one bundle, opened on the data folder.
#include <filesystem>
#include <memory>

#include "platform/callback_thread.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/desktop/desktop_recording.h"
#include "platform/desktop/desktop_services.h"
#include "platform/desktop/desktop_settings.h"
#include "platform/desktop/house_ads.h"
#include "platform/desktop/process_runner.h"
#include "platform/main_queue.h"
#include "platform/platform.h"

namespace brasslyn {

class DesktopPlatform final : public PlatformBackend {
  public:
    DesktopPlatform(World& world, const std::filesystem::path& dataDir, Database* db);
    ~DesktopPlatform() override;
    void Install(PlatformServices& services);
    void Tick(World& world) override;
    void Shutdown() override;
    nlohmann::ordered_json State() const override;

    HouseAds& houseAds() { return house_; }
    // Replaces the overlay presenter (the game's UI may draw the house ads itself).
    void SetPresenter(HouseAdPresenter* presenter) { house_.SetPresenter(presenter); }

  private:
    World& world_;
    DesktopSettings settings_;
    std::unique_ptr<Database> ownDb_;
    Database* db_;
    MainQueue main_;
    CallbackThread sdkThread_, networkThread_;
    static constexpr int kQuitWaitMs = 900;  // plus the moment a transfer takes to notice cancelNetwork_
    std::atomic<bool> cancelNetwork_{false};
    OverlayPresenter overlay_;
    HouseAds house_;
    SystemClock clock_;
    DesktopAds ads_;
    DesktopEvents events_;
    DesktopAttribution attribution_;
    DesktopRemoteConfig remoteConfig_;
    SpawnProcessRunner processes_;
    DesktopNotifications notifications_;
    DesktopDevice device_;
    DesktopRecording recording_;
};

}  // namespace brasslyn
