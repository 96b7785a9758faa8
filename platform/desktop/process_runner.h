#pragma once
// Running a helper program (systemd-run, systemctl) with an argument vector: no shell ever sees the
// arguments, so quotes, semicolons, "$(...)" or a leading '-' in a reminder's text stay data.
// Behind an interface so tests record the argument vectors instead of starting programs.
#include <string>
#include <vector>

namespace brasslyn {

struct ProcessOutcome {
    bool started = false;  // false when the program could not be started at all
    int exitCode = -1;     // its exit status; -1 when it did not exit normally
    std::string output;    // what it wrote to its standard output, at most kMaxOutputBytes
    static constexpr size_t kMaxOutputBytes = 256 * 1024;
};

class ProcessRunner {
  public:
    virtual ~ProcessRunner() = default;
    // Runs argv[0] (looked up on PATH when it has no '/') with the rest as its arguments and
    // waits for it. Blocking: for worker threads only.
    virtual ProcessOutcome Run(const std::vector<std::string>& argv) = 0;
};

// posix_spawnp with standard input and error on /dev/null and standard output read through a pipe.
class SpawnProcessRunner final : public ProcessRunner {
  public:
    ProcessOutcome Run(const std::vector<std::string>& argv) override;
};

// The full path of an executable named `name` on PATH, or "" when there is none.
std::string FindOnPath(const std::string& name);

}  // namespace brasslyn
