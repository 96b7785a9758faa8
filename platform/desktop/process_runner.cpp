/*
 * Starts a program directly from an argument vector, reads its standard output to the end, and
 * only then collects its exit status. An early failure returns the outcome with started still
 * false. The PATH search is a separate helper that skips relative entries and returns the first
 * match.
 */
#include "platform/desktop/process_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace brasslyn {

ProcessOutcome SpawnProcessRunner::Run(const std::vector<std::string>& args) {
    ProcessOutcome outcome;
    if (args.empty()) return outcome;
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int out[2];
    // O_CLOEXEC keeps both original pipe ends out of the started program; the copy that dup2 puts
    // on descriptor 1 does not inherit the flag and stays open.
    if (pipe2(out, O_CLOEXEC) != 0) return outcome;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, the read loop below would never see end of file.
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        return outcome;
    }
    outcome.started = true;
    char buffer[4096];
    for (;;) {
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // With 1000 bytes of room left and 4096 read, 1000 are kept; reading goes on so the
        // program cannot block on a full pipe.
        size_t room = ProcessOutcome::kMaxOutputBytes - outcome.output.size();
        outcome.output.append(buffer, std::min(room, static_cast<size_t>(n)));  // the rest is drained
    }
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    return outcome;
}

std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (!dir.empty() && dir[0] == '/') {  // a relative PATH entry would depend on where we were started
            std::string candidate = dir + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return "";
}

}  // namespace brasslyn
