#include "platform/desktop/user_timers.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace brasslyn {

namespace {

constexpr const char* kTimerSuffix = ".timer";

// Every `special` in text doubled: the escape for one literal of it.
std::string Doubled(const std::string& text, char special) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == special) out += special;
    }
    return out;
}

// The user manager replaces "$NAME" and "${NAME}" in a command's arguments with its environment
// when the timer runs; "$$" is its escape for one literal '$'.
std::string KeepDollars(const std::string& text) {
    return Doubled(text, '$');
}

// notify-send expands C escapes in the body ("\n" becomes a line break); a doubled backslash is
// one literal backslash.
std::string KeepBackslashes(const std::string& text) {
    return Doubled(text, '\\');
}

}  // namespace

std::optional<UserTimers::Tools> UserTimers::FindTools() {
    Tools tools{FindOnPath("systemd-run"), FindOnPath("systemctl"), FindOnPath("notify-send")};
    if (tools.systemdRun.empty() || tools.systemctl.empty() || tools.notifySend.empty()) return std::nullopt;
    return tools;
}

std::string UserTimers::UnitPrefixFor(const std::filesystem::path& dataDir) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(dataDir, ec);
    std::string text = (ec ? dataDir : absolute).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", h);
    return std::string("brasslyn-reminder-") + hex + "-";
}

std::string UserTimers::CalendarTime(const LocalDateTime& at) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", at.year, at.month, at.day, at.hour,
                  at.minute, at.second);
    return text;
}

UserTimers::UserTimers(ProcessRunner& runner, std::string unitPrefix, Tools tools,
                       std::filesystem::path runtimeDir)
    : runner_(runner),
      prefix_(std::move(unitPrefix)),
      tools_(std::move(tools)),
      runtimeDir_(std::move(runtimeDir)) {}

bool UserTimers::Available() {
    if (available_) return *available_;
    std::error_code ec;
    available_ = false;
    if (runtimeDir_.empty() || !std::filesystem::is_directory(runtimeDir_ / "systemd", ec)) return false;
    // Exit status 1 with "degraded" (a failed unit somewhere) still means a working manager.
    ProcessOutcome state = runner_.Run({tools_.systemctl, "--user", "is-system-running"});
    std::string word = state.output.substr(0, state.output.find_first_of(" \n"));
    available_ = state.started &&
                 (word == "running" || word == "degraded" || word == "starting" || word == "initializing");
    return *available_;
}

std::string UserTimers::UnitName(int id) const {
    return prefix_ + std::to_string(id);
}

std::optional<int> UserTimers::IdOfUnit(const std::string& unit) const {
    std::string_view name(unit);
    std::string_view suffix(kTimerSuffix);
    if (name.size() <= prefix_.size() + suffix.size() || name.substr(0, prefix_.size()) != prefix_ ||
        name.substr(name.size() - suffix.size()) != suffix)
        return std::nullopt;
    std::string_view digits = name.substr(prefix_.size(), name.size() - prefix_.size() - suffix.size());
    if (digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(std::string(digits));
}

std::vector<int> UserTimers::ListOurs() {
    ProcessOutcome listed = runner_.Run({tools_.systemctl, "--user", "list-units", "--all", "--plain",
                                         "--no-legend", "--type=timer", prefix_ + "*" + kTimerSuffix});
    std::vector<int> ids;
    if (!listed.started || listed.exitCode != 0) return ids;
    std::istringstream lines(listed.output);
    std::string line;
    while (std::getline(lines, line)) {
        // The unit is the first word, after a state mark ("●") where systemctl prints one.
        std::istringstream words(line);
        std::string word;
        for (int i = 0; i < 2 && words >> word; ++i) {
            if (auto id = IdOfUnit(word)) {  // anything else is not ours
                ids.push_back(*id);
                break;
            }
        }
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

bool UserTimers::Add(const TimedReminder& r) {
    std::vector<std::string> argv = {
        tools_.systemdRun,
        "--user",
        "--quiet",
        "--collect",
        "--unit=" + UnitName(r.id),
        "--description=Brasslyn reminder",
        "--on-calendar=" + CalendarTime(r.at),
        // Shown on the minute, and gone from the manager once it has fired.
        "--timer-property=AccuracySec=1s",
        "--timer-property=RemainAfterElapse=no",
        "--",
        tools_.notifySend,
        "--app-name=Brasslyn",
    };
    if (!r.channel.empty()) argv.push_back("--category=" + KeepDollars(r.channel));
    // After "--" a title or text that begins with '-' is not taken for an option.
    argv.push_back("--");
    argv.push_back(KeepDollars(r.title));
    argv.push_back(KeepDollars(KeepBackslashes(r.body)));
    ProcessOutcome made = runner_.Run(argv);
    return made.started && made.exitCode == 0;
}

void UserTimers::Stop(const std::vector<int>& ids) {
    if (ids.empty()) return;
    std::vector<std::string> argv = {tools_.systemctl, "--user", "stop"};
    for (int id : ids) argv.push_back(UnitName(id) + kTimerSuffix);
    runner_.Run(argv);
}

std::vector<int> UserTimers::Sync(const std::vector<TimedReminder>& wanted, const std::atomic<bool>& cancel) {
    std::vector<int> present = ListOurs();
    std::vector<int> unwanted;
    for (int id : present)
        if (std::none_of(wanted.begin(), wanted.end(), [id](const TimedReminder& r) { return r.id == id; }))
            unwanted.push_back(id);
    Stop(unwanted);
    std::vector<int> onTimer;
    for (const TimedReminder& r : wanted) {
        if (std::binary_search(present.begin(), present.end(), r.id)) {
            onTimer.push_back(r.id);
            continue;
        }
        if (cancel) break;
        if (Add(r)) onTimer.push_back(r.id);
    }
    return onTimer;
}

}  // namespace brasslyn
