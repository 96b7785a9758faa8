/*
 * Scripted services that record what the game asks for in public lists and counters, most of it
 * also sent to the world's trace. Requests with a callback are queued through FakeLater and read
 * the script's settings when the queue runs, not when the request is made. The clock is derived
 * from the world's unscaled time, and the reminders, the fetch times and the recording names all
 * follow it. Reminders wait in a list sorted by delivery time until Look moves the due ones to the
 * tray.
 */
#include "platform/fake/fake_services.h"

#include <algorithm>

#include "engine/core/world.h"
#include "platform/platform_trace.h"

namespace brasslyn {

namespace {

// The fake's clock starts here unless a script sets it: a Wednesday, mid-morning.
constexpr LocalDateTime kFakeStart{2026, 1, 7, 10, 0, 0};

// A template because it fills both an ordered_json for State and the object the trace passes to
// its callback.
template <class J>
void FillNotification(J& j, const PendingNotification& p) {
    const auto& n = p.notification;
    j["id"] = p.id;
    j["time"] = n.deliveryTime.ToString();
    j["channel"] = n.channelId;
    j["title"] = n.title;
    j["body"] = n.body;
}

nlohmann::ordered_json NotificationJson(const PendingNotification& p) {
    nlohmann::ordered_json j;
    FillNotification(j, p);
    return j;
}

}  // namespace

void FakeLater::Run() {
    if (later_.empty()) return;
    // The queue is swapped out before any work is called, so work that lands in later_ during the
    // loop waits for the next Run and cannot disturb the container being walked. Clearing running_
    // afterwards gives the next swap an empty queue to hand back.
    running_.swap(later_);
    for (auto& work : running_) work();
    running_.clear();
}

// ---------------------------------------------------------------- clock

FakeClock::FakeClock(World& world)
    : world_(world), baseMicros_(kFakeStart.ToEpochSeconds() * kMicrosPerSecond) {
    setAtUnscaledMicros_ = world.time().unscaledTimeMicros;
}

// The base and the world time it belongs to must change together. Set to 10:00:00 at unscaled
// 5,000,000, the clock reads 10:00:03 at 8,500,000, since 3,500,000 micros have passed and
// LocalNow drops the half second. The local time is counted as if it were UTC, so the fake has no
// zone offset.
void FakeClock::Set(const LocalDateTime& local) {
    baseMicros_ = local.ToEpochSeconds() * kMicrosPerSecond;
    setAtUnscaledMicros_ = world_.time().unscaledTimeMicros;
}

int64_t FakeClock::UtcNowMicros() const {
    return baseMicros_ + (world_.time().unscaledTimeMicros - setAtUnscaledMicros_);
}

LocalDateTime FakeClock::LocalNow() const {
    int64_t micros = UtcNowMicros();
    // Division rounds toward zero, so a negative remainder takes one more second off: -1 micros
    // gives second -1, not 0.
    return LocalDateTime::FromEpochSeconds(micros / kMicrosPerSecond - (micros % kMicrosPerSecond < 0));
}

// ---------------------------------------------------------------- analytics, attribution, social

void FakeAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    // The work captures this, so the object has to outlive the queue. The status is read when the
    // work runs, which lets a script still change it after the call.
    later_.Add([this, done = std::move(done)] { done(dependencyStatus); });
}

void FakeAnalytics::LogEvent(const std::string& name, const EventParams& params) {
    events.push_back({"analytics", name, params});
    TraceAnalytics(world_, "analytics", name, params);
}

void FakeAnalytics::LogAttribution(const std::string& name, const EventParams& params) {
    events.push_back({"attribution", name, params});
    TraceAnalytics(world_, "attribution", name, params);
}

void FakeAnalytics::Initialize(std::function<void()> done, std::function<void(bool)>) {
    // The flag is set before done is called, so the callback already finds the service
    // initialized. The second callback is not kept and is never called.
    later_.Add([this, done = std::move(done)] {
        socialInitialized_ = true;
        if (done) done();
    });
}

void FakeAnalytics::ActivateApp() {
    events.push_back({"social", "activate_app", {}});
    TraceAnalytics(world_, "social", "activate_app", {});
}

// ---------------------------------------------------------------- remote configuration

void FakeRemoteConfig::FetchAsync(int64_t, std::function<void(FetchTaskOutcome)> done) {
    // Counted at the request, before the outcome is known. The first parameter is ignored, so even
    // a fetch right after another one goes through.
    ++fetches;
    later_.Add([this, done = std::move(done)] {
        FetchTaskOutcome task = FetchTaskOutcome::Completed;
        // Only a success replaces the values and the fetch time; the other outcomes leave those of
        // the last success in place. The info is complete before done is called, so the callback
        // can read it.
        switch (outcome) {
            case FakeFetchOutcome::Success:
                values_.Fetched(serverValues);
                info_.status = LastFetchStatus::Success;
                info_.failureReason = FetchFailureReason::None;
                info_.fetchTimeUtcMicros = clock_.UtcNowMicros();
                break;
            case FakeFetchOutcome::Throttled:
                task = FetchTaskOutcome::Faulted;
                info_.status = LastFetchStatus::Failure;
                info_.failureReason = FetchFailureReason::Throttled;
                // With throttleSeconds at 30, the end lies 30,000,000 micros after the moment of
                // the answer.
                info_.throttledEndTimeUtcMicros = clock_.UtcNowMicros() + SecondsToMicros(throttleSeconds);
                break;
            case FakeFetchOutcome::Failure:
                task = FetchTaskOutcome::Faulted;
                info_.status = LastFetchStatus::Failure;
                info_.failureReason = FetchFailureReason::Error;
                break;
            case FakeFetchOutcome::Pending:
                task = FetchTaskOutcome::Canceled;
                info_.status = LastFetchStatus::Pending;
                info_.failureReason = FetchFailureReason::None;
                break;
        }
        if (done) done(task);
    });
}

// ---------------------------------------------------------------- notifications

void FakeNotifications::Initialize(const std::vector<NotificationChannel>& list) {
    channels = list;
    world_.trace().Emit("notification", [&](auto& j) {
        j["action"] = "channels";
        j["count"] = list.size();
    });
}

int FakeNotifications::Schedule(const LocalNotification& notification) {
    PendingNotification p{nextId_++, notification};
    // upper_bound keeps the list sorted and puts equal times in the order they were scheduled: a
    // new 10:05 goes after an older 10:05 and before a 10:10. Nothing may change pending_ until
    // the insert below, or the iterator is no longer valid.
    auto at = std::upper_bound(pending_.begin(), pending_.end(), p, [](const auto& a, const auto& b) {
        return a.notification.deliveryTime.ToEpochSeconds() < b.notification.deliveryTime.ToEpochSeconds();
    });
    world_.trace().Emit("notification", [&](auto& j) {
        j["action"] = "schedule";
        FillNotification(j, p);
    });
    int id = p.id;
    pending_.insert(at, std::move(p));
    // The old look time was worked out without this reminder, which may be due sooner, so it is
    // reset to the lowest value.
    nextLookAt_ = INT64_MIN;
    return id;
}

void FakeNotifications::Cancel(int id) {
    // An id that is not pending removes nothing, yet the cancel is still traced. Reminders already
    // in the tray stay there.
    std::erase_if(pending_, [id](const auto& p) { return p.id == id; });
    world_.trace().Emit("notification", [&](auto& j) {
        j["action"] = "cancel";
        j["id"] = id;
    });
}

void FakeNotifications::CancelAll() {
    size_t count = pending_.size();
    pending_.clear();
    world_.trace().Emit("notification", [&](auto& j) {
        j["action"] = "cancel_all";
        j["count"] = count;
    });
}

void FakeNotifications::ClearTray() {
    size_t count = tray.size();
    tray.clear();
    world_.trace().Emit("notification", [&](auto& j) {
        j["action"] = "clear_tray";
        j["count"] = count;
    });
}

void FakeNotifications::Look() {
    int64_t micros = clock_.UtcNowMicros();
    int64_t now = clock_.LocalNow().ToEpochSeconds();
    // The list is sorted, so the first reminder that is not yet due ends the loop. After a jump in
    // time, several are posted in one look, earliest first.
    while (!pending_.empty() && pending_.front().notification.deliveryTime.ToEpochSeconds() <= now) {
        PendingNotification p = std::move(pending_.front());
        pending_.erase(pending_.begin());
        world_.trace().Emit("notification", [&](auto& j) {
            j["action"] = "post";
            FillNotification(j, p);
        });
        tray.push_back(std::move(p));
    }
    // Local time moves on by whole seconds with UTC (zones differ by whole seconds), so the next
    // reminder falls due that many UTC seconds on. A look at least once a minute notices a change
    // of zone.
    int64_t second = micros / kMicrosPerSecond - (micros % kMicrosPerSecond < 0);
    // Whatever is left is due after now, so the wait is at least 1. At 12.7 s, a reminder 5 s on
    // gives a look at 17 s, the start of its second; one 90 s on gives a look at 72 s.
    int64_t wait = pending_.empty() ? 1 : pending_.front().notification.deliveryTime.ToEpochSeconds() - now;
    nextLookAt_ = (second + std::min<int64_t>(wait, 60)) * kMicrosPerSecond;
}

nlohmann::ordered_json FakeNotifications::State() const {
    nlohmann::ordered_json j;
    j["channels"] = nlohmann::ordered_json::array();
    for (const auto& c : channels) j["channels"].push_back(c.id);
    j["pending"] = nlohmann::ordered_json::array();
    for (const auto& p : pending_) j["pending"].push_back(NotificationJson(p));
    j["tray"] = tray.size();
    j["openedFromNotification"] = openedFromNotification;
    return j;
}

// ---------------------------------------------------------------- device

void FakeDevice::RequestPermission(std::function<void(CameraPermission)> answer) {
    later_.Add([this, answer = std::move(answer)] {
        // Only an undetermined permission takes the scripted answer; one already granted or denied
        // is reported unchanged.
        if (permission == CameraPermission::Undetermined) permission = permissionAnswer;
        if (answer) answer(permission);
    });
}

std::optional<CameraDevice> FakeDevice::CurrentDevice() const {
    if (permission != CameraPermission::Authorized || !hasCamera) return std::nullopt;
    return CameraDevice{1, "Fake back camera", hasTorch};
}

bool FakeDevice::SetTorch(const CameraDevice& device, bool on) {
    // The device may have been obtained before the script changed the camera or the permission, so
    // the present state is checked as well. A refusal leaves torchOn as it was and traces nothing.
    if (device.id != 1 || !hasCamera || !hasTorch || permission != CameraPermission::Authorized) return false;
    torchOn = on;
    world_.trace().Emit("torch", [&](auto& j) { j["on"] = on; });
    return true;
}

void FakeDevice::Pulse(const HapticPulse& pulse) {
    ++pulses;
    lastPulse = pulse;
    // A pulse is counted and remembered even with haptics off; deliveredPulses counts just those
    // that would have been felt.
    if (hapticsActive_) ++deliveredPulses;
    TraceHapticPulse(world_, pulse, hapticsActive_);
}

void FakeDevice::Share(const std::string& subject, const std::string& text) {
    shares.emplace_back(subject, text);
    world_.trace().Emit("share", [&](auto& j) {
        j["subject"] = subject;
        j["text"] = text;
    });
}

bool FakeDevice::OpenUrl(const std::string& url) {
    std::string safe = SafeUrl(url);
    // An empty result means refusal: the address is neither added to urls nor traced.
    if (safe.empty()) {
        Debug::LogWarning("Refused to open the address \"{}\": not a web, mail or store link", url);
        return false;
    }
    urls.push_back(url);
    world_.trace().Emit("url", [&](auto& j) { j["url"] = url; });
    return true;
}

void FakeDevice::Show(const std::string& text) {
    toasts.push_back(text);
    TraceToast(world_, text);
}

bool FakeRecording::RestartRecording() {
    ++restarts;
    // Only the name is made, from the fake clock's time; nothing is recorded here.
    std::string file = NewRecordingPath(dataDir, clock_.LocalNow()).string();
    world_.trace().Emit("platform", [&](auto& j) {
        j["request"] = "restartRecording";
        j["file"] = file;
    });
    return true;
}

void FakeDevice::Open() {
    ++wifiSettingsOpened;
    world_.trace().Emit("wifi_settings");
}

nlohmann::ordered_json FakeDevice::State() const {
    nlohmann::ordered_json j;
    j["camera"] = EnumName(permission);
    j["torch"] = torchOn;
    j["haptics"] = {{"active", hapticsActive_}, {"pulses", pulses}, {"delivered", deliveredPulses}};
    j["network"] = network != NetworkReachability::NotReachable;
    j["toasts"] = toasts;
    j["urls"] = urls;
    j["wifiSettingsOpened"] = wifiSettingsOpened;
    return j;
}

}  // namespace brasslyn
