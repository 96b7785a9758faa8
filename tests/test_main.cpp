#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Reminders stay in the game: no test leaves timers in the session's systemd user manager.
    setenv("BRASSLYN_USER_TIMERS", "0", 1);
    ::testing::InitGoogleTest(&argc, argv);
    spdlog::set_level(spdlog::level::warn);
    return RUN_ALL_TESTS();
}
