// A child process writes a large record in a loop and is killed with SIGKILL at chosen points of its
// progress; the record it leaves behind must be one complete value, and no acknowledged write may be lost.

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/persist/preferences.h"
#include "engine/persist/save_store.h"
#include "tests/persist/persist_test_util.h"

namespace brasslyn::persist_test {
namespace {

using nlohmann::json;

constexpr int kItems = 2000;  // about 200 KB of JSON: many pages, so a write is never instantaneous

std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

json MakeRecord(std::int64_t round) {
    json items = json::array();
    for (int i = 0; i < kItems; ++i) {
        items.push_back({{"round", round},
                         {"i", i},
                         {"text", "round " + std::to_string(round) + " item " + std::to_string(i) +
                                      " of the big record"}});
    }
    std::uint64_t digest = Fnv1a(items.dump());
    return {{"round", round}, {"items", std::move(items)}, {"digest", digest}};
}

// Checks a record is one whole value written by MakeRecord; returns its round.
std::int64_t CheckRecord(const json& record) {
    std::int64_t round = record.at("round").get<std::int64_t>();
    const json& items = record.at("items");
    EXPECT_EQ(items.size(), static_cast<std::size_t>(kItems));
    for (const json& item : items) {
        if (item.at("round") != round) {
            ADD_FAILURE() << "item of round " << item.at("round") << " in record of round " << round;
            break;
        }
    }
    EXPECT_EQ(record.at("digest").get<std::uint64_t>(), Fnv1a(items.dump()));
    return round;
}

enum Progress : char { kStarting = 's', kCommitted = 'c' };
enum class KillOn { kCommitted, kStarting, kWalGrowing };

// The child: saves rounds 1, 2, 3... forever, announcing the start and the commit of each round.
[[noreturn]] void RunWriter(const std::filesystem::path& dir, int out) {
    Database db(dir);
    SaveStore store(db);
    Preferences prefs(db);
    for (std::int64_t round = 1;; ++round) {
        json record = MakeRecord(round);
        char mark = kStarting;
        if (write(out, &mark, 1) != 1) _exit(2);
        if (!store.Save("big", record)) _exit(3);
        prefs.SetInt("round", static_cast<int>(round));
        if (!prefs.Flush()) _exit(4);
        mark = kCommitted;
        if (write(out, &mark, 1) != 1) _exit(5);
    }
}

struct KillCase {
    const char* name;
    int commitsBeforeKill;
    KillOn killOn;
};

void PrintTo(const KillCase& c, std::ostream* os) {
    *os << c.name;
}

class KillDuringWriteTest : public ::testing::TestWithParam<KillCase> {};

TEST_P(KillDuringWriteTest, RecordIsOldOrNewAndNothingAcknowledgedIsLost) {
    const KillCase& c = GetParam();
    TempDir dir;
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        RunWriter(dir.path(), pipeEnds[1]);
    }
    close(pipeEnds[1]);

    // Wait for the chosen point of the child's own progress, then kill it on the spot: just after a
    // commit, as the next write starts, or while SQLite is appending that write to the journal.
    int committed = 0;
    bool reached = false;
    char mark;
    while (!reached && read(pipeEnds[0], &mark, 1) == 1) {
        if (mark == kCommitted) ++committed;
        if (c.killOn == KillOn::kCommitted) {
            reached = committed == c.commitsBeforeKill;
        } else {
            reached = mark == kStarting && committed == c.commitsBeforeKill;
        }
    }
    if (reached && c.killOn == KillOn::kWalGrowing) {
        const std::string wal = (dir.path() / "brasslyn.db-wal").string();
        auto walSize = [&] {
            struct stat info {};
            return stat(wal.c_str(), &info) == 0 ? info.st_size : 0;
        };
        // Spins on the file's size; if the journal does not grow (it restarted after a checkpoint), the
        // commit mark ends the wait instead.
        const off_t before = walSize();
        pollfd commitMark{pipeEnds[0], POLLIN, 0};
        while (walSize() <= before && poll(&commitMark, 1, 0) == 0) {
        }
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeEnds[0]);
    ASSERT_TRUE(reached) << "the writer stopped early with status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    LogCapture log;
    Database db(dir.path());
    EXPECT_TRUE(db.SetAsidePath().empty());
    SaveStore store(db);
    std::optional<json> record = store.Load("big");
    ASSERT_TRUE(record.has_value()) << log.Text();
    std::int64_t recordRound = CheckRecord(*record);
    int prefRound = Preferences(db).GetInt("round", -1);

    EXPECT_GE(prefRound, c.commitsBeforeKill);
    // The record is saved before the preference, so it is the same round or one ahead.
    EXPECT_TRUE(recordRound == prefRound || recordRound == prefRound + 1)
        << "record " << recordRound << ", preference " << prefRound;
    EXPECT_EQ(log.Text().find("[error]"), std::string::npos) << log.Text();
}

// Many kills at random instants of the writer's progress (a random number of commits, then a random
// pause of up to a few milliseconds into the next write). BRASSLYN_KILL_COUNT sets how many: a few
// dozen in every test run, 1,000 in `make soak`.
TEST(KillAtRandomMomentsTest, EveryKillLeavesAWholeRecord) {
    const char* count = std::getenv("BRASSLYN_KILL_COUNT");
    const int kills = count && *count ? std::atoi(count) : 24;
    std::mt19937 random(20261223);
    TempDir dir;
    int lastRound = 0;
    for (int k = 0; k < kills; ++k) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            RunWriter(dir.path(), pipeEnds[1]);
        }
        close(pipeEnds[1]);
        const int commits = std::uniform_int_distribution<int>(0, 2)(random);
        const int pauseMicros = std::uniform_int_distribution<int>(0, 4000)(random);
        int committed = 0;
        char mark;
        bool reached = false;
        while (!reached && read(pipeEnds[0], &mark, 1) == 1) {
            if (mark == kCommitted) ++committed;
            reached = mark == kStarting && committed == commits;
        }
        usleep(static_cast<useconds_t>(pauseMicros));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeEnds[0]);
        ASSERT_TRUE(reached) << "kill " << k << ": the writer stopped early with status " << status;

        LogCapture log;
        Database db(dir.path());
        ASSERT_TRUE(db.SetAsidePath().empty()) << "kill " << k << " left a damaged file";
        std::optional<json> record = SaveStore(db).Load("big");
        if (committed > 0 || lastRound > 0) {
            ASSERT_TRUE(record.has_value()) << "kill " << k << ": " << log.Text();
        }
        if (record) CheckRecord(*record);
        if (HasFailure()) return;
        int prefRound = Preferences(db).GetInt("round", 0);
        EXPECT_GE(prefRound, committed) << "kill " << k << " lost an acknowledged write";
        lastRound = prefRound;
        ASSERT_EQ(log.Text().find("[error]"), std::string::npos) << log.Text();
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, KillDuringWriteTest,
                         ::testing::Values(KillCase{"AfterFirstCommit", 1, KillOn::kCommitted},
                                           KillCase{"AtSecondWrite", 1, KillOn::kStarting},
                                           KillCase{"InsideSecondWrite", 1, KillOn::kWalGrowing},
                                           KillCase{"AfterFourthCommit", 4, KillOn::kCommitted},
                                           KillCase{"AtSixthWrite", 5, KillOn::kStarting},
                                           KillCase{"InsideEighthWrite", 7, KillOn::kWalGrowing}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brasslyn::persist_test
