// The desktop's recorded restart: the command line it runs again (never exec'd here) and where the
// new recording goes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/desktop/desktop_recording.h"
#include "platform/device.h"
#include "platform/play_recording.h"
#include "tests/support/temp_dir.h"

namespace brasslyn {
namespace {

using Args = std::vector<std::string>;

TEST(DesktopRecording, TheRestartKeepsTheOptionsAndRecordsIntoTheNewFileOnce) {
    // The new option goes to the end and the program name stays first. An earlier --record is
    // removed together with its value, whether that is the next argument or follows an equals
    // sign, so a chain of restarts never carries two.
    const std::string file = "/d/recordings/play-20261224-013000.json";
    struct Case {
        const char* what;
        Args launch, expected;
    } cases[] = {
        {"bare launch", {"/usr/bin/brasslyn"}, {"/usr/bin/brasslyn", "--record", file}},
        {"options kept in order",
         {"./brasslyn", "--data-dir", "/d", "--width", "1080", "--height", "1920", "--seed", "7"},
         {"./brasslyn", "--data-dir", "/d", "--width", "1080", "--height", "1920", "--seed", "7", "--record",
          file}},
        {"an earlier recording gives way",
         {"brasslyn", "--record", "/old.json", "--fullscreen"},
         {"brasslyn", "--fullscreen", "--record", file}},
        {"the = form too", {"brasslyn", "--record=/old.json", "-v"}, {"brasslyn", "-v", "--record", file}},
    };
    for (const Case& c : cases) EXPECT_EQ(RecordingRestartArgs(c.launch, file), c.expected) << c.what;
}

TEST(DesktopRecording, ANewRecordingIsNamedByTheLocalTimeUnderRecordings) {
    // Each field has one digit and a different value, so a missing zero or two swapped fields
    // would change the name: month 3 and day 4 must give 0304.
    LocalDateTime now{2026, 3, 4, 5, 6, 7};
    EXPECT_EQ(NewRecordingPath("/data", now).string(), "/data/recordings/play-20260304-050607.json");
}

TEST(DesktopRecording, TheOwnCommandLineStartsWithThisProgram) {
    Args own = OwnCommandLine();
    // Stops the test here when the list is empty, since own[0] is read next.
    ASSERT_FALSE(own.empty());
    EXPECT_NE(own[0].find("brasslyn_tests"), std::string::npos) << own[0];
}

// A fixed time keeps the test independent of the machine's clock.
struct NoonClock final : Clock {
    int64_t UtcNowMicros() const override { return 0; }
    LocalDateTime LocalNow() const override { return {2026, 12, 24, 12, 0, 0}; }
};
struct ToastsSeen final : Toast {
    std::vector<std::string> shown;
    void Show(const std::string& text) override { shown.push_back(text); }
};

TEST(DesktopRecording, AFolderThatCannotBeMadeIsToldAndTheGameGoesOn) {
    testing::TempDir dir("desktop-recording");
    // A plain file that already holds the folder's name makes creating the folder fail whatever
    // rights the user has, which removing write permission would not do for root.
    std::ofstream(dir.path() / "recordings") << "a file where the folder would go";
    NoonClock clock;
    ToastsSeen toasts;
    DesktopRecording recording(dir.path(), clock, toasts);
    // The failure has to come before the restart, since a restart that worked would replace the
    // test program itself.
    EXPECT_FALSE(recording.RestartRecording()) << "it returned, so it did not start again";
    ASSERT_EQ(toasts.shown.size(), 1u);
    EXPECT_NE(toasts.shown[0].find("Recording could not start"), std::string::npos) << toasts.shown[0];
}

}  // namespace
}  // namespace brasslyn
