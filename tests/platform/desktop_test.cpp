/*
 * Runs the desktop platform services inside a real World, with a temporary directory for settings
 * and stored data. Stepping the world moves ad countdowns and toasts along and delivers answers
 * handed back from worker threads, while app open callbacks arrive on another thread directly.
 * Results are read from callbacks, the trace, queued device requests, drawn pixels and the
 * database. Settings files must be written before the services are opened, and the world is
 * destroyed before a test reads its stored data.
 */
#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "engine/content/content_library.h"
#include "engine/input/input.h"
#include "engine/persist/database.h"
#include "engine/render/screen_overlay.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/sdl_renderer.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/http.h"
#include "tests/platform/platform_test_util.h"

namespace brasslyn::platform_test {

namespace {

using namespace std::chrono_literals;
// Only a failing test waits this long; the waits end as soon as the answer is there.
constexpr auto kBound = 20s;  // generous: worker threads answer in microseconds

class DesktopTest : public ::testing::Test {
  protected:
    // Capture is switched on before the services are installed, so nothing they trace is missed. A
    // second call destroys the earlier world before UseDesktop runs on the same directory, so
    // state that is still there afterwards was read from disk.
    void Open() {
        world = std::make_unique<World>();
        world->trace().SetCapture(true);
        UseDesktop(*world, dir.path());
    }
    // Looked up on each call, so it follows the current world after a reopen.
    PlatformServices& p() { return Platform(*world); }
    // A frame stands for 1/60 s of the world's time, so 120 frames make 2 s however fast the test
    // really runs.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->StepFixed();
    }
    // Steps frames until done() holds, for answers a worker thread hands back to the main thread.
    template <class F>
    bool StepUntil(F done) {
        // The limit is real time because a worker thread does not run in step with the frames.
        auto deadline = std::chrono::steady_clock::now() + kBound;
        while (!done()) {
            // Gives up with false, so an answer that never comes fails the test and does not hang
            // it.
            if (std::chrono::steady_clock::now() > deadline) return false;
            world->StepFixed();
            std::this_thread::yield();
        }
        return true;
    }
    // The button's centre lies 56 pixels in from the right and top edges, as y grows upwards. At
    // 1280x720 that is (1224, 664). Press and release are queued together and handled by the one
    // step.
    void TapCloseButton() {
        Input& input = world->input();
        Vec2 at{static_cast<float>(input.screenWidth() - 56), static_cast<float>(input.screenHeight() - 56)};
        input.QueuePointerDown(at);
        input.QueuePointerUp(at);
        Frames(1);
    }
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // settings are loaded.
    void WriteSettings(const std::string& json) { std::ofstream(dir.path() / "platform.json") << json; }

    // Declared before the world, so it is destroyed after it and the directory outlives the
    // services that write there.
    TempDir dir;
    std::unique_ptr<World> world;
};

TEST_F(DesktopTest, AppOpenCallbacksArriveOffTheMainThread) {
    Open();
    const auto mainThread = std::this_thread::get_id();
    // A promise carries the result safely from the callback's thread to this one. It takes one
    // value only, so a second callback would throw.
    std::promise<std::pair<std::thread::id, std::shared_ptr<AppOpenAd>>> loaded;
    p().appOpen->LoadAppOpenAd([&](std::shared_ptr<AppOpenAd> ad, const AdError*) {
        loaded.set_value({std::this_thread::get_id(), ad});
    });
    auto answer = loaded.get_future();
    ASSERT_EQ(answer.wait_for(kBound), std::future_status::ready);
    auto [loadThread, ad] = answer.get();
    EXPECT_NE(loadThread, mainThread);
    ASSERT_TRUE(ad) << "the built-in fill rate is 1";

    std::promise<std::thread::id> presented, dismissed;
    // The handlers are matched by position: the first reports the ad on screen, the fourth its
    // dismissal, and the empty ones stay unset.
    ad->Show({[&] { presented.set_value(std::this_thread::get_id()); },
              {},
              {},
              [&] { dismissed.set_value(std::this_thread::get_id()); },
              {}});
    Frames(1);
    auto shown = presented.get_future();
    ASSERT_EQ(shown.wait_for(kBound), std::future_status::ready);
    EXPECT_NE(shown.get(), mainThread);

    TapCloseButton();  // before 2 s the card has no close button
    auto closed = dismissed.get_future();
    // A wait of zero only looks whether a value is there, so timeout means the early tap has
    // dismissed nothing yet.
    EXPECT_EQ(closed.wait_for(0s), std::future_status::timeout);
    // 120 more frames are the full 2 s, after which the same tap closes the card.
    Frames(120);
    TapCloseButton();
    ASSERT_EQ(closed.wait_for(kBound), std::future_status::ready);
    EXPECT_NE(closed.get(), mainThread);
}

TEST_F(DesktopTest, SecondaryInterstitialLoadsOffTheMainThreadAndIsSilentAfterDestroy) {
    Open();
    std::promise<std::thread::id> loaded;
    auto ad = p().appOpen->CreateSecondaryInterstitial(
        {[&] { loaded.set_value(std::this_thread::get_id()); }, {}, {}, {}, {}});
    ad->Load();
    // The future is waited on without stepping a frame, so this load needs no help from the main
    // thread.
    auto answer = loaded.get_future();
    ASSERT_EQ(answer.wait_for(kBound), std::future_status::ready);
    EXPECT_NE(answer.get(), std::this_thread::get_id());
    EXPECT_TRUE(ad->IsLoaded());
    ad->Destroy();
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(DesktopTest, RewardedHouseAdPaysOnlyWhenTheCountdownEnds) {
    Open();
    // Both rounds share one world, so the second also checks that a closed ad leaves nothing
    // behind that blocks or pays the next one.
    for (bool waitForReward : {false, true}) {
        int rewards = 0, hidden = 0;
        bool loaded = false;
        FullScreenAdEvents events;
        events.loaded = [&] { loaded = true; };
        events.rewardReceived = [&] { ++rewards; };
        events.hidden = [&] { ++hidden; };
        // The handlers point at this round's local variables, so each round has to replace them
        // before it loads or shows anything.
        p().ads->SetRewardedEvents(events);
        p().ads->Initialize({});
        Frames(1);
        p().ads->LoadRewarded();
        Frames(1);
        ASSERT_TRUE(loaded);
        p().ads->ShowRewarded("unlock_gun");
        // 302 frames are just over the 5 s countdown and 60 frames are 1 s. The early close still
        // has to count as hidden, only without a reward.
        Frames(waitForReward ? 5 * 60 + 2 : 60);
        TapCloseButton();
        EXPECT_EQ(hidden, 1);
        EXPECT_EQ(rewards, waitForReward ? 1 : 0) << (waitForReward ? "ran to the end" : "closed after 1 s");
    }
}

TEST_F(DesktopTest, AFullScreenCardTakesEveryTouchAndItsCloseTouchEndsThere) {
    Open();
    int hidden = 0;
    bool loaded = false;
    FullScreenAdEvents events;
    events.loaded = [&] { loaded = true; };
    events.hidden = [&] { ++hidden; };
    p().ads->SetInterstitialEvents(events);
    p().ads->Initialize({});
    Frames(1);
    p().ads->LoadInterstitial();
    Frames(1);
    ASSERT_TRUE(loaded);
    Input& input = world->input();
    const Vec2 middle{static_cast<float>(input.screenWidth() / 2),
                      static_cast<float>(input.screenHeight() / 2)};
    const Vec2 close{static_cast<float>(input.screenWidth() - 56),
                     static_cast<float>(input.screenHeight() - 56)};
    p().ads->ShowInterstitial("select_gun");
    Frames(1);

    input.QueuePointerDown(middle);
    Frames(1);
    // The raw state still shows the finger, which proves that the touch arrived and was held back
    // from the game rather than lost.
    EXPECT_TRUE(input.rawPointerDown());
    EXPECT_FALSE(input.pointerDown()) << "a touch on the card never reaches the game";
    input.QueuePointerUp(middle);
    Frames(1);
    EXPECT_FALSE(input.pointerUp());
    input.QueueBack();
    Frames(1);
    EXPECT_FALSE(input.backPressed()) << "nor does the back key";

    Frames(130);  // the close button shows after 2 s
    // Press and release go into separate frames here, unlike in TapCloseButton. The press already
    // closes the card, so the release comes when no card is left to catch it and must still be
    // kept from the game.
    input.QueuePointerDown(close);
    Frames(1);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(input.pointerDown()) << "the closing touch does not press what lies under the button";
    input.QueuePointerUp(close);
    Frames(1);
    EXPECT_FALSE(input.pointerUp()) << "nor does its release";
    // One quiet frame separates the swallowed release from the next press, which has to get
    // through.
    Frames(1);
    input.QueuePointerDown(middle);
    Frames(1);
    EXPECT_TRUE(input.pointerDown()) << "the next touch is the game's again";
}

// The desktop runs the fakes' protocol: the same `ad` trace for the same story.
TEST_F(DesktopTest, TheAdTraceIsTheFakesOne) {
    Open();
    // Picks one kind's actions out of the shared "ad" trace in their order, so the interstitial
    // and rewarded stories can overlap without mixing.
    auto actions = [&](AdKind kind) {
        std::vector<std::string> out;
        for (const auto& e : world->trace().CapturedOf("ad"))
            if (e["kind"] == EnumName(kind)) out.push_back(e["action"].get<std::string>());
        return out;
    };
    // A load before Initialize is answered with a failure and is not kept for later, which is why
    // the expected list has a second load.
    p().ads->LoadInterstitial();  // before the SDK is up
    Frames(1);
    p().ads->Initialize({});
    Frames(1);
    p().ads->LoadInterstitial();
    Frames(1);
    p().ads->ShowInterstitial("select_gun");
    // The rewarded show has to fail by itself and leave the interstitial that was just shown
    // alone: the interstitial's list still ends with displayed and hidden.
    p().ads->ShowRewarded("unlock_gun");  // nothing loaded
    Frames(130);
    TapCloseButton();
    EXPECT_EQ(
        actions(AdKind::Interstitial),
        (std::vector<std::string>{"load", "load_failed", "load", "loaded", "show", "displayed", "hidden"}));
    EXPECT_EQ(actions(AdKind::Rewarded), (std::vector<std::string>{"show", "display_failed"}));
}

// The overlay drawn for real over a white "game" at 1280x720, with the shipped card art.
TEST_F(DesktopTest, HouseAdsAreOpaqueCardsDrawnOverTheGame) {
    std::vector<ContentError> errors;
    // Content and screen size must be in place before anything is drawn, so this test builds its
    // world by hand and does not call Open.
    WorldOptions options;
    options.content = ContentLibrary::Load(BRASSLYN_TEST_CONTENT, errors);
    world = std::make_unique<World>(options);
    UseDesktop(*world, dir.path());
    world->input().SetScreenSize(1280, 720);
    auto device = SdlRenderDevice::CreateOffscreen(1280, 720, BRASSLYN_TEST_CONTENT "/fonts");
    ASSERT_NE(device, nullptr);
    // Each call starts again from a white frame and draws only the overlay, so a pixel that is not
    // white was painted by a card or a toast.
    auto draw = [&] {
        device->BeginFrame(Color::White());
        DrawScreenOverlay(*device, world->Service<ScreenOverlay>());
    };
    // Both red and blue must be near full, so a strongly red or a strongly blue card still counts
    // as covering the pixel.
    auto white = [&](int x, int y) {
        return device->ReadPixel(x, y).r > 0.95f && device->ReadPixel(x, y).b > 0.95f;
    };
    // Pictures are saved only when the environment variable names a folder; the checks do not
    // depend on them.
    auto shot = [&](const char* name) {
        if (const char* to = std::getenv("BRASSLYN_TEST_SHOTS"))
            device->SavePng(std::string(to) + "/" + name);
    };

    p().ads->Initialize({});
    Frames(1);
    p().ads->CreateBanner({});
    p().ads->ShowBanner();
    Frames(2);
    draw();
    shot("house_banner.png");
    // y counts from the bottom edge, so 50 is the middle of the 100 pixel banner and 150 lies
    // above it.
    EXPECT_FALSE(white(640, 50)) << "the banner card on the bottom edge";
    EXPECT_TRUE(white(640, 150)) << "and nothing above its 100 pixels";
    p().toast->Show("Hello");
    Frames(1);
    draw();
    EXPECT_FALSE(white(320, 172)) << "the toast";
    // 160 frames are about 2.67 s, just past the toast's 2.5 s.
    Frames(160);
    draw();
    EXPECT_TRUE(white(320, 172)) << "the toast goes after 2.5 s";

    bool loaded = false;
    FullScreenAdEvents events;
    events.loaded = [&] { loaded = true; };
    p().ads->SetInterstitialEvents(events);
    p().ads->LoadInterstitial();
    Frames(1);
    ASSERT_TRUE(loaded);
    p().ads->ShowInterstitial("select_gun");
    Frames(1);
    draw();
    shot("house_interstitial_countdown.png");
    // Three corners and the middle are sampled. The fourth corner is the close button's and is
    // checked separately below.
    for (auto [x, y] : {std::pair{3, 3}, {1276, 3}, {3, 716}, {640, 360}})
        EXPECT_FALSE(white(x, y)) << "an opaque card: nothing of the game shows at " << x << "," << y;
    // The same 56 pixels as in TapCloseButton, which puts the centre at (1224, 664). The colour is
    // read 20 pixels to its left.
    const int closeX = 1280 - 24 - 32, closeY = 720 - 24 - 32;
    // Comparing the pixel with itself before and after the countdown avoids tying the test to the
    // colours of the card art.
    Color before = device->ReadPixel(closeX - 20, closeY);
    Frames(130);
    draw();
    shot("house_interstitial.png");
    Color after = device->ReadPixel(closeX - 20, closeY);
    EXPECT_NE(before, after) << "the close button shows after its countdown";
}

TEST_F(DesktopTest, PendingNotificationsSurviveAReopen) {
    // Delivery lies far in the future, so neither notification falls due while the test closes and
    // reopens the world.
    auto at = *LocalDateTime::Parse("2099-06-01T12:00:00");
    Open();
    int first =
        p().notifications->Schedule({"Brasslyn", "Back to the range", "daily", at, "icon_0", "icon_1", 3});
    p().notifications->Schedule({"Brasslyn", "Later", "", at.AddSeconds(3600), "", "", {}});
    EXPECT_GT(first, 0);
    // The services go away with the world, so the next Open can only list what was written to
    // disk.
    world.reset();

    Open();
    auto pending = p().notifications->Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].id, first);
    EXPECT_EQ(pending[0].notification.body, "Back to the range");
    EXPECT_EQ(pending[0].notification.channelId, "daily");
    EXPECT_EQ(pending[0].notification.deliveryTime, at);
    EXPECT_EQ(pending[0].notification.largeIcon, "icon_1");
    EXPECT_EQ(pending[0].notification.badgeNumber, 3);
    // A missing badge number must come back as missing and not as 0.
    EXPECT_FALSE(pending[1].notification.badgeNumber);
    // The cancellation has to reach the disk too, or the third Open would list both entries again.
    p().notifications->CancelAll();
    world.reset();

    Open();
    EXPECT_TRUE(p().notifications->Pending().empty());
}

TEST_F(DesktopTest, EventsGoToTheEventsTable) {
    Open();
    p().analytics->LogEvent("play_mode", {{"mode", std::string("handgun")}});
    p().attribution->LogEvent("af_rewarded_logicgame", {});
    std::string deviceId = p().attribution->DeviceId();
    EXPECT_EQ(deviceId.size(), 32u);
    // Closes the services' world before the test opens the same database itself.
    world.reset();

    Database db(dir.path());
    // Sorting by id gives the rows in the order they were logged, the analytics event before the
    // attribution one. Both services share this table and differ in the service column.
    Statement rows = db.Prepare("SELECT service, name, params FROM analytics_events ORDER BY id");
    ASSERT_EQ(rows.Step("test"), 100 /* SQLITE_ROW */);
    EXPECT_EQ(rows.ColumnText(0), "analytics");
    EXPECT_EQ(rows.ColumnText(1), "play_mode");
    EXPECT_EQ(nlohmann::json::parse(rows.ColumnText(2))["mode"], "handgun");
    ASSERT_EQ(rows.Step("test"), 100);
    EXPECT_EQ(rows.ColumnText(0), "attribution");

    Open();
    EXPECT_EQ(p().attribution->DeviceId(), deviceId) << "the device id is kept";
}

TEST_F(DesktopTest, RemoteConfigurationComesFromTheConfiguredFile) {
    std::ofstream(dir.path() / "remote.json") << R"({"ads_interval_android": 30.9, "appOpenAds": 0})";
    // The file name is relative and is found in the data directory, not in the folder the tests
    // run from.
    WriteSettings(R"({"remoteConfigFile": "remote.json"})");
    Open();
    p().remoteConfig->SetDefaults({{"ads_interval_android", 15}, {"time_load_startapp", 10}});
    // This plain variable needs no lock, because the answer is handed back to the main thread and
    // runs inside StepUntil's frames.
    std::optional<FetchTaskOutcome> outcome;
    p().remoteConfig->FetchAsync(0, [&](FetchTaskOutcome o) { outcome = o; });
    ASSERT_TRUE(StepUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, FetchTaskOutcome::Completed);
    EXPECT_EQ(p().remoteConfig->Info().status, LastFetchStatus::Success);
    EXPECT_TRUE(p().remoteConfig->Activate());
    // The file's value replaces the default of 15 and keeps its fraction.
    EXPECT_EQ(p().remoteConfig->GetNumber("ads_interval_android"), 30.9);
    EXPECT_EQ(p().remoteConfig->GetNumber("time_load_startapp"), 10) << "defaults answer for the rest";
}

TEST_F(DesktopTest, ABrokenRemoteConfigurationIsAFailedFetch) {
    std::ofstream(dir.path() / "remote.json") << "not json";
    // The path begins with a slash, so the address gets the three slashes a file URL needs. The
    // file itself can be read; what fails is parsing its text as JSON.
    WriteSettings(R"({"remoteConfigUrl": "file://)" + (dir.path() / "remote.json").string() + R"("})");
    Open();
    std::optional<FetchTaskOutcome> outcome;
    p().remoteConfig->FetchAsync(0, [&](FetchTaskOutcome o) { outcome = o; });
    ASSERT_TRUE(StepUntil([&] { return outcome.has_value(); }));
    // The caller hears of the broken text through the outcome and the failure reason, not through
    // an exception.
    EXPECT_EQ(*outcome, FetchTaskOutcome::Faulted);
    EXPECT_EQ(p().remoteConfig->Info().failureReason, FetchFailureReason::Error);
}

TEST(HttpTransfer, RefusesSchemesTheCallerDidNotAllow) {
    HttpResult r = HttpTransfer("file:///etc/hostname", std::nullopt, /*allowFile=*/false, 2);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
}

TEST_F(DesktopTest, DeviceRequestsQueueForTheSdlBackend) {
    Open();
    p().haptics->Pulse({0.2f, 1.0f, 0.05f});  // a snap: light on the heavy motor, full on the sharp one
    p().haptics->Pulse({0.9f, 0.3f, 0.15f});  // a kick in the same frame: each motor's strongest wins
    p().haptics->SetActive(false);
    p().haptics->ImpactMedium();
    p().share->Share("Brasslyn", "https://example.org/brasslyn");
    // The refused text must not be queued either: the list checked below holds just the one
    // accepted address.
    EXPECT_FALSE(p().urls->OpenUrl("sh -c reboot"));
    EXPECT_TRUE(p().urls->OpenUrl("market://details?id=com.example.brasslyn"));
    auto& requests = world->Service<DeviceRequests>();
    ASSERT_TRUE(requests.rumble);
    // Strengths are scaled to 16 bits and rounded: 0.9 * 65535 = 58981.5 becomes 58982. The strong
    // motor's value comes from the second pulse and the sharp one's from the first; 0.15 s gives
    // the 150 ms.
    EXPECT_EQ(requests.rumble->low, 58982);
    EXPECT_EQ(requests.rumble->high, 65535);
    EXPECT_EQ(requests.rumble->millis, 150u) << "the switch stops the third pulse, the longest stays";
    // Sharing puts only the link on the clipboard, without the title.
    EXPECT_EQ(requests.clipboardTexts, std::vector<std::string>{"https://example.org/brasslyn"});
    EXPECT_EQ(requests.urls,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.brasslyn"});
    EXPECT_FALSE(p().camera->CurrentDevice()) << "the desktop reports no camera";
    p().wifiSettings->Open();
    // An earlier request in this test already raised a toast, so the Wi-Fi message is the second.
    auto toasts = world->trace().CapturedOf("toast");
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[1]["text"], "This computer has no Wi-Fi settings page");
}

TEST_F(DesktopTest, BadSettingsFileKeepsTheBuiltInValues) {
    // Both values are refused, 7 as a fill rate and an empty list of guns, and each falls back to
    // its default without hurting the other.
    WriteSettings(R"({"adFillRate": 7, "houseAdGuns": []})");
    DesktopSettings s = DesktopSettings::Load(dir.path());
    EXPECT_EQ(s.adFillRate, 1.0);
    EXPECT_FALSE(s.houseAdGuns.empty());
    // 0 is a valid rate, unlike 7, and must not be taken for a missing value.
    WriteSettings(R"({"adFillRate": 0})");
    Open();
    // Starts out empty, so the final comparison with false holds only if the failure callback
    // really ran; no answer at all would not pass.
    std::optional<bool> loaded;
    FullScreenAdEvents events;
    events.loaded = [&] { loaded = true; };
    events.loadFailed = [&](const AdError&) { loaded = false; };
    p().ads->SetInterstitialEvents(events);
    p().ads->Initialize({});
    Frames(1);
    p().ads->LoadInterstitial();
    Frames(1);
    EXPECT_EQ(loaded, false) << "no fill at a fill rate of 0";
}

}  // namespace

}  // namespace brasslyn::platform_test
