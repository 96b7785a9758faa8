#pragma once
// Reminders handed to the session's systemd user manager, so they arrive while the game is closed:
// one transient timer per reminder, made with systemd-run, that runs notify-send at its time. The
// units are named "brasslyn-reminder-<profile>-<id>": <profile> tells this data folder's reminders
// from another's, <id> is the reminder's row. Only units with exactly that prefix are ever listed or
// stopped, so the user's other timers are never touched.
#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/desktop/process_runner.h"

namespace brasslyn {

struct TimedReminder {
    int id = 0;
    LocalDateTime at;
    std::string title, body, channel;
};

class UserTimers {
  public:
    struct Tools {
        std::string systemdRun, systemctl, notifySend;  // full paths
    };
    // The three programs on PATH; nothing when one is missing.
    static std::optional<Tools> FindTools();
    // "brasslyn-reminder-" and eight hex digits from the data folder's absolute path, then "-".
    static std::string UnitPrefixFor(const std::filesystem::path& dataDir);
    // systemd's calendar form of a local time: "2026-12-28 21:00:00".
    static std::string CalendarTime(const LocalDateTime& at);

    // runtimeDir: $XDG_RUNTIME_DIR ("" when unset); a user manager keeps its "systemd" folder there.
    UserTimers(ProcessRunner& runner, std::string unitPrefix, Tools tools, std::filesystem::path runtimeDir);

    // Whether a user manager runs for this session; asked once, then remembered.
    bool Available();
    std::string UnitName(int id) const;  // without the ".timer"

    // Makes the user manager hold exactly `wanted` of our reminders: ours that are not wanted are
    // stopped, the missing ones are made. Returns the ids that are on a timer afterwards. Stops
    // early, with what it has, once *cancel turns true.
    std::vector<int> Sync(const std::vector<TimedReminder>& wanted, const std::atomic<bool>& cancel);

    // The timers of ours that the user manager holds, by id.
    std::vector<int> ListOurs();
    bool Add(const TimedReminder& reminder);
    void Stop(const std::vector<int>& ids);

  private:
    std::optional<int> IdOfUnit(const std::string& unit) const;
    ProcessRunner& runner_;
    std::string prefix_;
    Tools tools_;
    std::filesystem::path runtimeDir_;
    std::optional<bool> available_;
};

}  // namespace brasslyn
