#pragma once
// Recorded play on the desktop: the game runs its own program again (no shell) with the options it
// was started with and a recording into a new file under the data folder.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/play_recording.h"

namespace brasslyn {

class Clock;
class Toast;

// The command line of a restart that records into `file`: args[0] is the program and stays; every
// other option stays as it was, except an earlier recording ("--record FILE" or "--record=FILE"),
// which gives way to the new one at the end.
std::vector<std::string> RecordingRestartArgs(const std::vector<std::string>& launchArgs,
                                              const std::string& file);

// The running program's own command line, read from /proc/self/cmdline; empty when it cannot be read.
std::vector<std::string> OwnCommandLine();

class DesktopRecording final : public PlayRecording {
  public:
    DesktopRecording(std::filesystem::path dataDir, Clock& clock, Toast& toast)
        : dataDir_(std::move(dataDir)), clock_(clock), toast_(toast) {}

    // Returns only when the restart failed.
    bool RestartRecording() override;

  private:
    bool Fail(const std::string& why);

    std::filesystem::path dataDir_;
    Clock& clock_;
    Toast& toast_;
};

}  // namespace brasslyn
