/*
 * Implements the desktop side of analytics, remote configuration, reminders and device requests on
 * top of a SQLite database and a few worker threads. Slow work such as transfers, timer hand-overs
 * and notification calls is posted to a worker, which posts its result back to the main queue; the
 * jobs on the workers leave the database alone, and rows are changed by the callers or by main
 * queue jobs. Jobs capture the object itself, so it has to outlive them. Reminders live in a table
 * that both the once-a-second tick and the systemd user manager work from, with a mark on each row
 * to say which of the two shows it.
 */
#include "platform/desktop/desktop_services.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <random>
#include <sstream>

#include "engine/core/text_guard.h"
#include "engine/core/world.h"
#include "engine/persist/database.h"
#include "engine/sdl/sdl_platform.h"
#include "platform/desktop/house_ads.h"
#include "platform/desktop/http.h"
#include "platform/desktop/notify_library.h"
#include "platform/platform_trace.h"

namespace brasslyn {

namespace {

constexpr long kSinkTimeoutSeconds = 5;
// Caps how many kept events one start puts on the network queue. Rows beyond it stay in the outbox
// for a later run.
constexpr int kOutboxResentPerRun = 1000;
constexpr long kFetchTimeoutSeconds = 10;
constexpr double kThrottleSeconds = 60;
constexpr int64_t kOncePerSecond = kMicrosPerSecond;

const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS analytics_events(id INTEGER PRIMARY KEY, at TEXT NOT NULL, service TEXT NOT "
    "NULL, "
    "name TEXT NOT NULL, params TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS pending_notifications(id INTEGER PRIMARY KEY AUTOINCREMENT, deliver_at TEXT "
    "NOT "
    "NULL, title TEXT NOT NULL, body TEXT NOT NULL, channel TEXT NOT NULL, small_icon TEXT NOT NULL, "
    "large_icon "
    "TEXT NOT NULL, badge INTEGER, on_timer INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS platform_state(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS analytics_outbox(id INTEGER PRIMARY KEY, body TEXT NOT NULL)",
};

void EnsureSchema(Database& db) {
    if (db.IsReadOnly()) return;  // the tables of a read-only file are used as they are
    for (const char* sql : kSchema)
        if (!db.Exec(sql))
            Debug::LogError("The platform tables could not be created; events and reminders are lost");
}

// Rows handed to the user manager are marked, so they are not posted a second time by the game.
// True when the table has (or now has) that mark.
bool EnsureTimerColumn(Database& db) {
    {
        // The inner block ends this query before the table is altered below.
        Statement has = db.Prepare(
            "SELECT COUNT(*) FROM pragma_table_info('pending_notifications') WHERE name = 'on_timer'");
        if (!has.Valid() || has.Step("reading the reminder table") != SQLITE_ROW) return false;
        if (has.ColumnInt(0) > 0) return true;
    }
    if (db.IsReadOnly()) return false;
    if (db.Exec("ALTER TABLE pending_notifications ADD COLUMN on_timer INTEGER NOT NULL DEFAULT 0"))
        return true;
    Debug::LogError("The reminder table could not be extended; reminders are shown while the game runs");
    return false;
}

// Whole seconds only: the division drops the fraction, so 1,999,999 microseconds becomes second 1.
// The "Z" marks the text as UTC, unlike reminder times, which are local.
std::string UtcText(int64_t micros) {
    return LocalDateTime::FromEpochSeconds(micros / kMicrosPerSecond).ToString() + "Z";
}

}  // namespace

std::optional<std::map<std::string, nlohmann::json>> ParseRemoteConfigDocument(const std::string& text,
                                                                               std::string& error) {
    // Nesting is checked on the raw text, before the parser builds a tree from it.
    if (auto deep = CheckJsonDepth(text)) {
        error = "the remote configuration is " + *deep;
        return std::nullopt;
    }
    // The flags mean no callback, no exceptions and comments allowed. Broken text gives a
    // discarded value, which is not an object, so it fails the same test as a valid array or
    // number would. An empty object passes and gives an empty map.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false, true);
    if (!j.is_object()) {
        error = "the remote configuration is not a JSON object";
        return std::nullopt;
    }
    std::map<std::string, nlohmann::json> values;
    for (auto it = j.begin(); it != j.end(); ++it) values[it.key()] = it.value();
    return values;
}

// ---------------------------------------------------------------- clock

int64_t SystemClock::UtcNowMicros() const {
    using namespace std::chrono;
    // This is wall-clock time and can jump when the system clock is set; the once-a-second checks
    // below use the world's unscaled time instead.
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

LocalDateTime SystemClock::LocalNow() const {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2.
    return LocalDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// ---------------------------------------------------------------- events

DesktopEvents::DesktopEvents(World& world, Database& db, const DesktopSettings& settings, Clock& clock,
                             MainQueue& main, CallbackThread& network, const std::atomic<bool>& cancel)
    : world_(world),
      db_(db),
      settings_(settings),
      clock_(clock),
      main_(main),
      network_(network),
      cancel_(cancel) {
    // The tables are made before the sink is looked at, because events are recorded locally even
    // when no sink is set.
    EnsureSchema(db_);
    if (settings_.analyticsSinkUrl.empty()) return;
    if (auto problem = CheckServiceUrl(settings_.analyticsSinkUrl, false)) {
        Debug::LogError("The analytics sink address is not used: {}", *problem);
        return;
    }
    sinkUsable_ = true;
    // What an earlier run could not send goes first.
    Statement unsent = db_.Prepare("SELECT id, body FROM analytics_outbox ORDER BY id LIMIT ?1");
    unsent.Bind(1, static_cast<std::int64_t>(kOutboxResentPerRun));
    // The rows are read out completely before the first one is sent. They stay in the table until
    // a transfer succeeds.
    std::vector<std::pair<int64_t, std::string>> rows;
    while (unsent.Valid() && unsent.Step("reading unsent analytics events") == SQLITE_ROW)
        rows.emplace_back(unsent.ColumnInt(0), unsent.ColumnText(1));
    for (auto& [id, body] : rows) Send(id, body);
}

// Writes the event to the local table first, then, with a usable sink, to the outbox and the
// network. Both copies carry the same time text.
void DesktopEvents::Record(const std::string& service, const std::string& name, const EventParams& params) {
    TraceAnalytics(world_, service, name, params);
    std::string at = UtcText(clock_.UtcNowMicros());
    // The replace handler swaps invalid UTF-8 for a replacement character; the default handler
    // would throw on it.
    std::string paramsJson =
        EventParamsToJson(params).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    db_.Prepare("INSERT INTO analytics_events(at, service, name, params) VALUES(?, ?, ?, ?)")
        .Bind(1, at)
        .Bind(2, service)
        .Bind(3, name)
        .Bind(4, paramsJson)
        .Run("recording an analytics event");
    if (!sinkUsable_) return;
    nlohmann::ordered_json body{{"at", at}, {"service", service}, {"name", name}};
    body["params"] = EventParamsToJson(params);
    std::string text = body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // Stays 0 when the outbox row cannot be written. The event is still sent once, but there is no
    // row to clear or to send again.
    int64_t id = 0;
    {
        Statement keep = db_.Prepare("INSERT INTO analytics_outbox(body) VALUES(?1) RETURNING id");
        keep.Bind(1, text);
        if (keep.Valid() && keep.Step("keeping an analytics event to send") == SQLITE_ROW)
            id = keep.ColumnInt(0);
    }
    Send(id, text);
}

// Transfers on the network thread and clears the outbox row from the main queue. A row goes away
// only after a successful transfer, so a run that ends between the two sends that event again next
// time: delivery is at least once, not exactly once.
void DesktopEvents::Send(int64_t outboxId, const std::string& body) {
    network_.Post([this, outboxId, url = settings_.analyticsSinkUrl, body] {
        HttpResult r = HttpTransfer(url, body, false, kSinkTimeoutSeconds, &cancel_);
        main_.Post([this, outboxId, ok = r.ok, error = r.error] {
            if (ok) {
                if (outboxId > 0)
                    db_.Prepare("DELETE FROM analytics_outbox WHERE id = ?1")
                        .Bind(1, outboxId)
                        .Run("clearing a sent analytics event");
                return;
            }
            // One warning per run is enough; without a connection each event would log its own.
            if (sinkFailureLogged_) return;
            sinkFailureLogged_ = true;
            Debug::LogWarning("Analytics events could not be sent ({}); they are sent at the next run",
                              error);
        });
    });
}

// The answer comes through the main queue, not from inside this call. The callback must not be
// empty, as it is called without a check.
void DesktopEvents::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    main_.Post([done = std::move(done)] { done(DependencyStatus::Available); });
}

void DesktopEvents::Initialize(std::function<void()> done, std::function<void(bool)>) {
    main_.Post([this, done = std::move(done)] {
        // Set before the callback, so code in it already sees the initialized state. The second
        // callback is ignored.
        socialInitialized_ = true;
        if (done) done();
    });
}

// Looks in memory, then in the database, and makes a new id only when both are empty. If storing
// it fails, the id lasts for this run only.
std::string DesktopEvents::DeviceId() {
    if (!deviceId_.empty()) return deviceId_;
    {
        Statement read = db_.Prepare("SELECT value FROM platform_state WHERE key = 'device_id'");
        if (read.Valid() && read.Step("reading the device id") == SQLITE_ROW) deviceId_ = read.ColumnText(0);
    }
    if (deviceId_.empty()) {
        std::random_device random;
        std::ostringstream id;
        // Four 32-bit values of eight hex digits make 32 characters. The width applies to one
        // output only, so it is set again in each round; with the fill, 0x1f becomes 0000001f and
        // the length stays fixed.
        for (int i = 0; i < 4; ++i) id << std::hex << std::setw(8) << std::setfill('0') << random();
        deviceId_ = id.str();
        db_.Prepare("INSERT OR REPLACE INTO platform_state(key, value) VALUES('device_id', ?)")
            .Bind(1, deviceId_)
            .Run("storing the device id");
    }
    return deviceId_;
}

// ---------------------------------------------------------------- remote configuration

DesktopRemoteConfig::DesktopRemoteConfig(const std::filesystem::path& dataDir,
                                         const DesktopSettings& settings, Clock& clock, MainQueue& main,
                                         CallbackThread& network, const std::atomic<bool>& cancel)
    : dataDir_(dataDir),
      settings_(settings),
      clock_(clock),
      main_(main),
      network_(network),
      cancel_(cancel) {}

// Fetches on the network thread and applies the result from the main queue, so values_ and info_
// are not changed by the worker. The first argument is ignored: each call fetches unless one is
// already running.
void DesktopRemoteConfig::FetchAsync(int64_t, std::function<void(FetchTaskOutcome)> done) {
    if (inFlight_) {
        // A call during a running fetch does not join it. It gets Canceled through the main queue,
        // while the first fetch goes on and reports to its own callback.
        main_.Post([this, done = std::move(done)] {
            info_.status = LastFetchStatus::Pending;
            if (done) done(FetchTaskOutcome::Canceled);
        });
        return;
    }
    inFlight_ = true;
    std::string url = settings_.remoteConfigUrl;
    std::filesystem::path file;
    // An address wins over a file. The file name is taken relative to the data folder.
    if (url.empty() && !settings_.remoteConfigFile.empty()) file = dataDir_ / settings_.remoteConfigFile;
    // The lambda is mutable so that done can be moved on into the main queue job.
    network_.Post([this, url, file, done = std::move(done)]() mutable {
        HttpResult r;
        if (!url.empty()) {
            r = HttpTransfer(url, std::nullopt, true, kFetchTimeoutSeconds, &cancel_);
        } else if (!file.empty()) {
            r = ReadLocalFile(file.string());
        } else {
            // With no source set, an empty document counts as a successful fetch.
            r.ok = true;
            r.body = "{}";
        }
        std::string parseError;
        auto values = r.ok ? ParseRemoteConfigDocument(r.body, parseError) : std::nullopt;
        main_.Post([this, r, values, parseError, done = std::move(done)] {
            // Cleared before done runs, so the callback can start the next fetch.
            inFlight_ = false;
            FetchTaskOutcome outcome = FetchTaskOutcome::Completed;
            if (values) {
                values_.Fetched(*values);
                info_.status = LastFetchStatus::Success;
                info_.failureReason = FetchFailureReason::None;
                info_.fetchTimeUtcMicros = clock_.UtcNowMicros();
            } else {
                // A failed fetch leaves values_ as it was, so values fetched earlier stay in use.
                outcome = FetchTaskOutcome::Faulted;
                info_.status = LastFetchStatus::Failure;
                // 429 is the HTTP status for too many requests. The end of the throttling is set
                // to 60 seconds from now; it is recorded here, not enforced by this method.
                if (r.status == 429) {
                    info_.failureReason = FetchFailureReason::Throttled;
                    info_.throttledEndTimeUtcMicros =
                        clock_.UtcNowMicros() + SecondsToMicros(kThrottleSeconds);
                } else {
                    info_.failureReason = FetchFailureReason::Error;
                    // When the transfer worked, the fault lies in the document, so the parse error
                    // is the one to log.
                    Debug::LogWarning("Remote configuration fetch failed: {}", r.ok ? parseError : r.error);
                }
            }
            if (done) done(outcome);
        });
    });
}

// ---------------------------------------------------------------- notifications

DesktopNotifications::DesktopNotifications(World& world, Database& db, Clock& clock, MainQueue& main,
                                           std::unique_ptr<UserTimers> timers)
    : world_(world), db_(db), clock_(clock), main_(main), timers_(std::move(timers)) {
    EnsureSchema(db_);
    hasTimerColumn_ = EnsureTimerColumn(db_);
    // A hand-over that cannot be written down would be shown twice.
    timersUsable_ = timers_ != nullptr && hasTimerColumn_ && !db_.IsReadOnly();
}

DesktopNotifications::~DesktopNotifications() {
    // The workers are stopped first, because jobs on poster_ use the same shown_ and notify_ that
    // are released next.
    Shutdown();
    if (notify_) {
        for (void* n : shown_) notify_->objectUnref(n);
        if (notifyStarted_) notify_->uninit();
    }
}

void DesktopNotifications::Shutdown() {
    stopTimers_ = true;  // a hand-over in progress stops after the command it is running
    timerThread_.Stop();
    poster_.Stop();
}

void DesktopNotifications::Initialize(const std::vector<NotificationChannel>& channels) {
    channels_ = channels;
    world_.trace().Emit("notification", [&](auto& j) {
        j["action"] = "channels";
        j["count"] = channels.size();
    });
}

// Stores the reminder and returns its row id, or 0 when it could not be stored. Nothing is shown
// or handed over here; the dirty flag makes a later tick do that.
int DesktopNotifications::Schedule(const LocalNotification& n) {
    Statement insert = db_.Prepare(
        "INSERT INTO pending_notifications(deliver_at, title, body, channel, small_icon, large_icon, badge) "
        "VALUES(?, ?, ?, ?, ?, ?, ?) RETURNING id");
    insert.Bind(1, n.deliveryTime.ToString())
        .Bind(2, n.title)
        .Bind(3, n.body)
        .Bind(4, n.channelId)
        .Bind(5, n.smallIcon)
        .Bind(6, n.largeIcon);
    // Left unbound, the parameter is NULL, which Rows reads back as no badge.
    if (n.badgeNumber) insert.Bind(7, static_cast<int64_t>(*n.badgeNumber));
    if (!insert.Valid() || insert.Step("scheduling a notification") != SQLITE_ROW) return 0;
    int id = static_cast<int>(insert.ColumnInt(0));
    // The first step stops at the row RETURNING gives; this one takes the INSERT to its end.
    insert.Step("scheduling a notification");
    timersDirty_ = true;
    world_.trace().Emit("notification", [&](auto& j) {
        j["action"] = "schedule";
        j["id"] = id;
        j["time"] = n.deliveryTime.ToString();
        j["channel"] = n.channelId;
        j["title"] = n.title;
        j["body"] = n.body;
    });
    return id;
}

void DesktopNotifications::Cancel(int id) {
    db_.Prepare("DELETE FROM pending_notifications WHERE id = ?")
        .Bind(1, static_cast<int64_t>(id))
        .Run("cancelling a notification");
    // The user manager may already hold this reminder, so the next sync has to hand it a list
    // without it.
    timersDirty_ = true;
    world_.trace().Emit("notification", [&](auto& j) {
        j["action"] = "cancel";
        j["id"] = id;
    });
}

void DesktopNotifications::CancelAll() {
    db_.Prepare("DELETE FROM pending_notifications").Run("cancelling the notifications");
    // Read straight after the DELETE, before another statement can change the count.
    int count = db_.Changes();
    timersDirty_ = true;
    world_.trace().Emit("notification", [&](auto& j) {
        j["action"] = "cancel_all";
        j["count"] = count;
    });
}

void DesktopNotifications::ClearTray() {
    world_.trace().Emit("notification", [&](auto& j) { j["action"] = "clear_tray"; });
    // Done on the poster's thread because shown_ is filled there. Handles get into shown_ only
    // after notify_ was loaded, so an empty list never touches the library.
    poster_.Post([this] {
        for (void* n : shown_) {
            notify_->close(static_cast<NotifyNotification*>(n), nullptr);
            notify_->objectUnref(n);
        }
        shown_.clear();
    });
}

std::vector<DesktopNotifications::Row> DesktopNotifications::Rows() const {
    std::vector<Row> out;
    // A table without the mark gets a constant 0 in its place, so the column numbers below hold
    // for both queries.
    Statement select = db_.Prepare(
        hasTimerColumn_
            ? "SELECT id, deliver_at, title, body, channel, small_icon, large_icon, badge, on_timer "
              "FROM pending_notifications ORDER BY deliver_at, id"
            : "SELECT id, deliver_at, title, body, channel, small_icon, large_icon, badge, 0 "
              "FROM pending_notifications ORDER BY deliver_at, id");
    while (select.Valid() && select.Step("reading the notifications") == SQLITE_ROW) {
        Row row;
        PendingNotification& p = row.pending;
        p.id = static_cast<int>(select.ColumnInt(0));
        auto time = LocalDateTime::Parse(select.ColumnText(1));
        if (!time) {
            Debug::LogError("Pending notification {} has an unreadable time \"{}\"; it is skipped", p.id,
                            select.ColumnText(1));
            // The row is skipped but stays in the table, so it is reported again at each read.
            continue;
        }
        p.notification.deliveryTime = *time;
        p.notification.title = select.ColumnText(2);
        p.notification.body = select.ColumnText(3);
        p.notification.channelId = select.ColumnText(4);
        p.notification.smallIcon = select.ColumnText(5);
        p.notification.largeIcon = select.ColumnText(6);
        // NULL and 0 differ: a stored 0 is a badge number of zero, NULL means none was given.
        if (select.ColumnType(7) != SQLITE_NULL)
            p.notification.badgeNumber = static_cast<int>(select.ColumnInt(7));
        row.onTimer = select.ColumnInt(8) != 0;
        out.push_back(std::move(row));
    }
    return out;
}

std::vector<PendingNotification> DesktopNotifications::Pending() const {
    std::vector<PendingNotification> out;
    for (Row& row : Rows()) out.push_back(std::move(row.pending));
    return out;
}

// Runs at most once a second on unscaled time. It first starts a hand-over if reminders changed,
// and otherwise takes due rows out of the table and shows those that are not marked for the user
// manager.
void DesktopNotifications::Tick() {
    int64_t now = world_.time().unscaledTimeMicros;
    if (now < nextCheckMicros_) return;
    nextCheckMicros_ = now + kOncePerSecond;
    if (timersUsable_ && timersDirty_ && !timerSyncInFlight_) StartTimerSync();
    // While the user manager is being brought up to date, what it is taking is not posted here too.
    if (timerSyncInFlight_) return;
    std::string localNow = clock_.LocalNow().ToString();
    std::vector<Row> due;
    // Times are compared as text, which relies on ToString giving text that sorts in time order. A
    // time equal to now is due, and so are those missed while the game was not running.
    for (auto& row : Rows())
        if (row.pending.notification.deliveryTime.ToString() <= localNow) due.push_back(std::move(row));
    for (const Row& row : due) {
        const PendingNotification& p = row.pending;
        const bool onTimer = row.onTimer;
        // The row goes before the reminder is shown, so the next tick cannot post it twice. A
        // display that fails later is not tried again.
        db_.Prepare("DELETE FROM pending_notifications WHERE id = ?")
            .Bind(1, static_cast<int64_t>(p.id))
            .Run("posting a notification");
        world_.trace().Emit("notification", [&](auto& j) {
            j["action"] = "post";
            j["id"] = p.id;
            j["time"] = p.notification.deliveryTime.ToString();
            j["by"] = onTimer ? "user_manager" : "game";
        });
        if (!onTimer) Post(p);  // the user manager shows its own, game running or not
    }
}

void DesktopNotifications::StartTimerSync() {
    timerSyncInFlight_ = true;
    // Cleared at the start, not at the end: a reminder added or cancelled during the sync sets it
    // again, and another sync follows.
    timersDirty_ = false;
    std::string localNow = clock_.LocalNow().ToString();
    std::vector<TimedReminder> wanted;
    for (const Row& row : Rows()) {
        const LocalNotification& n = row.pending.notification;
        // Reminders already due are left to Tick. The strict comparison here and the "<=" there
        // put each time on one side only.
        if (n.deliveryTime.ToString() > localNow)
            wanted.push_back({row.pending.id, n.deliveryTime, n.title, n.body, n.channelId});
    }
    // The worker gets its own copy of the list and does not read the table. The ids travel back
    // with the result so that reminders the user manager did not take can be marked too.
    timerThread_.Post([this, wanted = std::move(wanted)] {
        bool available = timers_->Available();
        std::vector<int> onTimer;
        if (available) onTimer = timers_->Sync(wanted, stopTimers_);
        std::vector<int> wantedIds;
        for (const TimedReminder& r : wanted) wantedIds.push_back(r.id);
        main_.Post([this, available, wantedIds = std::move(wantedIds), onTimer = std::move(onTimer)] {
            FinishTimerSync(available, wantedIds, onTimer);
        });
    });
}

void DesktopNotifications::FinishTimerSync(bool available, const std::vector<int>& wanted,
                                           const std::vector<int>& onTimer) {
    timerSyncInFlight_ = false;
    if (!available) {
        // No further sync is started in this run.
        timersUsable_ = false;
        Debug::Log("No systemd user manager in this session: reminders are shown while the game runs");
        world_.trace().Emit("notification", [&](auto& j) {
            j["action"] = "user_timers";
            j["available"] = false;
        });
        return;
    }
    // Marks are written both ways. With 3, 5 and 8 wanted and 3 and 8 taken, row 5 is set to 0 and
    // the game shows it itself. An id cancelled in the meantime matches no row.
    for (int id : wanted) {
        bool taken = std::find(onTimer.begin(), onTimer.end(), id) != onTimer.end();
        db_.Prepare("UPDATE pending_notifications SET on_timer = ? WHERE id = ?")
            .Bind(1, static_cast<int64_t>(taken ? 1 : 0))
            .Bind(2, static_cast<int64_t>(id))
            .Run("handing reminders to the user manager");
    }
    if (onTimer.size() < wanted.size() && !timerFailureLogged_) {
        timerFailureLogged_ = true;
        Debug::LogWarning(
            "{} of {} reminders could not be handed to the systemd user manager; they are shown while the "
            "game "
            "runs",
            wanted.size() - onTimer.size(), wanted.size());
    }
    world_.trace().Emit("notification", [&](auto& j) {
        j["action"] = "user_timers";
        j["available"] = true;
        j["count"] = onTimer.size();
    });
}

// Shows one reminder from the poster's thread, loading the notification library on first use.
// After one failure notifyFailed_ makes later jobs return at once, so the warning appears once.
void DesktopNotifications::Post(const PendingNotification& due) {
    poster_.Post([this, title = due.notification.title, body = due.notification.body,
                  icon = due.notification.largeIcon, channel = due.notification.channelId] {
        if (notifyFailed_) return;
        std::string why;
        if (!notify_) notify_ = NotifyLibrary::Get(&why);
        if (!notify_) {
            notifyFailed_ = true;
            main_.Post([why] { Debug::LogWarning("Desktop notifications are unavailable: {}", why); });
            return;
        }
        if (!notifyStarted_) notifyStarted_ = notify_->init("Brasslyn");
        GError* error = nullptr;
        NotifyNotification* n =
            notifyStarted_ ? notify_->notificationNew(title.c_str(), body.c_str(), nullptr) : nullptr;
        // Null when the library could not be started, which leads to the failure branch below with
        // no error object.
        if (n) {
            if (!channel.empty()) notify_->setCategory(n, channel.c_str());
            if (notify_->show(n, &error)) {
                // The reference is kept so that ClearTray can close the notification; it is
                // released there or in the destructor.
                shown_.push_back(n);
                return;
            }
            notify_->objectUnref(n);
        }
        notifyFailed_ = true;
        // The message is copied into why before the error is freed.
        why = error ? error->message : "no notification server";
        if (error) notify_->errorFree(error);
        main_.Post([why] {
            Debug::LogWarning("Desktop notifications are unavailable ({}); reminders are not shown", why);
        });
    });
}

// ---------------------------------------------------------------- device

DesktopDevice::DesktopDevice(World& world, HouseAds& house, MainQueue& main)
    : world_(world), house_(house), main_(main), network_(ReadInterfaces()) {}

// Reports a network when an interface other than loopback is up, running and has an IPv4 or IPv6
// address. It does not test whether a server can be reached.
NetworkReachability DesktopDevice::ReadInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    NetworkReachability result = NetworkReachability::NotReachable;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) ||
            !(i->ifa_flags & IFF_RUNNING))
            continue;
        int family = i->ifa_addr->sa_family;
        if (family == AF_INET || family == AF_INET6) {
            result = NetworkReachability::ViaLocalAreaNetwork;
            // Leaves the loop instead of returning, as the list still has to be freed.
            break;
        }
    }
    freeifaddrs(list);
    return result;
}

// Refreshes the stored answer once a second; the constructor made the first reading.
void DesktopDevice::Tick() {
    int64_t now = world_.time().unscaledTimeMicros;
    if (now < nextRefreshMicros_) return;
    nextRefreshMicros_ = now + kOncePerSecond;
    network_ = ReadInterfaces();
}

void DesktopDevice::RequestPermission(std::function<void(CameraPermission)> answer) {
    // Nobody is asked: the answer is Authorized, and it arrives through the main queue as a real
    // prompt's answer would, after this call.
    main_.Post([answer = std::move(answer)] {
        if (answer) answer(CameraPermission::Authorized);
    });
}

namespace {

RumbleRequest ToRumble(const HapticPulse& pulse) {
    auto strength = [](float v) {
        // Scales 0..1 to the full 16-bit range: 0.5 gives 32767.5, rounded to 32768. Clamping
        // first keeps the result from wrapping in the cast.
        return static_cast<uint16_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535.0f));
    };
    // Seconds become milliseconds, with 10 seconds as the limit: 0.25 gives 250 and 30 gives
    // 10000.
    return {strength(pulse.low), strength(pulse.high),
            static_cast<uint32_t>(std::lround(std::clamp(pulse.seconds, 0.0f, 10.0f) * 1000.0f))};
}

}  // namespace

void DesktopDevice::Pulse(const HapticPulse& pulse) {
    // Traced even when haptics are off, with that state passed along.
    TraceHapticPulse(world_, pulse, hapticsActive_);
    if (hapticsActive_) world_.Service<DeviceRequests>().AskRumble(ToRumble(pulse));
}

void DesktopDevice::Share(const std::string& subject, const std::string& text) {
    world_.trace().Emit("share", [&](auto& j) {
        j["subject"] = subject;
        j["text"] = text;
    });
    auto& requests = world_.Service<DeviceRequests>();
    // A newer text replaces one still waiting. The subject goes to the trace only.
    requests.clipboardTexts.clear();
    requests.clipboardTexts.push_back(text);
    Show("Copied to the clipboard: " + text);
}

bool DesktopDevice::OpenUrl(const std::string& url) {
    std::string safe = SafeUrl(url);
    if (safe.empty()) {
        Debug::LogWarning("Refused to open the address \"{}\": not a web, mail or store link", url);
        return false;
    }
    world_.trace().Emit("url", [&](auto& j) { j["url"] = url; });
    auto& requests = world_.Service<DeviceRequests>();
    // A full queue refuses the address, though the trace above already has it.
    if (requests.urls.size() >= DeviceRequests::kMaxQueued) return false;
    requests.urls.push_back(safe);
    return true;
}

// The toast goes to the trace, the log and the house ads' overlay, which gets unscaled time as its
// start.
void DesktopDevice::Show(const std::string& text) {
    TraceToast(world_, text);
    Debug::Log("Toast: {}", text);
    house_.ShowToast(text, world_.time().unscaledTimeMicros);
}

void DesktopDevice::Open() {
    Show("This computer has no Wi-Fi settings page");
}

}  // namespace brasslyn
