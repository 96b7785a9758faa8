// The effect table: a sound is found by its type, the first entry of a type winning (even one
// whose clip is missing), and building the table again gives the same answers.
#include <gtest/gtest.h>

#include "game/feedback/audio_manager.h"

namespace brasslyn {
namespace {

TEST(AudioTableTest, TheFirstEntryOfATypeAnswersForIt) {
    AudioClip hit{"hit"}, hitLater{"hitLater"}, drop{"drop"}, empty{"empty"};
    AudioAsset table;
    table.audioDataSet = {{AudioType::Hit, &hit},
                          {AudioType::Hit, &hitLater},
                          {AudioType::Drop, nullptr},
                          {AudioType::Drop, &drop},
                          {AudioType::Close, &empty}};
    for (int build = 0; build < 2; ++build) {
        SCOPED_TRACE(build);
        table.InitDic();
        EXPECT_EQ(table.GetClip(AudioType::Hit), &hit);
        EXPECT_EQ(table.GetClip(AudioType::Drop), nullptr);
        EXPECT_EQ(table.GetClip(AudioType::Close), &empty);  // the highest type has its slot
        EXPECT_EQ(table.GetClip(AudioType::Open), nullptr);
        EXPECT_EQ(table.GetClip(static_cast<AudioType>(99)), nullptr);
    }
}

}  // namespace
}  // namespace brasslyn
