// The headless scenario runner as a user runs it: the real binary, a script, a trace and a state dump.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/scenario/run_binary.h"

namespace brasslyn {
namespace {

using nlohmann::json;
using testing::RunBrasslyn;
using testing::TempDir;

// The fixture game these tests run. Their expectations rely on it having scene 0 named Start,
// scene 1 named Second and one live Camera in the start scene.
const std::string kContent = std::string(BRASSLYN_TEST_FIXTURES) + "/scenario_content";

// What one run leaves behind, held in memory. The trace uses ordered_json because plain json sorts
// its keys, which would hide the order in which the game wrote them.
struct ScriptRun {
    testing::RunResult result;
    std::vector<nlohmann::ordered_json> trace;
    // The raw text, so that two runs can be compared byte by byte.
    std::string traceText;
    json state;
};

// Writes the script to a temporary folder, runs the game on it and reads everything back before
// the local TempDir goes out of scope. The data folder lies inside that same folder. extra goes
// through the shell unquoted, so it can hold several options, such as "--seed 7".
ScriptRun RunScript(const std::string& script, const std::string& extra = "") {
    TempDir dir("script");
    testing::WriteText(dir.path() / "script.json", script);
    ScriptRun run;
    run.result = RunBrasslyn("--headless --script '" + (dir / "script.json") + "' --trace '" +
                             (dir / "trace.jsonl") + "' --state-out '" + (dir / "state.json") +
                             "' --content '" + kContent + "' --data-dir '" + (dir / "data") + "' " + extra);
    run.traceText = testing::ReadText(dir.path() / "trace.jsonl");
    // A missing trace file reads as empty text and gives an empty trace, while a malformed line
    // makes parse throw and so fails the test.
    for (const std::string& line : testing::Lines(run.traceText))
        run.trace.push_back(nlohmann::ordered_json::parse(line));
    std::string state = testing::ReadText(dir.path() / "state.json");
    // Parsing empty text would throw, so a run that wrote no state leaves this null and the test
    // can still check the exit code and output.
    if (!state.empty()) run.state = json::parse(state);
    return run;
}

// Keeps the trace order, so callers may index the result by position. Each trace entry must have
// an "ev" key, because operator[] on a const object does not allow a missing one.
std::vector<nlohmann::ordered_json> EventsOf(const std::vector<nlohmann::ordered_json>& trace,
                                             const std::string& ev) {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& j : trace)
        if (j["ev"] == ev) out.push_back(j);
    return out;
}

TEST(ScenarioBinaryTest, ScriptRunsToItsEndAndWritesTraceAndState) {
    ScriptRun run =
        RunScript(R"([{"frames": 3}, {"load": 1}, {"wait": 0.5}, {"load": "Start"}, {"frames": 1}])");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
    ASSERT_FALSE(run.trace.empty());
    for (const auto& j : run.trace) {
        // Stops here on a non-object, since the key checks below walk its members.
        ASSERT_TRUE(j.is_object());
        // Every line starts with the time, the real time, the frame and the kind.
        auto it = j.begin();
        // Each it++ moves to the next key, so these four checks must stay in this order. Keys
        // after the fourth are left open.
        EXPECT_EQ((it++).key(), "t");
        EXPECT_EQ((it++).key(), "rt");
        EXPECT_EQ((it++).key(), "frame");
        EXPECT_EQ((it++).key(), "ev");
        EXPECT_TRUE(j["t"].is_number());
        EXPECT_TRUE(j["frame"].is_number_integer());
    }
    auto scenes = EventsOf(run.trace, "scene");
    std::vector<std::string> seen;
    // Flattens each event to "frame index name state", so one comparison covers the count, the
    // order and the values.
    for (const auto& e : scenes)
        seen.push_back(std::to_string(e["frame"].get<int>()) + " " + std::to_string(e["index"].get<int>()) +
                       " " + e["name"].get<std::string>() + " " + e["state"].get<std::string>());
    EXPECT_EQ(seen,
              (std::vector<std::string>{"0 0 Start loading", "0 0 Start active", "3 1 Second loading",
                                        "4 1 Second active", "34 0 Start loading", "35 0 Start active"}))
        << "the 0.5 s wait spans exactly 30 frames (5 to 34)";
    // scenes[4] is the second loading of Start, in frame 34. With a step of 0.016667 s, 34 *
    // 0.016667 = 0.566678. The same step makes a 0.5 s wait 29.9994 steps long, which rounds up to
    // 30 frames.
    EXPECT_DOUBLE_EQ(scenes[4]["rt"].get<double>(), 0.566678);
    // Nothing in this script changes the pace of the game, so game time and real time must agree.
    EXPECT_DOUBLE_EQ(scenes[4]["t"].get<double>(), scenes[4]["rt"].get<double>());
    EXPECT_EQ(run.state["scene"], (json{{"index", 0}, {"name", "Start"}}));
}

TEST(ScenarioBinaryTest, FirstStepCanTargetTheStartScene) {
    // With no frames step before it, the tap fails unless the start scene's objects can already be
    // found at step 1.
    ScriptRun run = RunScript(R"([{"tap": "Camera"}])");
    EXPECT_EQ(run.result.exitCode, 0) << run.result.output;
}

TEST(ScenarioBinaryTest, SameScriptGivesTheSameTrace) {
    const char* script =
        R"([{"frames": 2}, {"tap": "Camera"}, {"load": 1}, {"wait": 0.25}, {"key": "back"}])";
    // Both runs are separate processes with the same seed, so a difference means that something
    // other than script and seed reached the trace.
    ScriptRun a = RunScript(script, "--seed 7");
    ScriptRun b = RunScript(script, "--seed 7");
    ASSERT_EQ(a.result.exitCode, 0) << a.result.output;
    // Two empty traces would also compare equal.
    ASSERT_FALSE(a.traceText.empty());
    EXPECT_EQ(a.traceText, b.traceText);
}

TEST(ScenarioBinaryTest, QuitStepEndsTheRunThere) {
    ScriptRun run = RunScript(R"([{"frames": 2}, {"quit": true}, {"load": 1}, {"frames": 50}])");
    EXPECT_EQ(run.result.exitCode, 0) << run.result.output;
    // The two events are Start loading and Start active. Running the load step would add events
    // for Second.
    EXPECT_EQ(EventsOf(run.trace, "scene").size(), 2u) << "nothing after the quit step runs";
    // Two frames pass before the quit, so a later frame than 3 means that the 50-frame step ran
    // on.
    EXPECT_LE(run.trace.back()["frame"].get<int>(), 3);
    // The state is still written when a script quits early.
    EXPECT_EQ(run.state["scene"]["index"], 0);
}

// name becomes part of the test's name, so it must be unique and use only letters and digits.
// GoogleTest finds PrintTo by argument lookup and prints the name instead of the struct's raw
// bytes.
struct BadScriptCase {
    const char* name;
    const char* script;
    const char* message;  // part of the one error line
    friend void PrintTo(const BadScriptCase& c, std::ostream* os) { *os << c.name; }
};

class BadScriptTest : public ::testing::TestWithParam<BadScriptCase> {};

TEST_P(BadScriptTest, ExitsOneNamingTheStep) {
    const BadScriptCase c = GetParam();
    ScriptRun run = RunScript(c.script);
    // A faulty script exits with 1, while a faulty command line exits with 2, as CommandLineTest
    // checks.
    EXPECT_EQ(run.result.exitCode, 1) << run.result.output;
    EXPECT_NE(run.result.output.find(c.message), std::string::npos) << run.result.output;
}

// Steps are counted from 1 and quoted as compact JSON, so a bad second step reads "step 2 (...)"
// whatever the spacing in the script. The last two cases fail as a whole document and so expect no
// step number.
INSTANTIATE_TEST_SUITE_P(
    Steps, BadScriptTest,
    ::testing::Values(
        BadScriptCase{"UnknownTargetClass", R"([{"frames": 1}, {"tap": "NoSuchClass"}])",
                      R"(step 2 ({"tap":"NoSuchClass"}): no class named NoSuchClass)"},
        BadScriptCase{
            "NoSuchMember", R"([{"tap": "Camera.nothing"}])",
            R"(step 1 ({"tap":"Camera.nothing"}): Camera has no reference field or handler named nothing)"},
        BadScriptCase{"MemberNotAReference", R"([{"tap": "Camera.depth"}])",
                      R"(step 1 ({"tap":"Camera.depth"}): Camera.depth is not a reference)"},
        BadScriptCase{
            "IndexPastTheInstances", R"([{"frames": 1}, {"press": {"class": "Camera", "index": 4}}])",
            "step 2 ({\"press\":{\"class\":\"Camera\",\"index\":4}}): Camera has only 1 live instances"},
        BadScriptCase{"NoSuchObject", R"([{"tap": {"object": "Nowhere/Thing"}}])",
                      "step 1 ({\"tap\":{\"object\":\"Nowhere/Thing\"}}): no object at Nowhere/Thing"},
        BadScriptCase{"UnknownAction", R"([{"frames": 1}, {"jump": 3}])",
                      "step 2 ({\"jump\":3}): no known action"},
        BadScriptCase{"StepNotAnObject", R"([{"frames": 1}, 5])", "step 2 (5): a step is an object"},
        BadScriptCase{"NegativeWait", R"([{"wait": -1}])",
                      "step 1 ({\"wait\":-1}): \"wait\" takes seconds >= 0"},
        BadScriptCase{"FramesNotACount", R"([{"frames": "many"}])", "step 1 ({\"frames\":\"many\"})"},
        BadScriptCase{"BadKey", R"([{"key": "home"}])", "the only key is \"back\""},
        BadScriptCase{"ClassNotAString", R"([{"tap": {"class": 5}}])", "step 1 ({\"tap\":{\"class\":5}})"},
        BadScriptCase{"IndexNotANumber", R"([{"tap": {"class": "Camera", "index": "first"}}])",
                      "step 1 ({\"tap\":{\"class\":\"Camera\",\"index\":\"first\"}})"},
        BadScriptCase{"ScreenNotNumbers", R"([{"tap": {"screen": ["left", 3]}}])",
                      "step 1 ({\"tap\":{\"screen\":[\"left\",3]}})"},
        BadScriptCase{"DragSecondsNotANumber",
                      R"([{"drag": {"screen": [1, 1]}, "by": [1, 2], "seconds": "x"}])", "step 1 ("},
        BadScriptCase{"ShakeSecondsNotANumber", R"([{"shake": 2, "seconds": "long"}])", "step 1 ("},
        BadScriptCase{"NotAnArray", R"({"wait": 1})", "a script is a JSON array of steps"},
        BadScriptCase{"NotJson", R"([{"wait": 1},)", "not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScenarioBinaryTest, BadStepErrorIsOneLine) {
    ScriptRun run = RunScript(R"([{"tap": "NoSuchClass"}])");
    EXPECT_EQ(run.result.exitCode, 1);
    // The output holds stdout and stderr together, so a stray line on either one fails the count.
    std::vector<std::string> lines = testing::Lines(run.result.output);
    ASSERT_EQ(lines.size(), 1u) << run.result.output;
    // rfind from position 0 can match only at the start of the line, so this is a prefix check.
    EXPECT_EQ(lines[0].rfind("brasslyn: ", 0), 0u);
}

struct CommandLineCase {
    const char* name;
    const char* args;
    int exitCode;
    const char* output;  // part of what it prints
    friend void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.args; }
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, ExitsWithItsCodeAndOneLine) {
    const CommandLineCase c = GetParam();
    // Passes the case's options alone, without the content and data folders that RunScript adds.
    testing::RunResult r = RunBrasslyn(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
    std::vector<std::string> lines = testing::Lines(r.output);
    // Must stop the test when there is no output, as lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u) << r.output;
    EXPECT_NE(lines[0].find(c.output), std::string::npos) << r.output;
}

// The version is joined to "brasslyn " at compile time, so BRASSLYN_VERSION must be a string
// literal. A script file that cannot be found counts as a command line error and gives 2, not the
// 1 of a script with a bad step.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineTest,
    ::testing::Values(CommandLineCase{"Version", "--version", 0, "brasslyn " BRASSLYN_VERSION},
                      CommandLineCase{"UnknownOption", "--frobnicate", 2, "frobnicate"},
                      CommandLineCase{"WidthNotANumber", "--width wide", 2, "--width"},
                      CommandLineCase{"WidthTooSmall", "--width 10", 2, "--width"},
                      CommandLineCase{"SeedNotANumber", "--seed abc", 2, "--seed"},
                      CommandLineCase{"ReadyFdNegative", "--ready-fd -1", 2, "--ready-fd"},
                      CommandLineCase{"MissingScriptFile", "--headless --script /nonexistent/script.json", 2,
                                      "/nonexistent/script.json"},
                      CommandLineCase{"HeadlessWithoutScript", "--headless", 2, "--script"},
                      CommandLineCase{"RecordHeadless", "--headless --record /tmp/x.json --script /dev/null",
                                      2, "--record records play in a window"},
                      CommandLineCase{"OptionWithoutValue", "--trace", 2, "--trace"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brasslyn
