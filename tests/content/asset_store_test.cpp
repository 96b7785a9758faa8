// Looking up a data asset by its class: the first asset of the class answers, and keeps answering
// once more assets of it are loaded; a class with none answers once one arrives.
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/asset_store.h"
#include "engine/core/world.h"
#include "game/base/pool_manager.h"
#include "tests/game/game_test_world.h"

namespace brasslyn {
namespace {

TEST(AssetStoreTest, TheFirstAssetOfAClassAnswersForIt) {
    // The shipped content has one pool table; it is loaded when first asked for.
    auto shipped = testing::MakeGameWorld();
    PoolAsset* first = shipped->assets().Get<PoolAsset>();
    ASSERT_NE(first, nullptr);
    auto* later = new PoolAsset();
    later->name = "test/LaterPools";
    shipped->assets().Add(std::unique_ptr<DataAsset>(later));
    EXPECT_EQ(shipped->assets().Get<PoolAsset>(), first);

    // Without content nothing answers, until an asset of the class is added.
    World bare;
    EXPECT_EQ(bare.assets().Get<PoolAsset>(), nullptr);
    auto* added = new PoolAsset();
    added->name = "test/AddedPools";
    bare.assets().Add(std::unique_ptr<DataAsset>(added));
    EXPECT_EQ(bare.assets().Get<PoolAsset>(), added);
    EXPECT_EQ(bare.assets().Get<DataAsset>(), nullptr);  // the class itself, not one derived from it
}

}  // namespace
}  // namespace brasslyn
