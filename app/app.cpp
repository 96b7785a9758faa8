#include <signal.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/app_options.h"
#include "engine/content/content_check.h"
#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/scenario/state_dump.h"
#include "engine/scene/scene_manager.h"
#include "engine/sdl/recorded_play.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_backend.h"
#include "platform/platform.h"

namespace brasslyn {

namespace {

// The content folder: --content, else the installed one beside the program
// (PREFIX/bin/brasslyn finds PREFIX/share/brasslyn/content), else the build's own.
std::string FindContentDir(const std::string& given) {
    if (!given.empty()) return given;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path installed = exe.parent_path().parent_path() / "share/brasslyn/content";
        if (std::filesystem::exists(installed / "scenes/build.json", ec)) return installed.string();
    }
    return BRASSLYN_DEFAULT_CONTENT;
}

std::string DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/brasslyn";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/brasslyn";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out);
}

// --ready-fd: one byte once the first frame is out, then the descriptor is closed. A launcher that
// went away (a closed pipe) costs nothing but a line on stderr: the write never raises SIGPIPE.
void SignalReady(int& fd) {
    if (fd < 0) return;
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    const char byte = '1';
    ssize_t written;
    do {
        written = write(fd, &byte, 1);
    } while (written < 0 && errno == EINTR);
    if (written != 1)
        std::fprintf(stderr, "brasslyn: --ready-fd %d: cannot write: %s\n", fd, std::strerror(errno));
    sigaction(SIGPIPE, &previous, nullptr);
    close(fd);
    fd = -1;
}

// The start scene is in place before the first frame, so a script's first step can target it.
void LoadFirstScene(World& world) {
    world.scenes().LoadScene(0);
    world.scenes().Process();
}

int RunHeadless(World& world, const AppOptions& options) {
    std::ifstream in(options.script);
    nlohmann::json steps = nlohmann::json::parse(in, nullptr, false, true);
    if (steps.is_discarded()) {
        std::fprintf(stderr, "brasslyn: %s: not valid JSON\n", options.script.c_str());
        return 1;
    }
    if (auto problem = ScenarioRunner::Validate(steps)) {
        std::fprintf(stderr, "brasslyn: %s: %s\n", options.script.c_str(), problem->c_str());
        return 1;
    }
    // The screen a headless run lays out and draws for, as a window of that size would.
    world.input().SetScreenSize(options.width, options.height);
    ScenarioHooks hooks;
    hooks.quit = [&] { world.SendApplicationQuit(); };
    InstallScenarioHooks(world, hooks);
    ScenarioRunner runner(world, std::move(steps), hooks);
    if (runner.RunLaunchSteps()) LoadFirstScene(world);
    auto frameStart = std::chrono::steady_clock::now();
    int readyFd = options.readyFd;
    while (runner.BeforeFrame()) {
        world.StepFixed();
        SignalReady(readyFd);
        if (world.quitRequested()) break;
        if (options.realtime) {
            frameStart += std::chrono::microseconds(kFixedStepMicros);
            std::this_thread::sleep_until(frameStart);
        }
    }
    if (runner.failed()) {
        std::fprintf(stderr, "brasslyn: %s: %s\n", options.script.c_str(), runner.error().c_str());
        return 1;
    }
    if (!world.quitRequested()) world.SendApplicationQuit();
    return 0;
}

std::string LocalNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

}  // namespace

int RunApp(const AppOptions& options) {
    spdlog::set_pattern("[%H:%M:%S.%e] [%l] %v");
    std::string contentDir = FindContentDir(options.contentDir);
    std::vector<ContentError> errors;
    // A start parses each document when it is first needed; the check (below) needs them all.
    auto content = ContentLibrary::Load(
        contentDir, errors,
        options.checkContent ? ContentLibrary::Parse::Everything : ContentLibrary::Parse::OnFirstUse);
    std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    std::error_code ec;
    if (!options.checkContent) std::filesystem::create_directories(dataDir, ec);
    // Checking builds every prefab and scene, the larger part of a start: content that passed with
    // this very program is known good (a stamp in the data folder), so a start checks only new content.
    std::string stamp = ContentCheckStamp(*content);
    std::string stampFile = dataDir + "/content-checked";
    bool knownGood =
        !options.checkContent && errors.empty() && !stamp.empty() && ReadFile(stampFile) == stamp;
    if (!knownGood) {
        // New content is read again with every document parsed, so its problems are listed in file
        // order as --check-content lists them.
        if (!options.checkContent) {
            errors.clear();
            content = ContentLibrary::Load(contentDir, errors);
        }
        // Files that failed to read are already listed; what did read is checked too, so one run
        // reports every problem.
        std::vector<ContentError> checked = CheckContent(content);
        errors.insert(errors.end(), checked.begin(), checked.end());
        if (errors.empty() && !options.checkContent && !stamp.empty()) WriteFile(stampFile, stamp);
    }
    if (options.checkContent) {
        for (auto& e : errors) std::printf("%s\n", e.ToString().c_str());
        std::printf("content check: %zu problem%s in %s\n", errors.size(), errors.size() == 1 ? "" : "s",
                    contentDir.c_str());
        return errors.empty() ? 0 : 1;
    }
    if (!errors.empty()) {
        for (auto& e : errors) std::fprintf(stderr, "brasslyn: broken content: %s\n", e.ToString().c_str());
        std::fprintf(stderr, "brasslyn: the game cannot start on broken content (run --check-content)\n");
        return 1;
    }
    if (!options.headless && !DisplayAvailable()) {
        std::fprintf(
            stderr,
            "brasslyn: no display found; run headless with '--headless --script FILE', or under a virtual "
            "screen with 'xvfb-run -a brasslyn'\n");
        return 1;
    }

    WorldOptions worldOptions;
    worldOptions.content = content;
    worldOptions.seed = options.seed;
    // A recorded run plays on the scripted device services of a headless run (RunRecordedWindow).
    worldOptions.headless = options.headless || !options.recordPath.empty();
    World world(worldOptions);
    world.log().SetForced(options.verbose);
    if (!options.tracePath.empty() && !world.trace().Open(options.tracePath)) return 1;
    OpenGameServices(world, dataDir);

    int code = 0;
    if (options.headless) {
        code = RunHeadless(world, options);
    } else {
        UseSdlAudio(world);
        WindowOptions window;
        window.width = options.width;
        window.height = options.height;
        window.fullscreen = options.fullscreen;
        window.sizeGiven = options.sizeGiven;
        int readyFd = options.readyFd;
        window.firstFrameShown = [&readyFd] { SignalReady(readyFd); };
        if (!options.recordPath.empty()) {
            // The settings' "Record play" button tells where this run's recording goes.
            if (PlayRecording* recording = Platform(world).recording)
                recording->SetCurrentFile(options.recordPath);
            std::printf("brasslyn: recording play to %s. Close the game to finish.\n",
                        options.recordPath.c_str());
            code = RunRecordedWindow(world, window, options.recordPath, LocalNow());
        } else {
            LoadFirstScene(world);
            code = RunWindowed(world, window);
        }
    }
    if (!options.stateOutPath.empty()) {
        if (!WriteFile(options.stateOutPath, DumpState(world).dump(2) + "\n")) {
            std::fprintf(stderr, "brasslyn: cannot write %s\n", options.stateOutPath.c_str());
            if (code == 0) code = 1;
        }
    }
    return code;
}

}  // namespace brasslyn
