// A seeded level run gives the same pile every time: the spawner's shuffles and the shared
// generator start from the seed, and the rest is frames of game time.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/scene_builders/level_scene_fixture.h"
#include "foundation/models/core_data_model.h"
#include "gameplay/board/item_base.h"
#include "gameplay/board/item_holder.h"
#include "platform/engine/transform.h"

namespace pev {
namespace {

// What the seed decides: the kinds in the order they were spawned. Where each lies a second
// later also depends on the frame its level's loads ended on, which a loaded machine moves.
struct PiledItem {
    std::int32_t kind = 0;
    engine::Vector3 position;
    bool operator==(const PiledItem& o) const { return kind == o.kind; }
};

// One level run in a world of its own, made and ended inside a test.
class PileRun : public test::LevelSceneFixture {
  public:
    explicit PileRun(std::int32_t seed) : LevelSceneFixture(seed) {}
    void TestBody() override {}

    // The items of the level's pile, in the holder's order, a second after play starts.
    std::vector<PiledItem> Pile(int levelNumber) {
        Project().Resolve<CoreDataModel>()->SetCurrentLevel(levelNumber);
        UseShippedLevel(levelNumber);
        LoadUntilPlay();
        world->RunSeconds(1.0);
        std::vector<PiledItem> pile;
        for (auto* entry : Scene().Resolve<ItemHolder>()->AllItems()) {
            auto* item = dynamic_cast<ItemBase*>(entry);
            if (item) pile.push_back({item->ID, item->transform()->position()});
        }
        return pile;
    }
};

std::vector<PiledItem> PileOf(std::int32_t seed, int levelNumber) {
    auto run = std::make_unique<PileRun>(seed);
    return run->Pile(levelNumber);
}

TEST(SeededPileTest, OneSeedGivesOnePileAndAnotherSeedAnother) {
    constexpr int kLevel = 10;  // several kinds over every spawn point
    const auto first = PileOf(7, kLevel);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(PileOf(7, kLevel), first) << "the same seed gave another pile";
    const auto other = PileOf(8, kLevel);
    ASSERT_EQ(other.size(), first.size());
    EXPECT_NE(other, first) << "another seed gave the same pile";
}

}  // namespace
}  // namespace pev
