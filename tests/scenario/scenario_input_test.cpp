// The scenario runner driven in-process: what the game reads from Input, frame by frame, for each step.
#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include <string>
#include <vector>

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/scenario/scenario_steps.h"

namespace brasslyn {
namespace {

// What Input showed in each frame's Update.
class InputProbe : public Component {
    // The macro names the class and its base. The scripts below name the probe by the same word,
    // as in {"tap": "InputProbe"}.
    BRASSLYN_CLASS(InputProbe, Component)
  public:
    // The name given to the visitor is what a script writes after the dot: "InputProbe.buddy"
    // leads to the object this reference holds.
    template <class V>
    void Reflect(V& v) {
        v("buddy", buddy);
    }
    // Values copied out during the frame, so a test can compare frames after the run is over, when
    // Input has moved on.
    struct Seen {
        int64_t frame;
        bool down, up, held, back;
        Vec2 position, delta;
        Vec3 acceleration;
    };
    void Update() override {
        const Input& in = world().input();
        // Aggregate initialisation goes by position, so this list must keep the order in which
        // Seen declares its members. Swapping two of the neighbouring bools would still compile
        // and would mix up the results.
        seen.push_back({world().time().frameCount, in.pointerDown(), in.pointerUp(), in.pointerHeld(),
                        in.backPressed(), in.pointerPosition(), in.pointerDelta(), in.acceleration()});
    }
    Ref<GameObject> buddy;
    // Grows by one entry per Update and is not cleared between calls of Play, so index i is frame
    // i of the test's first Play.
    std::vector<Seen> seen;
};
BRASSLYN_REGISTER(InputProbe)

class ScenarioInputTest : public ::testing::Test {
  protected:
    // The two objects stand at different places, (1, 2) and (-2, 0), and neither is at the centre
    // of the view. The position of a tap therefore shows which object it was aimed at.
    ScenarioInputTest() {
        GameObject* go = world.CreateGameObject("Probe");
        go->transform().SetLocalPosition({1, 2, 0});
        probe = go->AddComponent<InputProbe>();
        GameObject* buddy = world.CreateGameObject("Buddy");
        buddy->transform().SetLocalPosition({-2, 0, 0});
        probe->buddy = buddy;
    }
    // Plays steps to the end; returns the frames it ran, or -1 when it failed.
    int Play(const char* script, ScenarioHooks hooks = {}) {
        // Malformed JSON makes parse throw, which ends the test with an exception instead of the
        // -1 used for a script the runner refuses.
        return Play(nlohmann::json::parse(script), hooks);
    }
    int Play(const nlohmann::json& steps, ScenarioHooks hooks = {}) {
        // Validate sees the steps alone, without the world or the hooks. A script refused here
        // runs no frame, so seen stays as it was.
        if (auto problem = ScenarioRunner::Validate(steps)) {
            error = *problem;
            return -1;
        }
        ScenarioRunner runner(world, steps, std::move(hooks));
        int frames = 0;
        // BeforeFrame has to come before StepFixed: it puts the steps' events into Input, and the
        // Update inside StepFixed reads them in that same frame. It returns false once there is no
        // further frame to run, which is why an empty script gives 0.
        while (runner.BeforeFrame()) {
            world.StepFixed();
            ++frames;
        }
        // The loop ends in the same way for a finished script and a failed one, so failed()
        // decides. The failure result is -1 because 0 is a proper frame count.
        error = runner.error();
        return runner.failed() ? -1 : frames;
    }
    // Shared by the Play calls of one test: a second script starts from the world the first one
    // left behind.
    World world;
    InputProbe* probe = nullptr;
    std::string error;
};

// The tap takes two frames, one down and one up, and the extra frame shows that up does not last:
// 2 + 1 = 3.
TEST_F(ScenarioInputTest, TapIsDownOneFrameAndUpTheNext) {
    ASSERT_EQ(Play(R"([{"tap": {"screen": [100, 200]}}, {"frames": 1}])"), 3) << error;
    ASSERT_EQ(probe->seen.size(), 3u);
    EXPECT_TRUE(probe->seen[0].down);
    EXPECT_TRUE(probe->seen[0].held);
    EXPECT_FALSE(probe->seen[0].up);
    EXPECT_EQ(probe->seen[0].position, (Vec2{100, 200}));
    EXPECT_FALSE(probe->seen[1].down);
    EXPECT_TRUE(probe->seen[1].up);
    EXPECT_FALSE(probe->seen[1].held);
    EXPECT_FALSE(probe->seen[2].down || probe->seen[2].up || probe->seen[2].held);
}

TEST_F(ScenarioInputTest, TapOnAClassHitsItsObjectOnScreen) {
    // No camera: the default view is 10 units tall, centred, on a 1280x720 screen (72 px a unit).
    ASSERT_EQ(Play(R"([{"tap": "InputProbe"}])"), 2) << error;
    // The probe is at (1, 2): 1 * 72 = 72 to the right of the centre and 2 * 72 = 144 above it,
    // giving (712, 504). Adding the 144 shows that screen y grows upwards.
    EXPECT_EQ(probe->seen[0].position, (Vec2{640 + 72, 360 + 144}));
}

TEST_F(ScenarioInputTest, TapOnAMemberHitsTheReferencedObject) {
    ASSERT_EQ(Play(R"([{"tap": "InputProbe.buddy"}])"), 2) << error;
    // Buddy is at (-2, 0), so the point is 2 * 72 = 144 pixels left of the centre: (496, 360). The
    // probe's own position would have given (712, 504).
    EXPECT_EQ(probe->seen[0].position, (Vec2{640 - 144, 360}));
}

TEST_F(ScenarioInputTest, TapOnAnObjectPath) {
    ASSERT_EQ(Play(R"([{"tap": {"object": "Buddy"}}])"), 2) << error;
    EXPECT_EQ(probe->seen[0].position, (Vec2{640 - 144, 360}));
}

TEST_F(ScenarioInputTest, EmptyMemberFailsNamingIt) {
    // The script is well formed, and Validate cannot see the world, so the empty reference comes
    // to light when the second step is played. Play then returns -1 although a frame has already
    // run.
    probe->buddy = nullptr;
    EXPECT_EQ(Play(R"([{"frames": 1}, {"tap": "InputProbe.buddy"}])"), -1);
    EXPECT_EQ(error, R"(step 2 ({"tap":"InputProbe.buddy"}): InputProbe.buddy is empty)");
}

TEST_F(ScenarioInputTest, InactiveInstanceIsNotATarget) {
    // The instance still exists but its object is switched off, and the step reports that the same
    // way as having no instance.
    probe->gameObject().SetActive(false);
    EXPECT_EQ(Play(R"([{"tap": "InputProbe"}])"), -1);
    EXPECT_EQ(error, R"(step 1 ({"tap":"InputProbe"}): no live, active instance of InputProbe)");
}

struct FrameCase {
    const char* script;
    int frames;
    // GoogleTest uses this to show the script as the parameter's value in its output.
    friend void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.script; }
};

// Takes the fixture with its Play from one base and the row from the other. Each row is a test of
// its own and so starts with a new world.
class ScenarioFramesTest : public ScenarioInputTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(ScenarioFramesTest, StepTakesExactlyItsFrames) {
    EXPECT_EQ(Play(GetParam().script), GetParam().frames) << error;
}

// The fixed step is a sixtieth of a second: 0.5 s is 30 frames and 0.1 s is 6. Waits of zero take
// no frame, while press, release and key take one each.
INSTANTIATE_TEST_SUITE_P(
    Steps, ScenarioFramesTest,
    ::testing::Values(FrameCase{R"([{"wait": 0.5}])", 30}, FrameCase{R"([{"wait": 0.1}])", 6},
                      FrameCase{R"([{"wait": 0}])", 0}, FrameCase{R"([{"frames": 0}])", 0},
                      FrameCase{R"([{"frames": 4}, {"frames": 3}])", 7},
                      FrameCase{R"([{"press": {"screen": [1, 1]}}, {"release": true}])", 2},
                      FrameCase{R"([{"key": "back"}])", 1}, FrameCase{R"([{"shake": 3, "seconds": 0.1}])", 6},
                      FrameCase{R"([])", 0}));

TEST_F(ScenarioInputTest, WaitCountsUnscaledTime) {
    // With the scale at 0 the game's clock stands still, as timeMicros shows, and a wait measured
    // on it would not end.
    world.time().timeScale = 0;
    EXPECT_EQ(Play(R"([{"wait": 0.5}])"), 30);
    EXPECT_EQ(world.time().timeMicros, 0);
}

TEST_F(ScenarioInputTest, DragPressesMovesEvenlyAndReleases) {
    // One frame to press, 0.1 s * 60 = 6 frames to move and one to release make 8.
    ASSERT_EQ(Play(R"([{"drag": {"screen": [100, 100]}, "by": [60, -30], "seconds": 0.1}])"), 8) << error;
    ASSERT_EQ(probe->seen.size(), 8u);
    EXPECT_TRUE(probe->seen[0].down);
    EXPECT_EQ(probe->seen[0].position, (Vec2{100, 100}));
    // The way is shared out over the six moving frames: 60 / 6 = 10 and -30 / 6 = -5 pixels a
    // frame. The press at index 0 and the release at index 7 are left out.
    for (int i = 1; i <= 6; ++i) {
        EXPECT_TRUE(probe->seen[i].held) << "frame " << i;
        EXPECT_FLOAT_EQ(probe->seen[i].delta.x, 10) << "frame " << i;
        EXPECT_FLOAT_EQ(probe->seen[i].delta.y, -5) << "frame " << i;
    }
    EXPECT_TRUE(probe->seen[7].up);
    // The release is at the end of the way, (100 + 60, 100 - 30).
    EXPECT_EQ(probe->seen[7].position, (Vec2{160, 70}));
}

TEST_F(ScenarioInputTest, ShakeJoltsForItsSecondsThenRests) {
    // 0.05 s * 60 = 3 frames of shaking, then one frame at rest, where the acceleration is back to
    // 1 g along -z.
    ASSERT_EQ(Play(R"([{"shake": 2.5, "seconds": 0.05}, {"frames": 1}])"), 4) << error;
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(probe->seen[i].acceleration.x, 2.5f) << "frame " << i;
    EXPECT_EQ(probe->seen[3].acceleration, (Vec3{0, 0, -1}));
}

TEST_F(ScenarioInputTest, BackKeyIsPressedForOneFrame) {
    ASSERT_EQ(Play(R"([{"key": "back"}, {"frames": 1}])"), 2);
    EXPECT_TRUE(probe->seen[0].back);
    EXPECT_FALSE(probe->seen[1].back);
}

TEST_F(ScenarioInputTest, StepsWithoutTheirServiceFailNamingThem) {
    // Play is called without hooks, so nothing can take the preference. Validate knows nothing of
    // hooks, so the step is refused when it is played.
    EXPECT_EQ(Play(R"([{"pref": {"music": 0}}])"), -1);
    EXPECT_EQ(error, R"(step 1 ({"pref":{"music":0}}): preferences are not available)");
}

// Each step of the table, played alone, takes the frames its row says.
TEST_F(ScenarioInputTest, EveryStepTakesTheFramesOfItsRow) {
    // Keyed by step name, so a step type added to the table needs a sample here or the test stops
    // at it. The seed is the largest unsigned 64-bit number, which a signed or floating-point
    // reading would not keep.
    const std::map<std::string, const char*> samples = {
        {"wait", R"({"wait": 0.25})"},
        {"frames", R"({"frames": 3})"},
        {"tap", R"({"tap": {"screen": [5, 5]}})"},
        {"press", R"({"press": {"screen": [5, 5]}})"},
        {"release", R"({"release": true})"},
        {"drag", R"({"drag": {"screen": [5, 5]}, "by": [10, 0], "seconds": 0.05})"},
        {"move", R"({"move": [10, 0], "seconds": 0.05})"},
        {"shake", R"({"shake": 2})"},
        {"key", R"({"key": "back"})"},
        {"pref", R"({"pref": {"a": 1}})"},
        {"platform", R"({"platform": {}})"},
        {"screenshot", R"({"screenshot": "x.png"})"},
        {"quit", R"({"quit": true})"},
        {"load", R"({"load": "Nowhere"})"},
        {"pointerDown", R"({"pointerDown": [5, 5]})"},
        {"pointerMove", R"({"pointerMove": [6, 5]})"},
        {"pointerUp", R"({"pointerUp": [6, 5]})"},
        {"backKey", R"({"backKey": true})"},
        {"jolt", R"({"jolt": [3, 0, 0], "joltFrames": 6})"},
        {"accelerometer", R"({"accelerometer": [0, 0, -1], "source": "device"})"},
        {"focus", R"({"focus": false})"},
        {"screenSize", R"({"screenSize": [800, 600]})"},
        {"seed", R"({"seed": 18446744073709551615})"},
        {"saved", R"({"saved": {"profile": {"coins": 3}}})"},
        {"controllerStick", R"({"controllerStick": [0.5, -1]})"},
        {"controllerButtonA", R"({"controllerButtonA": true})"},
        {"controllerTrigger", R"({"controllerTrigger": 0.7})"},
        {"controllerGyro", R"({"controllerGyro": [0, 9.5, 0]})"},
        {"controllerCleared", R"({"controllerCleared": true})"},
    };
    ScenarioHooks hooks;
    // An empty optional means that the hook reports no problem, which lets the steps that need a
    // service finish.
    hooks.setPref = [](const std::string&, const nlohmann::json&) { return std::optional<std::string>(); };
    hooks.setPlatform = [](const nlohmann::json&) { return std::optional<std::string>(); };
    hooks.screenshot = [](const std::string&) { return std::optional<std::string>(); };
    hooks.setRecord = [](const std::string&, const nlohmann::json&) { return std::optional<std::string>(); };
    for (const StepType& type : StepTypes()) {
        auto sample = samples.find(type.name);
        ASSERT_NE(sample, samples.end()) << "no sample of the step " << type.name;
        nlohmann::json step = nlohmann::json::parse(sample->second);
        // Compares addresses: the lookup must return this very entry of the table. It also catches
        // a sample filed under the wrong name, and a side key such as "by" or "seconds" being
        // taken for the step.
        ASSERT_EQ(FindStepType(step), &type);
        // The count expected from the table is set against the frames really run. A step that
        // fails gives -1 and shows its error.
        EXPECT_EQ(Play(nlohmann::json::array({step}), hooks), FramesTakenAtFixedStep(type, step))
            << type.name << ": " << error;
    }
}

// The steps a recording is made of land in the frame that follows them, as the window's events do.
TEST_F(ScenarioInputTest, RecordedEventsLandInTheNextFrame) {
    // The event steps take no frame themselves, so the total is 1 + 2 = 3. The move, the release,
    // the back key and the jolt all gather in the second frame.
    ASSERT_EQ(
        Play(R"([{"pointerDown": [10, 20]}, {"frames": 1}, {"pointerMove": [15, 20]}, {"pointerUp": [15, 20]},
                       {"backKey": true}, {"jolt": [2, 0, 0], "joltFrames": 1}, {"frames": 2}])"),
        3)
        << error;
    EXPECT_TRUE(probe->seen[0].down);
    EXPECT_EQ(probe->seen[0].position, (Vec2{10, 20}));
    EXPECT_TRUE(probe->seen[1].up && probe->seen[1].back);
    EXPECT_EQ(probe->seen[1].position, (Vec2{15, 20}));
    EXPECT_FLOAT_EQ(probe->seen[1].acceleration.x, 2);
    EXPECT_EQ(probe->seen[2].acceleration, (Vec3{0, 0, -1})) << "the jolt lasts its frames";
}

TEST_F(ScenarioInputTest, RecordedStepsWithBadValuesAreRejectedNamingThem) {
    // Each pair holds a step and a part of the message it must produce. The values are just
    // outside the rule, such as a stick at 2 where 1 is the limit, or lack a key the step needs.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"pointerDown": [1]})", "a pointer step takes a screen point [X, Y]"},
        {R"({"pointerUp": [1e9, 0]})", "within 100000 pixels"},
        {R"({"backKey": false})", "takes true"},
        {R"({"controllerStick": [2, 0]})", "\"controllerStick\" takes [X, Y], each from -1 to 1"},
        {R"({"controllerTrigger": -0.1})", "\"controllerTrigger\" takes a pull from 0 to 1"},
        {R"({"controllerGyro": [0, 0]})", "\"controllerGyro\" takes [X, Y, Z]"},
        {R"({"jolt": [1, 2, 3]})", "\"jolt\" needs \"joltFrames\""},
        {R"({"jolt": [1, 2], "joltFrames": 1})", "\"jolt\" takes [X, Y, Z] in g"},
        {R"({"accelerometer": [0, 0, 1]})", "\"accelerometer\" needs \"source\""},
        {R"({"focus": 1})", "\"focus\" takes true"},
        {R"({"screenSize": [0, 10]})", "\"screenSize\" takes [WIDTH, HEIGHT]"},
        {R"({"seed": -1})", "\"seed\" takes a whole number"},
        {R"({"saved": {"profile": 3}})", "\"saved\": the record \"profile\" is not an object"},
    };
    for (const auto& [step, message] : cases) {
        // Validate is called directly, since these steps must be refused from their JSON alone,
        // before a runner exists.
        auto problem = ScenarioRunner::Validate(nlohmann::json::array({nlohmann::json::parse(step)}));
        ASSERT_TRUE(problem) << step;
        EXPECT_NE(problem->find(std::string("step 1 (")), std::string::npos) << *problem;
        EXPECT_NE(problem->find(message), std::string::npos) << *problem;
    }
}

TEST_F(ScenarioInputTest, UnknownStepListsEveryKnownOne) {
    EXPECT_EQ(Play(R"([{"jump": 3}])"), -1);
    // The character after the name is checked too: a comma, or the closing bracket for the last
    // entry, which is recognised by its address. A name that is merely the start of a longer word
    // would not pass.
    for (const StepType& type : StepTypes())
        EXPECT_NE(error.find(std::string(type.name) + (&type == &StepTypes().back() ? ")" : ",")),
                  std::string::npos)
            << error;
}

}  // namespace
}  // namespace brasslyn
