// --ready-fd: a launcher hands the game one end of a pipe and hears one byte once the first frame is
// out, while the game goes on running.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/scenario/run_binary.h"

extern char** environ;

namespace brasslyn {
namespace {

using testing::TempDir;

const std::string kContent = std::string(BRASSLYN_TEST_FIXTURES) + "/scenario_content";
constexpr int kReadyFd = 3;

struct Launched {
    pid_t pid = -1;
    int ready = -1;  // the reading end of the pipe
};

// Starts the game with the writing end of a pipe as descriptor 3 and --ready-fd 3.
Launched Launch(std::vector<std::string> args) {
    args.insert(args.begin(), BRASSLYN_BINARY);
    args.insert(args.end(), {"--ready-fd", std::to_string(kReadyFd)});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envText = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    std::vector<char*> env;
    for (std::string& e : envText) env.push_back(e.data());
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.push_back(nullptr);
    int fds[2];
    Launched launched;
    if (pipe2(fds, O_CLOEXEC) != 0) return launched;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], kReadyFd);
    if (posix_spawn(&launched.pid, argv[0], &actions, nullptr, argv.data(), env.data()) != 0)
        launched.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    launched.ready = fds[0];
    return launched;
}

// What comes on the pipe until the game closes its end (a guard against a hang, not a timing).
std::string ReadAll(int fd) {
    std::string got;
    pollfd p{fd, POLLIN, 0};
    char buffer[16];
    while (poll(&p, 1, 60'000) == 1) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        got.append(buffer, static_cast<size_t>(n));
    }
    return got;
}

int Reap(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(ReadyFdTest, HeadlessRunSignalsItsFirstFrameBeforeItEnds) {
    TempDir dir("ready");
    testing::WriteText(dir.path() / "script.json", R"([{"frames": 30}])");
    // The final state goes to a FIFO: the game cannot end before the test opens it, so the byte
    // provably came while it was still running.
    std::string state = dir / "state.json";
    ASSERT_EQ(mkfifo(state.c_str(), 0600), 0);
    Launched game = Launch({"--headless", "--script", dir / "script.json", "--content", kContent,
                            "--data-dir", dir / "data", "--state-out", state});
    ASSERT_GT(game.pid, 0);
    EXPECT_EQ(ReadAll(game.ready), "1");
    close(game.ready);
    int status = 0;
    EXPECT_EQ(waitpid(game.pid, &status, WNOHANG), 0) << "the game ended before it had written its state";
    std::string dump = testing::ReadText(state);
    EXPECT_EQ(Reap(game.pid), 0);
    nlohmann::json parsed = nlohmann::json::parse(dump, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << dump;
    EXPECT_TRUE(parsed.contains("scene")) << dump;
}

TEST(ReadyFdTest, WindowSignalsOnceItsFirstFrameIsDrawnAndGoesOn) {
    TempDir dir("ready-window");
    Launched game =
        Launch({"--content", kContent, "--data-dir", dir / "data", "--width", "640", "--height", "360"});
    ASSERT_GT(game.pid, 0);
    EXPECT_EQ(ReadAll(game.ready), "1");
    close(game.ready);
    int status = 0;
    EXPECT_EQ(waitpid(game.pid, &status, WNOHANG), 0) << "the window closed by itself";
    kill(game.pid, SIGTERM);  // SDL turns it into a quit, as closing the window does
    EXPECT_EQ(Reap(game.pid), 0);
}

}  // namespace
}  // namespace brasslyn
