// The desktop services facing the network and the disk: servers only over https (loopback may stay
// plain), a local configuration file read only when it is a regular file of at most 1 MiB, and a quit
// that waits about a second for the sink and keeps what it could not send for the next run.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/persist/database.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/desktop_settings.h"
#include "platform/desktop/http.h"
#include "tests/platform/platform_test_util.h"

namespace brasslyn::platform_test {
namespace {

struct UrlCase {
    const char* url;
    bool allowFile;
    bool accepted;
};

TEST(ServiceUrlTest, HttpsOnlyExceptLoopback) {
    // The whole 127 block counts as loopback, not just 127.0.0.1. The host that merely begins with
    // that address is refused, which a comparison of prefixes would get wrong. allowFile opens the
    // file scheme alone, so ftp stays refused with it.
    const UrlCase cases[] = {
        {"https://events.example.org/sink", false, true},
        {"http://events.example.org/sink", false, false},
        {"http://127.0.0.1:8080/sink", false, true},
        {"http://127.12.0.1/sink", false, true},
        {"http://localhost/sink", false, true},
        {"http://[::1]:9000/", false, true},
        {"http://127.0.0.1.example.org/", false, false},
        {"file:///etc/hostname", false, false},
        {"file:///etc/hostname", true, true},
        {"ftp://example.org/x", true, false},
        {"not an address", false, false},
    };
    for (const UrlCase& c : cases) {
        // The check returns the text of the problem, or nothing when the address is accepted.
        std::optional<std::string> problem = CheckServiceUrl(c.url, c.allowFile);
        EXPECT_EQ(!problem.has_value(), c.accepted) << c.url << ": " << problem.value_or("accepted");
    }
    // The transfer applies the rule itself as well. Looking for "https" in the error tells a
    // refusal from an ordinary network failure.
    HttpResult plain = HttpTransfer("http://example.org/", std::nullopt, false, 1);
    EXPECT_FALSE(plain.ok);
    EXPECT_NE(plain.error.find("https"), std::string::npos) << plain.error;
}

TEST(ServiceUrlTest, SettingsRefusePlainHttpToAServer) {
    TempDir dir;
    std::ofstream(dir.path() / "platform.json")
        << R"({"analyticsSinkUrl": "http://events.example.org/sink", "remoteConfigUrl": "https://cfg.example.org/"})";
    // Each key is judged by itself: the refused sink address is dropped while the other address in
    // the same file is kept.
    DesktopSettings s = DesktopSettings::Load(dir.path());
    EXPECT_EQ(s.analyticsSinkUrl, "") << "the built-in value (no sink) stands";
    EXPECT_EQ(s.remoteConfigUrl, "https://cfg.example.org/");
}

TEST(LocalFileTest, OnlyRegularFilesUpToTheCap) {
    TempDir dir;
    std::string big = dir / "big.json";
    // One byte over the cap is the smallest size that must be refused.
    std::ofstream(big) << std::string(kMaxTransferBytes + 1, ' ');
    std::string fine = dir / "fine.json";
    std::ofstream(fine) << R"({"appOpenAds": 0})";
    // Each path fails for its own reason: a device that never ends, a directory, a file over the
    // cap and a missing file. Reading /dev/zero up to its end would never return.
    for (const std::string& path :
         {std::string("/dev/zero"), dir.path().string(), big, dir / "missing.json"}) {
        HttpResult r = ReadLocalFile(path);
        EXPECT_FALSE(r.ok) << path;
        EXPECT_TRUE(r.body.empty()) << path;
        EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
    }
    HttpResult ok = ReadLocalFile(fine);
    EXPECT_TRUE(ok.ok) << ok.error;
    EXPECT_EQ(ok.body, R"({"appOpenAds": 0})");
}

// A server on loopback that takes connections and never answers.
class SilentServer {
  public:
    // The port is left at 0, so the system picks a free one, and getsockname reads it back for
    // Url. That way test runs side by side do not collide on a port.
    SilentServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        // The system completes connections into this queue although accept is never called. A
        // client therefore connects, sends and waits for an answer, where a closed port would
        // refuse it at once.
        listen(fd_, 16);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~SilentServer() { close(fd_); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/sink"; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

// Gives -1 when the table cannot be read, so a failure is not mistaken for an empty outbox.
int64_t OutboxRows(const std::filesystem::path& dir) {
    Database db(dir);
    Statement count = db.Prepare("SELECT count(*) FROM analytics_outbox");
    // 100 is SQLite's code for a row being available.
    return count.Valid() && count.Step("counting") == 100 ? count.ColumnInt(0) : -1;
}

TEST(SinkQuitTest, QuitWaitsAboutASecondAndKeepsUnsentEvents) {
    TempDir dir;
    SilentServer server;
    // The server has to exist before the settings are written, because its port is part of the
    // address.
    std::ofstream(dir.path() / "platform.json") << R"({"analyticsSinkUrl": ")" + server.Url() + R"("})";
    {
        // The inner scope destroys the world, and the services with it, before OutboxRows opens
        // the database in the same directory.
        World world;
        UseDesktop(world, dir.path());
        Platform(world).analytics->LogEvent("play_mode", {{"mode", std::string("handgun")}});
        Platform(world).analytics->LogEvent("play_mode", {{"mode", std::string("machinegun")}});
        // Timing starts after the events are logged, so only Shutdown is measured. The limit of
        // 2.5 s leaves a slow machine room above one second and still lies well below the full 5
        // s.
        auto started = std::chrono::steady_clock::now();
        world.Service<PlatformServices>().backend->Shutdown();
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // The send would wait 5 s for the silent server; quitting gives it about one.
        EXPECT_LT(seconds, 2.5);
    }
    EXPECT_EQ(OutboxRows(dir.path()), 2) << "unsent events are kept for the next run";
}

}  // namespace
}  // namespace brasslyn::platform_test
