// Broken content gives one clear error naming the file and the JSON path, and the content check
// lists every problem at once.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/asset_store.h"
#include "engine/content/content_check.h"
#include "engine/content/content_library.h"
#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "tests/scenario/run_binary.h"

namespace brasslyn {
namespace {

// A component with one field of each kind the layouts below get wrong: a plain number, a reference
// to an object, and a reference that only a component of the right class can satisfy.
class CheckedPart : public Component {
    BRASSLYN_CLASS(CheckedPart, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        // These strings are the keys looked up under "fields" in a layout, and they end the
        // reported path, as in /objects/0/components/0/fields/speed. Renaming one means changing
        // the cases below too.
        v("speed", speed);
        v("link", link);
        v("partner", partner);
    }
    float speed = 1;
    Ref<GameObject> link;
    Ref<CheckedPart> partner;
};
// Layouts name the class as text, so it has to be registered; otherwise the field cases would stop
// at "no component class named CheckedPart" and never reach their fields.
BRASSLYN_REGISTER(CheckedPart)

class CheckedTable : public DataAsset {
    // A data asset with a list, so that an error can point at one element inside a field, such as
    // /fields/rows/1.
    BRASSLYN_CLASS(CheckedTable, DataAsset)
  public:
    template <class V>
    void Reflect(V& v) {
        v("rows", rows);
    }
    std::vector<int> rows;
};
BRASSLYN_REGISTER(CheckedTable)

struct LayoutCase {
    // Becomes the end of the googletest name, so it must be unique in the table and use only
    // letters, digits and underscores.
    const char* name;
    const char* layout;  // scenes/s.json
    // The JSON path of the faulty value, compared in full, as is the message.
    const char* path;
    const char* message;
    // Googletest finds this overload by the argument's type and prints the case's name instead of
    // the raw bytes of the struct.
    friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
};

class LayoutErrorTest : public ::testing::TestWithParam<LayoutCase> {};

// Runs each faulty layout twice: through the content check, which returns the problem, and through
// a real scene load, which logs it. Comparing the log with ToString() of the same error keeps the
// two reports from drifting apart.
TEST_P(LayoutErrorTest, NamesFileAndJsonPath) {
    const LayoutCase c = GetParam();
    auto lib = ContentLibrary::Empty();
    // A sound prefab for the case that overrides a component on "Part". It is present in every
    // case and must add no problem of its own, or the count of one below fails.
    lib->AddDocument("prefabs/Part.json",
                     nlohmann::json::parse(R"({"name": "Part", "children": [{"name": "Tip"}]})"));
    // The layout must be valid JSON: parse throws on a syntax error, and the test would end before
    // the check runs.
    lib->AddDocument("scenes/s.json", nlohmann::json::parse(c.layout));
    lib->SetBuildScenes({{0, "S", "scenes/s.json"}});
    std::vector<ContentError> errors = CheckContent(lib);
    // The text after << is only built on failure. The list is then either empty or at least two
    // long, so errors[1] exists and shows the unexpected extra problem.
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[1].ToString());
    EXPECT_EQ(errors[0].file, "scenes/s.json");
    EXPECT_EQ(errors[0].path, c.path);
    EXPECT_EQ(errors[0].message, c.message);

    // Loading the same scene in a game logs the same line and carries on.
    WorldOptions options;
    options.content = lib;
    World world(options);
    // Capture is switched on before the scene is loaded, so that the error logged by the load is
    // among the captured entries.
    world.trace().SetCapture(true);
    world.scenes().LoadScene(0);
    world.StepFixed();
    auto logs = world.trace().CapturedOf("log");
    // Exactly one entry: the load must not repeat the problem or log others that follow from it.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["level"], "error");
    EXPECT_EQ(logs[0]["message"], errors[0].ToString());
    // The scene becomes the active one in spite of its fault.
    EXPECT_EQ(world.scenes().activeSceneName(), "S");
}

// Each layout holds a single fault, since the test wants exactly one error. The path leads to the
// offending value, or to where it should have been: the layout without "objects" is reported at
// /objects. In references, "A/C" walks down object names, "A#Camera" picks a component class on A,
// and "prefab:Nothing/Tip" starts inside a prefab. The lambda at the end turns the case's name
// into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutErrorTest,
    ::testing::Values(
        LayoutCase{"UnknownClass", R"({"objects": [{"name": "A", "components": [{"class": "Nope"}]}]})",
                   "/objects/0/components/0/class", "no component class named Nope"},
        LayoutCase{"WrongFieldType",
                   R"({"objects": [{"name": "A", "components": [
                       {"class": "CheckedPart", "fields": {"speed": [1]}}]}]})",
                   "/objects/0/components/0/fields/speed", "expected a number, found an array"},
        LayoutCase{"BadReferencePath",
                   R"({"objects": [{"name": "A", "children": [{"name": "B"}], "components": [
                       {"class": "CheckedPart", "fields": {"link": "A/C"}}]}]})",
                   "/objects/0/components/0/fields/link", "no object at 'A/C'"},
        LayoutCase{"ReferenceToAnObjectWithoutTheClass",
                   R"({"objects": [{"name": "A", "children": [{"name": "B"}], "components": [
                       {"class": "CheckedPart", "fields": {"partner": "A/B"}}]}]})",
                   "/objects/0/components/0/fields/partner", "'B' has no component of the referenced class"},
        LayoutCase{"ReferenceNamingAnotherClass",
                   R"({"objects": [{"name": "A", "components": [
                       {"class": "CheckedPart", "fields": {"partner": "A#Camera"}}]}]})",
                   "/objects/0/components/0/fields/partner", "'A' has no matching Camera"},
        LayoutCase{"ReferenceIntoAMissingPrefab",
                   R"({"objects": [{"name": "A", "components": [
                       {"class": "CheckedPart", "fields": {"link": "prefab:Nothing/Tip"}}]}]})",
                   "/objects/0/components/0/fields/link", "no object at 'prefab:Nothing/Tip'"},
        LayoutCase{"ReferenceNotAString",
                   R"({"objects": [{"name": "A", "components": [
                       {"class": "CheckedPart", "fields": {"link": 3}}]}]})",
                   "/objects/0/components/0/fields/link", "expected a reference path, found a number"},
        LayoutCase{"MissingPrefab", R"({"objects": [{"prefab": "Nothing"}]})", "/objects/0/prefab",
                   "no such prefab: Nothing"},
        LayoutCase{"NameNotAString", R"({"objects": [{"name": ["A"]}]})", "/objects/0/name",
                   "expected a string, found an array"},
        LayoutCase{"OverrideNotABool",
                   R"({"objects": [{"prefab": "Part", "components": [
                       {"class": "CheckedPart", "override": "yes"}]}]})",
                   "/objects/0/components/0/override", "expected true or false, found a string"},
        LayoutCase{"ComponentsNotAnArray", R"({"objects": [{"name": "A", "components": {}}]})",
                   "/objects/0/components", "expected an array"},
        LayoutCase{"ChildNotAnObject", R"({"objects": [{"name": "A", "children": [7]}]})",
                   "/objects/0/children/0", "expected an object"},
        LayoutCase{"BadPosition", R"({"objects": [{"name": "A", "position": "here"}]})",
                   "/objects/0/position", "expected [x, y, z], found a string"},
        LayoutCase{"NoObjectsArray", R"({"things": []})", "/objects",
                   "a scene layout needs an \"objects\" array"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the missing prefab case: with the prefab and its child "Tip" both present,
// the same form of reference gives no problem.
TEST(ContentErrorTest, GoodReferenceIntoAPrefabResolves) {
    auto lib = ContentLibrary::Empty();
    lib->AddDocument("prefabs/Part.json",
                     nlohmann::json::parse(R"({"name": "Part", "children": [{"name": "Tip"}]})"));
    lib->AddDocument("scenes/s.json", nlohmann::json::parse(R"({"objects": [{"name": "A", "components": [
        {"class": "CheckedPart", "fields": {"link": "prefab:Part/Tip"}}]}]})"));
    lib->SetBuildScenes({{0, "S", "scenes/s.json"}});
    EXPECT_TRUE(CheckContent(lib).empty());
}

// Checks three assets: one with a bad list element, one of an unknown class and one with no class
// at all. Only the first two are expected in the list, so a document without "class" passes
// unreported.
TEST(ContentErrorTest, DataAssetProblemsNameTheirFile) {
    auto lib = ContentLibrary::Empty();
    lib->AddDocument("data/table.json", nlohmann::json::parse(R"({"class": "CheckedTable",
        "fields": {"rows": [1, "two"]}})"));
    lib->AddDocument("data/ghost.json", nlohmann::json::parse(R"({"class": "GhostTable"})"));
    lib->AddDocument("data/nameless.json", nlohmann::json::parse(R"({"fields": {}})"));
    std::vector<ContentError> errors = CheckContent(lib);
    std::vector<std::string> lines;
    for (auto& e : errors) lines.push_back(e.ToString());
    // Sorted so that the comparison does not depend on the order in which the check visits the
    // documents.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "data/ghost.json: /class: no data asset class named GhostTable",
                         "data/table.json: /fields/rows/1: expected an integer, found a string"}));

    WorldOptions options;
    options.content = lib;
    World world(options);
    auto* table = world.assets().Get<CheckedTable>();
    ASSERT_NE(table, nullptr) << "an asset with a bad value still loads";
    // The bad element keeps its place in the list: rows has two entries and the good 1 stays at
    // index 0. What the entry for "two" holds is left open.
    EXPECT_EQ(table->rows.size(), 2u);
    EXPECT_EQ(table->rows[0], 1);
}

// Covers errors found while reading the folder, which Load adds to the list it is given, before
// any content check runs.
TEST(ContentErrorTest, BrokenJsonIsReportedWithItsLineAndTheRestStillLoads) {
    std::vector<ContentError> errors;
    auto lib = ContentLibrary::Load(std::string(BRASSLYN_TEST_FIXTURES) + "/broken_content", errors);
    // Searched by file name, so the position of this error and any others from the same folder do
    // not matter.
    auto broken = std::find_if(errors.begin(), errors.end(),
                               [](const ContentError& e) { return e.file == "prefabs/broken.json"; });
    // Has to be an ASSERT, because the lines below dereference the iterator.
    ASSERT_NE(broken, errors.end());
    EXPECT_NE(broken->message.find("not valid JSON"), std::string::npos);
    EXPECT_NE(broken->message.find("line 4"), std::string::npos) << broken->message;
    EXPECT_NE(lib->Document("scenes/start.json"), nullptr);
    // A file that did not parse has no document, so looking it up gives null, while its valid
    // neighbour above is found.
    EXPECT_EQ(lib->Document("prefabs/broken.json"), nullptr);
}

TEST(ContentErrorTest, MissingContentFolderIsOneClearError) {
    std::vector<ContentError> errors;
    ContentLibrary::Load("/nonexistent/brasslyn-content", errors);
    ASSERT_EQ(errors.size(), 1u);
    // ToString() joins file, JSON path and message with ": ". Here the folder stands as the file
    // and "/" as the path, since no single value is at fault.
    EXPECT_EQ(errors[0].ToString(), "/nonexistent/brasslyn-content: /: the content folder does not exist");
}

// Runs the real program on the fixture folder, so it covers the printed lines and the exit code as
// well as the check. Problems from reading files and from checking them must appear in the same
// output.
TEST(CheckContentCommandTest, ListsEveryProblemAndExitsOne) {
    auto r = testing::RunBrasslyn(std::string("--check-content --content '") + BRASSLYN_TEST_FIXTURES +
                                  "/broken_content'");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    std::vector<std::string> lines = testing::Lines(r.output);
    auto has = [&](const std::string& text) {
        // rfind with position 0 matches only at the start of a line, so an expected text may stop
        // early, as the parse error does after its line number.
        return std::any_of(lines.begin(), lines.end(), [&](auto& l) { return l.rfind(text, 0) == 0; });
    };
    EXPECT_TRUE(has("prefabs/broken.json: /: not valid JSON: parse error at line 4")) << r.output;
    EXPECT_TRUE(has("scenes/build.json: /1/file: no such layout: scenes/missing.json")) << r.output;
    EXPECT_TRUE(has("data/thing.json: /class: no data asset class named NoSuchAsset")) << r.output;
    EXPECT_TRUE(
        has("scenes/start.json: /objects/0/components/0/fields/orthographicSize: expected a number, "
            "found a string"))
        << r.output;
    EXPECT_TRUE(has("scenes/start.json: /objects/0/components/1/class: no component class named NoSuchClass"))
        << r.output;
    EXPECT_TRUE(has("scenes/start.json: /objects/1/prefab: no such prefab: NoSuchPrefab")) << r.output;
    EXPECT_TRUE(has("scenes/start.json: /objects/2/name: expected a string, found a number")) << r.output;
    // The total matches the seven lines looked for above. A new fault in the fixture folder
    // changes this number and needs a line of its own.
    EXPECT_TRUE(has("content check: 7 problems in ")) << r.output;
}

TEST(CheckContentCommandTest, TheBuildsOwnContentIsClean) {
    auto r = testing::RunBrasslyn(std::string("--check-content --content '") + BRASSLYN_TEST_CONTENT + "'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("content check: 0 problems"), std::string::npos) << r.output;
}

// The same broken folder on a normal start instead of --check-content: the program must report a
// problem, say that it cannot start, and exit with 1.
TEST(CheckContentCommandTest, TheGameRefusesToStartOnBrokenContent) {
    // The data folder lies in a new temporary folder, so no earlier passed check can be remembered
    // there and the content is checked.
    testing::TempDir dir("refuse");
    testing::WriteText(dir.path() / "script.json", "[]");
    auto r =
        testing::RunBrasslyn("--headless --script '" + (dir / "script.json") + "' --data-dir '" +
                             (dir / "data") + "' --content '" + BRASSLYN_TEST_FIXTURES + "/broken_content'");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    // The text stops after the path; the message itself is covered by the check command's test
    // above.
    EXPECT_NE(r.output.find("brasslyn: broken content: scenes/start.json: /objects/1/prefab"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("the game cannot start on broken content"), std::string::npos);
}

}  // namespace
}  // namespace brasslyn
