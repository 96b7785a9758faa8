// A start skips the content check only for content that passed it with the same program: a new
// problem in content that once passed still stops the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/scenario/run_binary.h"

namespace brasslyn {
namespace {

TEST(ContentCheckStampTest, ContentThatChangedIsCheckedAgain) {
    testing::TempDir dir("stamp");
    std::filesystem::copy(BRASSLYN_TEST_CONTENT, dir.path() / "content",
                          std::filesystem::copy_options::recursive);
    testing::WriteText(dir.path() / "script.json", "[]");
    const std::string args = "--headless --script '" + (dir / "script.json") + "' --data-dir '" +
                             (dir / "data") + "' --content '" + (dir / "content") + "'";

    auto first = testing::RunBrasslyn(args);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "data/content-checked"))
        << "a passed check is remembered";

    // Valid JSON, so only the check itself can find the fault.
    testing::WriteText(dir.path() / "content/prefabs/Loop.json",
                       R"({"name": "Loop", "children": [{"prefab": "Loop"}]})");
    auto broken = testing::RunBrasslyn(args);
    EXPECT_EQ(broken.exitCode, 1) << broken.output;
    EXPECT_NE(broken.output.find("prefabs/Loop.json"), std::string::npos) << broken.output;
    EXPECT_NE(broken.output.find("the game cannot start on broken content"), std::string::npos)
        << broken.output;

    std::filesystem::remove(dir.path() / "content/prefabs/Loop.json");
    auto mended = testing::RunBrasslyn(args);
    EXPECT_EQ(mended.exitCode, 0) << mended.output;
}

}  // namespace
}  // namespace brasslyn
