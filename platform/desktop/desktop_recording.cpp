/*
 * Builds a command line that repeats the current launch with a new recording target, then replaces
 * the running process with it. The restart makes the recording folder first and reads the launch
 * options from the proc file system, so a failure in either leaves the game running. Failures end
 * in one helper that logs, shows a toast and returns false.
 */
#include "platform/desktop/desktop_recording.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "platform/clock.h"
#include "platform/device.h"

namespace brasslyn {

std::vector<std::string> RecordingRestartArgs(const std::vector<std::string>& launchArgs,
                                              const std::string& file) {
    std::vector<std::string> args;
    for (size_t i = 0; i < launchArgs.size(); ++i) {
        const std::string& arg = launchArgs[i];
        if (i > 0 && arg == "--record") {
            // A trailing "--record" without a value just ends the loop. At index 0 the text would
            // be the program name, so it is kept.
            ++i;  // and its value
            continue;
        }
        if (i > 0 && arg.rfind("--record=", 0) == 0) continue;
        args.push_back(arg);
    }
    if (args.empty()) args.push_back("brasslyn");
    args.push_back("--record");
    args.push_back(file);
    return args;
}

std::vector<std::string> OwnCommandLine() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    size_t start = 0;
    // Arguments end in a NUL byte, so "a\0b\0" gives "a" and "b"; an empty argument between two
    // NULs is kept.
    while (start < all.size()) {
        size_t end = all.find('\0', start);
        if (end == std::string::npos) end = all.size();
        args.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return args;
}

bool DesktopRecording::Fail(const std::string& why) {
    Debug::LogError("Recorded play: cannot start a recording: {}", why);
    toast_.Show("Recording could not start: " + why);
    return false;
}

bool DesktopRecording::RestartRecording() {
    std::filesystem::path file = NewRecordingPath(dataDir_, clock_.LocalNow());
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec)
        return Fail("cannot create the folder " + file.parent_path().string() + " (" + ec.message() + ")");
    std::vector<std::string> launch = OwnCommandLine();
    if (launch.empty()) return Fail("the game's own command line cannot be read");
    std::vector<std::string> args = RecordingRestartArgs(launch, file.string());
    std::vector<char*> argv;
    // The pointers borrow the strings in args, which must not change or go away before execv.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    Debug::Log("Recorded play: starting again, recording to {}", file.string());
    ::execv("/proc/self/exe", argv.data());
    // A successful execv never returns, so reaching this line means errno holds its error.
    return Fail(std::string("the game cannot start again (") + std::strerror(errno) + ")");
}

}  // namespace brasslyn
