// Cold start to the first frame: the game, headless, from nothing to its first frame stepped
// (start-up scene loaded over the shipped content, then one frame), beside a trivial SDL program
// that shows one frame (bench/floor/trivial_sdl.cpp). Both are started afresh as processes with the
// dummy video and audio drivers, turn about, and the median wall time of each is reported.
// Each is timed from the spawn to the byte it writes on a pipe (descriptor 3) once its first frame
// is out: the game with --ready-fd 3, the floor right after its first SDL_RenderPresent. Neither
// one's shutdown is in the figure; each is then let run to its end and reaped, untimed.
// Run with --benchmark_filter=ColdStart.

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

extern char** environ;

namespace brasslyn {
namespace {

constexpr int kRuns = 15;
constexpr int kReadyFd = 3;  // where each program is told to signal its first frame

// Wall time from the spawn to the program's first frame, in milliseconds; negative when it failed
// (no byte before it closed the pipe, or a failing exit).
double RunOnce(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ready[1], kReadyFd);  // the copy is not close-on-exec
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ready[1]);
    if (rc != 0) {
        close(ready[0]);
        return -1;
    }
    char byte = 0;
    ssize_t got;
    do {
        got = read(ready[0], &byte, 1);
    } while (got < 0 && errno == EINTR);
    auto t1 = std::chrono::steady_clock::now();
    close(ready[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (got != 1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

struct Programs {
    std::filesystem::path dir;
    std::vector<std::string> game, floor;
    Programs() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string pattern = (std::filesystem::temp_directory_path() / "brasslyn-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) dir = pattern;
        std::ofstream(dir / "one_frame.json") << R"([{"wait": 0.01}])";
        game = {BRASSLYN_BENCH_BINARY,
                "--headless",
                "--script",
                (dir / "one_frame.json").string(),
                "--data-dir",
                (dir / "data").string(),
                "--ready-fd",
                std::to_string(kReadyFd)};
        floor = {BRASSLYN_BENCH_TRIVIAL_SDL, std::to_string(kReadyFd)};
    }
    ~Programs() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Programs& TheProgrammes() {
    static Programs programs;
    return programs;
}

void Report(benchmark::State& state, const std::vector<std::string>& args) {
    std::vector<double> ms;
    for (auto _ : state) {
        RunOnce(args);  // the first run pages the files in: a cold start here is a cold process
        for (int i = 0; i < kRuns; ++i) {
            double t = RunOnce(args);
            if (t < 0) {
                state.SkipWithError("the program failed");
                return;
            }
            ms.push_back(t);
        }
    }
    state.counters["median_ms"] = bench::Median(ms);
}

void BM_ColdStartTrivialSdl(benchmark::State& state) {
    Report(state, TheProgrammes().floor);
}
BENCHMARK(BM_ColdStartTrivialSdl)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ColdStartBrasslyn(benchmark::State& state) {
    Report(state, TheProgrammes().game);
}
BENCHMARK(BM_ColdStartBrasslyn)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brasslyn
