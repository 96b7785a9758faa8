#pragma once
// The desktop's analytics, attribution, social, remote configuration, notifications, device
// services and clock.
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/analytics.h"
#include "platform/callback_thread.h"
#include "platform/clock.h"
#include "platform/desktop/desktop_settings.h"
#include "platform/desktop/user_timers.h"
#include "platform/device.h"
#include "platform/main_queue.h"
#include "platform/notifications.h"
#include "platform/remote_config_values.h"

namespace brasslyn {

class World;
class Database;
class HouseAds;
struct NotifyLibrary;

class SystemClock final : public Clock {
  public:
    int64_t UtcNowMicros() const override;
    LocalDateTime LocalNow() const override;
};

// Events go to the events table, and to the sink URL from a worker thread when one is set.
class DesktopEvents final : public Analytics, public Social {
  public:
    // cancel: turns true at quit, to end a send in progress.
    DesktopEvents(World& world, Database& db, const DesktopSettings& settings, Clock& clock, MainQueue& main,
                  CallbackThread& network, const std::atomic<bool>& cancel);
    void Record(const std::string& service, const std::string& name, const EventParams& params);

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void LogEvent(const std::string& name, const EventParams& params) override {
        Record("analytics", name, params);
    }
    bool IsInitialized() const override { return socialInitialized_; }
    void Initialize(std::function<void()> done, std::function<void(bool)> gameShown) override;
    void ActivateApp() override { Record("social", "activate_app", {}); }
    std::string DeviceId();

  private:
    // Sends one stored event to the sink; it leaves the outbox once the sink has taken it, so what a
    // quit or a failure leaves unsent goes out at the next run.
    void Send(int64_t outboxId, const std::string& body);
    World& world_;
    Database& db_;
    const DesktopSettings& settings_;
    Clock& clock_;
    MainQueue& main_;
    CallbackThread& network_;
    const std::atomic<bool>& cancel_;
    bool sinkUsable_ = false;
    bool socialInitialized_ = false;
    bool sinkFailureLogged_ = false;
    std::string deviceId_;
};

class DesktopAttribution final : public Attribution {
  public:
    explicit DesktopAttribution(DesktopEvents& events) : events_(events) {}
    std::string DeviceId() const override { return events_.DeviceId(); }
    void LogEvent(const std::string& name, const EventParams& params) override {
        events_.Record("attribution", name, params);
    }

  private:
    DesktopEvents& events_;
};

// A fetched remote configuration: a JSON object of values (nesting checked before it is parsed).
std::optional<std::map<std::string, nlohmann::json>> ParseRemoteConfigDocument(const std::string& text,
                                                                               std::string& error);

// Fetches a JSON object of values from remoteConfigUrl (https, http to loopback, file) or
// remoteConfigFile (a regular file of at most 1 MiB).
// With neither set, every fetch succeeds with nothing new.
class DesktopRemoteConfig final : public RemoteConfig {
  public:
    DesktopRemoteConfig(const std::filesystem::path& dataDir, const DesktopSettings& settings, Clock& clock,
                        MainQueue& main, CallbackThread& network, const std::atomic<bool>& cancel);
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
    std::filesystem::path dataDir_;
    const DesktopSettings& settings_;
    Clock& clock_;
    MainQueue& main_;
    CallbackThread& network_;
    const std::atomic<bool>& cancel_;
    RemoteConfigValues values_;
    bool inFlight_ = false;
    FetchInfo info_;
};

// Pending notifications live in the database (they survive restarts). Where the session has a
// systemd user manager, each one still to come is also handed to it as a transient timer
// (UserTimers), so it is shown with the game closed; the database row remembers that it was. The
// others are posted to the desktop with libnotify (loaded at the first one) from a worker thread
// while the game runs; without a notification server posting fails once with a warning and the game
// goes on.
class DesktopNotifications final : public Notifications {
  public:
    // timers: nullptr where reminders are shown only while the game runs.
    DesktopNotifications(World& world, Database& db, Clock& clock, MainQueue& main,
                         std::unique_ptr<UserTimers> timers = nullptr);
    ~DesktopNotifications() override;
    void Initialize(const std::vector<NotificationChannel>& channels) override;
    int Schedule(const LocalNotification& notification) override;
    void Cancel(int id) override;
    void CancelAll() override;
    bool OpenedFromNotification() const override { return false; }  // a desktop notification cannot launch us
    void ClearTray() override;
    std::vector<PendingNotification> Pending() const override;
    // Posts what fell due and brings the user manager's timers up to date, once a second of real time.
    void Tick();
    void Shutdown();
    // Waits until the user manager has been brought up to date (tests), at most `limit`.
    bool WaitForTimers(std::chrono::milliseconds limit) { return timerThread_.WaitIdle(limit); }

  private:
    struct Row {
        PendingNotification pending;
        bool onTimer = false;
    };
    std::vector<Row> Rows() const;
    void Post(const PendingNotification& due);
    void StartTimerSync();
    void FinishTimerSync(bool available, const std::vector<int>& wanted, const std::vector<int>& onTimer);
    World& world_;
    Database& db_;
    Clock& clock_;
    MainQueue& main_;
    CallbackThread poster_;
    std::vector<NotificationChannel> channels_;
    int64_t nextCheckMicros_ = 0;
    // Touched on the poster thread only.
    std::vector<void*> shown_;
    const NotifyLibrary* notify_ = nullptr;  // loaded at the first reminder shown
    bool notifyStarted_ = false, notifyFailed_ = false;
    // The user manager's side: UserTimers is used on timerThread_ only, the flags on the main thread.
    std::unique_ptr<UserTimers> timers_;
    CallbackThread timerThread_;
    std::atomic<bool> stopTimers_{false};
    bool hasTimerColumn_ = false;  // an older read-only file may lack it
    bool timersUsable_ = true;     // until the manager is found missing
    bool timersDirty_ = true;      // the rows changed since the manager was last brought up to date
    bool timerSyncInFlight_ = false;
    bool timerFailureLogged_ = false;
};

class DesktopDevice final : public CameraTorch,
                            public Haptics,
                            public ShareSheet,
                            public UrlOpener,
                            public Reachability,
                            public Toast,
                            public WifiSettings {
  public:
    DesktopDevice(World& world, HouseAds& house, MainQueue& main);
    // Refreshes reachability once a second of real time.
    void Tick();

    // The desktop has no camera: permission is granted and there is no device.
    CameraPermission PermissionStatus() const override { return CameraPermission::Authorized; }
    void RequestPermission(std::function<void(CameraPermission)> answer) override;
    std::optional<CameraDevice> CurrentDevice() const override { return std::nullopt; }
    bool SetTorch(const CameraDevice&, bool) override { return false; }
    void Pulse(const HapticPulse& pulse) override;
    void SetActive(bool active) override { hapticsActive_ = active; }
    bool IsActive() const override { return hapticsActive_; }
    void Share(const std::string& subject, const std::string& text) override;
    bool OpenUrl(const std::string& url) override;
    NetworkReachability Status() const override { return network_; }
    void Show(const std::string& text) override;
    void Open() override;

    // A non-loopback interface that is up and running with an address.
    static NetworkReachability ReadInterfaces();

  private:
    World& world_;
    HouseAds& house_;
    MainQueue& main_;
    bool hapticsActive_ = true;
    NetworkReachability network_;
    int64_t nextRefreshMicros_ = 0;
};

}  // namespace brasslyn
