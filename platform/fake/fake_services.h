#pragma once
// Scripted stand-ins for the analytics, remote configuration, attribution and social SDKs, local
// notifications, the device services and the clock. Completions come on the next platform pump.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/analytics.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/notifications.h"
#include "platform/play_recording.h"
#include "platform/remote_config_values.h"

namespace brasslyn {

class World;

// Answers queued during a frame, run by the next pump.
class FakeLater {
  public:
    void Add(std::function<void()> work) { later_.push_back(std::move(work)); }
    void Run();

  private:
    std::vector<std::function<void()>> later_, running_;
};

// Local time = a set start + the world's real (unscaled) time since it was set, which also moves
// on by the time spent in the background. The fake's time zone is UTC.
class FakeClock final : public Clock {
  public:
    explicit FakeClock(World& world);
    void Set(const LocalDateTime& local);
    int64_t UtcNowMicros() const override;
    LocalDateTime LocalNow() const override;

  private:
    World& world_;
    int64_t baseMicros_;
    int64_t setAtUnscaledMicros_ = 0;
};

struct LoggedEvent {
    std::string service, name;
    EventParams params;
};

class FakeAnalytics final : public Analytics, public Social {
  public:
    FakeAnalytics(World& world, FakeLater& later) : world_(world), later_(later) {}
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    std::vector<LoggedEvent> events;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void LogEvent(const std::string& name, const EventParams& params) override;  // analytics
    std::string DeviceId() const { return "fake-device-id"; }
    void LogAttribution(const std::string& name, const EventParams& params);
    bool IsInitialized() const override { return socialInitialized_; }
    void Initialize(std::function<void()> done, std::function<void(bool)> gameShown) override;
    void ActivateApp() override;

  private:
    World& world_;
    FakeLater& later_;
    bool socialInitialized_ = false;
};

// Attribution's LogEvent, kept apart from the analytics one it would otherwise override too.
class FakeAttribution final : public Attribution {
  public:
    explicit FakeAttribution(FakeAnalytics& events) : events_(events) {}
    std::string DeviceId() const override { return events_.DeviceId(); }
    void LogEvent(const std::string& name, const EventParams& params) override {
        events_.LogAttribution(name, params);
    }

  private:
    FakeAnalytics& events_;
};

enum class FakeFetchOutcome { Success, Throttled, Failure, Pending };

class FakeRemoteConfig final : public RemoteConfig {
  public:
    FakeRemoteConfig(FakeClock& clock, FakeLater& later) : clock_(clock), later_(later) {}
    std::map<std::string, nlohmann::json> serverValues;  // what the next successful fetch brings
    FakeFetchOutcome outcome = FakeFetchOutcome::Success;
    double throttleSeconds = 3600;
    int fetches = 0;

    void SetDefaults(const std::map<std::string, nlohmann::json>& defaults) override {
        values_.SetDefaults(defaults);
    }
    void FetchAsync(int64_t cacheExpirationSeconds, std::function<void(FetchTaskOutcome)> done) override;
    FetchInfo Info() const override { return info_; }
    bool Activate() override { return values_.Activate(); }
    std::optional<double> GetNumber(const std::string& key) const override { return values_.GetNumber(key); }
    std::optional<std::string> GetString(const std::string& key) const override {
        return values_.GetString(key);
    }

  private:
    FakeClock& clock_;
    FakeLater& later_;
    RemoteConfigValues values_;
    FetchInfo info_;
};

class FakeNotifications final : public Notifications {
  public:
    FakeNotifications(World& world, Clock& clock) : world_(world), clock_(clock) {}
    bool openedFromNotification = false;
    std::vector<NotificationChannel> channels;
    std::vector<PendingNotification> tray;  // delivered while the game ran

    void Initialize(const std::vector<NotificationChannel>& list) override;
    int Schedule(const LocalNotification& notification) override;
    void Cancel(int id) override;
    void CancelAll() override;
    bool OpenedFromNotification() const override { return openedFromNotification; }
    void ClearTray() override;
    std::vector<PendingNotification> Pending() const override { return pending_; }
    // Moves the reminders that fell due to the tray. Called every frame: the look itself is out
    // of line.
    void Tick() {
        if (!pending_.empty() && clock_.UtcNowMicros() >= nextLookAt_) Look();
    }
    nlohmann::ordered_json State() const;

  private:
    void Look();

    World& world_;
    Clock& clock_;
    std::vector<PendingNotification> pending_;  // in delivery order
    int nextId_ = 1;
    // Before this UTC microsecond nothing more can fall due, unless a reminder is scheduled (which
    // forgets it). Setting the clock back cannot make a reminder due sooner.
    int64_t nextLookAt_ = INT64_MIN;
};

class FakeDevice final : public CameraTorch,
                         public Haptics,
                         public ShareSheet,
                         public UrlOpener,
                         public Reachability,
                         public Toast,
                         public WifiSettings {
  public:
    FakeDevice(World& world, FakeLater& later) : world_(world), later_(later) {}

    CameraPermission permission = CameraPermission::Authorized;
    CameraPermission permissionAnswer =
        CameraPermission::Authorized;  // what a request yields when undetermined
    bool hasCamera = true;
    bool hasTorch = true;
    NetworkReachability network = NetworkReachability::ViaLocalAreaNetwork;
    bool torchOn = false;
    int pulses = 0, deliveredPulses = 0, wifiSettingsOpened = 0;
    HapticPulse lastPulse;
    std::vector<std::string> toasts, urls;
    std::vector<std::pair<std::string, std::string>> shares;

    CameraPermission PermissionStatus() const override { return permission; }
    void RequestPermission(std::function<void(CameraPermission)> answer) override;
    std::optional<CameraDevice> CurrentDevice() const override;
    bool SetTorch(const CameraDevice& device, bool on) override;
    void Pulse(const HapticPulse& pulse) override;
    void SetActive(bool active) override { hapticsActive_ = active; }
    bool IsActive() const override { return hapticsActive_; }
    void Share(const std::string& subject, const std::string& text) override;
    bool OpenUrl(const std::string& url) override;
    NetworkReachability Status() const override { return network; }
    void Show(const std::string& text) override;
    void Open() override;
    nlohmann::ordered_json State() const;

  private:
    World& world_;
    FakeLater& later_;
    bool hapticsActive_ = true;
};

// A restart is only traced: {"ev": "platform", "request": "restartRecording", "file"}; the run goes on.
class FakeRecording final : public PlayRecording {
  public:
    FakeRecording(World& world, Clock& clock) : world_(world), clock_(clock) {}

    std::filesystem::path dataDir = "data";  // the run's data folder, set when the run opens
    int restarts = 0;

    bool RestartRecording() override;

  private:
    World& world_;
    Clock& clock_;
};

}  // namespace brasslyn
