// Content that cannot work is a problem with its file and JSON path, never a crash and never a
// silent pass: bad sprite settings, nesting past the limit, a folder with no content, scenes listed
// twice, prefabs that contain themselves, and a playable handgun without its gun template.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <ostream>
#include <string>

#include "engine/content/content_check.h"
#include "engine/content/content_library.h"
#include "tests/scenario/run_binary.h"

namespace brasslyn {
namespace {

namespace fs = std::filesystem;

// The smallest file the content loader takes for a 4x4 PNG: its signature and IHDR size fields.
std::string TinyPng() {
    // The length is given because the literal contains zero bytes; without it the string would end
    // at the first one, after the 8 signature bytes. The 24 bytes are the signature (8), the chunk
    // length (4), "IHDR" (4), the width (4) and the height (4).
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x04\0\0\0\x04", 24);
    return png;
}

// One scene, whose file is the layout below. Together they make a folder with nothing wrong in it,
// so that a case only has to add its own fault.
const char* kBuildList = R"([{"index": 0, "name": "Start", "file": "scenes/start.json"}])";
const char* kStartScene = R"({"objects": [{"name": "Thing"}]})";

// Writes the files to a temporary folder, loads it and checks the result, as a start from disk
// would. Load errors come first in the returned list and check errors after them, which matters to
// tests that read errors by index.
std::vector<ContentError> LoadAndCheck(const std::map<std::string, std::string>& files,
                                       bool withBuildList = true) {
    testing::TempDir dir("content");
    std::map<std::string, std::string> all = files;
    if (withBuildList) {
        // emplace leaves an existing key alone, so a case that brings its own build list or start
        // scene keeps it.
        all.emplace("scenes/build.json", kBuildList);
        all.emplace("scenes/start.json", kStartScene);
    }
    for (auto& [rel, text] : all) testing::WriteText(dir.path() / rel, text);
    std::vector<ContentError> errors;
    auto lib = ContentLibrary::Load(dir.path().string(), errors);
    std::vector<ContentError> checked = CheckContent(lib);
    errors.insert(errors.end(), checked.begin(), checked.end());
    return errors;
}

// One problem per line for failure messages, with a plain phrase for an empty list so that the
// message is never blank.
std::string Listed(const std::vector<ContentError>& errors) {
    std::string out;
    for (auto& e : errors) out += e.ToString() + "\n";
    return out.empty() ? "no problems" : out;
}

// A small content folder, as relative paths and file texts, and the problem it must give. An empty
// path stands for the whole file.
struct ProblemCase {
    const char* name;
    std::map<std::string, std::string> files;
    const char* file;
    const char* path;
    const char* message;  // the start of the message
    friend void PrintTo(const ProblemCase& c, std::ostream* os) { *os << c.name; }
};

class ContentProblemTest : public ::testing::TestWithParam<ProblemCase> {};

// Passes if one of the reported problems fits; others may stand beside it, since one fault can
// lead to more. The file and path must match exactly, the message only from its start.
TEST_P(ContentProblemTest, IsReportedWithFileAndPath) {
    const ProblemCase& c = GetParam();
    std::vector<ContentError> errors = LoadAndCheck(c.files);
    bool found = false;
    for (auto& e : errors)
        found = found || (e.file == c.file && e.path == c.path && e.message.rfind(c.message, 0) == 0);
    EXPECT_TRUE(found) << "expected " << c.file << ": " << c.path << ": " << c.message << "\n got:\n"
                       << Listed(errors);
}

// The pivot is pasted in as raw JSON, so a text value must bring its own quotes: "x" with quotes
// gives {"body": {"pivot": "x"}}. The key "body" matches art/body.png, which gives the settings a
// sprite to belong to.
std::map<std::string, std::string> WithPivot(const std::string& pivot) {
    return {{"art/body.png", TinyPng()}, {"art/sprites.json", R"({"body": {"pivot": )" + pivot + "}}"}};
}

// Arrays inside each other, so Nested(3) is [[[]]]. The text is valid JSON at any depth, which
// leaves the nesting as the only thing to reject.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// The prefab refers to itself two levels down rather than directly, so the expected path
// /children/0/children/0/prefab shows that the search goes below the first children.
const char* kSelfPrefab =
    R"({"name": "Loop", "children": [{"name": "Inner", "children": [{"prefab": "Loop"}]}]})";

// The deep files are refused whole, hence their empty path. For prefabs A and B the loop runs A,
// B, A, and the error sits at A's reference and names B as the way round. 4294967296 is 2^32, one
// past the largest unsigned 32-bit value, and would become 0 if cut to 32 bits. 1e300 fits a
// double but not a float, whose largest value is about 3.4e38, so both numbers are valid JSON and
// only the field's type rules them out.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentProblemTest,
    ::testing::Values(
        ProblemCase{"PivotWithText", WithPivot(R"([0.5, "x"])"), "art/sprites.json", "/body/pivot",
                    "expected [x, y]"},
        ProblemCase{"PivotText", WithPivot(R"("x")"), "art/sprites.json", "/body/pivot", "expected [x, y]"},
        ProblemCase{"PivotOneNumber", WithPivot("[0.5]"), "art/sprites.json", "/body/pivot",
                    "expected [x, y]"},
        ProblemCase{"PivotObject", WithPivot("{}"), "art/sprites.json", "/body/pivot", "expected [x, y]"},
        ProblemCase{"PivotNull", WithPivot("null"), "art/sprites.json", "/body/pivot", "expected [x, y]"},
        ProblemCase{"PixelsPerUnitZero",
                    {{"art/body.png", TinyPng()}, {"art/sprites.json", R"({"body": {"pixelsPerUnit": 0}})"}},
                    "art/sprites.json",
                    "/body/pixelsPerUnit",
                    "expected a number above 0"},
        ProblemCase{"SpriteSettingsNotAnObject",
                    {{"art/body.png", TinyPng()}, {"art/sprites.json", R"({"body": [0.5, 0.5]})"}},
                    "art/sprites.json",
                    "/body",
                    "expected {"},
        ProblemCase{"DeepPrefab",
                    {{"prefabs/deep.json", Nested(100000)}},
                    "prefabs/deep.json",
                    "",
                    "not accepted: nested deeper than 64 levels"},
        ProblemCase{"DeepDataAsset",
                    {{"data/deep.json", R"({"class": "X", "fields": )" + Nested(65) + "}"}},
                    "data/deep.json",
                    "",
                    "not accepted: nested deeper than 64 levels"},
        ProblemCase{"PrefabContainsItself",
                    {{"prefabs/Loop.json", kSelfPrefab}},
                    "prefabs/Loop.json",
                    "/children/0/children/0/prefab",
                    "the prefab contains itself"},
        ProblemCase{"PrefabsContainEachOther",
                    {{"prefabs/A.json", R"({"name": "A", "children": [{"prefab": "B"}]})"},
                     {"prefabs/B.json", R"({"name": "B", "children": [{"prefab": "A"}]})"}},
                    "prefabs/A.json",
                    "/children/0/prefab",
                    "the prefab contains itself through B"},
        ProblemCase{
            "IntegerPast32Bits",
            {{"data/guns/GunAsset.json",
              R"({"class": "GunAsset", "fields": {"dataList": [{"gunType": "RugerGs32N", "numberAds": 4294967296}]}})"}},
            "data/guns/GunAsset.json",
            "/fields/dataList/0/numberAds",
            "expected an integer from -2147483648"},
        ProblemCase{
            "NumberPastFloat",
            {{"data/guns/GunAsset.json",
              R"({"class": "GunAsset", "fields": {"dataList": [{"gunType": "RugerGs32N", "gunConfig": {"fireRate": 1e300}}]}})"}},
            "data/guns/GunAsset.json",
            "/fields/dataList/0/gunConfig/fireRate",
            "expected a number within the field's range"},
        ProblemCase{
            "HandgunWithoutTemplate",
            {{"data/guns/GunAsset.json",
              R"({"class": "GunAsset", "fields": {"dataList": [{"gunType": "Glock", "gunName": "Glock 17"}]}})"}},
            "data/guns/GunAsset.json",
            "/fields/dataList/0/gunPf",
            "Glock can be selected but has no gun template"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContentHardeningTest, AFolderWithoutContentIsAProblem) {
    // The build list is left out on purpose, as adding it would turn the folder into valid
    // content. The stray text file shows that a folder with something in it can still hold no
    // content.
    std::vector<ContentError> errors = LoadAndCheck({{"notes.txt", "not content"}}, /*withBuildList=*/false);
    ASSERT_EQ(errors.size(), 1u) << Listed(errors);
    EXPECT_EQ(errors[0].file, "scenes/build.json");
    EXPECT_NE(errors[0].message.find("holds no game content"), std::string::npos);
}

// Every entry after the first is a duplicate, 99999 in all. The report names ten of them and sums
// up the rest in one line, so its length stays small however long the list is.
TEST(ContentHardeningTest, BuildListOfManyDuplicatesIsListedBrieflyAndCheckedOnce) {
    std::string list = "[";
    for (int i = 0; i < 100000; ++i)
        list += std::string(i ? "," : "") + R"({"index": 0, "name": "Start", "file": "scenes/start.json"})";
    list += "]";
    std::vector<ContentError> errors =
        LoadAndCheck({{"scenes/build.json", list}, {"scenes/start.json", kStartScene}}, false);
    // Ten named duplicates and one summary line. The start scene itself is valid and adds nothing.
    ASSERT_EQ(errors.size(), 11u) << Listed(errors);
    // Paths count from 0, so /1 is the second entry: the first listing is accepted and only the
    // repeats are problems.
    EXPECT_EQ(errors[0].path, "/1");
    EXPECT_EQ(errors[0].message, "scene listed twice (index 0, name \"Start\")");
    // 99999 duplicates less the ten already named leaves 99989.
    EXPECT_EQ(errors[10].message, "99989 more scenes listed twice");
}

TEST(ContentHardeningTest, EmptyContentFolderDoesNotStartAGame) {
    testing::TempDir dir("empty");
    // The folder is created but left empty, which is a different case from a folder that does not
    // exist.
    fs::create_directories(dir.path() / "content");
    // The script asks for one frame, so the exit code of 1 must come from the refused content and
    // not from having nothing to run.
    testing::WriteText(dir.path() / "script.json", R"([{"frames": 1}])");
    auto r = testing::RunBrasslyn("--headless --script '" + (dir / "script.json") + "' --data-dir '" +
                                  (dir / "data") + "' --content '" + (dir / "content") + "'");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    // The missing build list is named as the problem, with "/" for the file as a whole.
    EXPECT_NE(r.output.find("brasslyn: broken content: scenes/build.json: /: missing: "), std::string::npos)
        << r.output;
}

}  // namespace
}  // namespace brasslyn
