/*
 * Checks how ItemHolder files items by kind and hands out groups of one kind. Fake items with
 * nothing but an ID are registered as extra or goal items, then picks and removals are compared
 * with the registration order. The tests own the items and the holder gets raw pointers, so the
 * items are declared before the holder and outlive it. Generators come from a factory with fixed
 * seeds, which keeps the picks repeatable.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/board/item_holder.h"

namespace pev {
namespace {

// Only the ID matters to these tests, so the remaining interface methods do nothing.
class FakeItem : public IGameplayItem {
  public:
    explicit FakeItem(int id) : id_(id) {}
    std::int32_t GetID() const override { return id_; }
    void Move(engine::Vector3, std::function<void()>) override {}
    void Turn(engine::Transform*) override {}
    void SetPhysicMaterial(physics::PhysicMaterial*) override {}
    void Hit() override {}
    void PrepareToHit() override {}
    engine::Vector3 GetPosition() const override { return {}; }

  private:
    int id_;
};

// Extra kinds 0 (two items) and 1 (five items), goal kind 2 (three items).
class ItemHolderTest : public ::testing::Test {
  protected:
    ItemHolderTest() {
        for (int i = 0; i < 2; ++i) items.push_back(std::make_unique<FakeItem>(0));
        for (int i = 0; i < 5; ++i) items.push_back(std::make_unique<FakeItem>(1));
        for (int i = 0; i < 3; ++i) items.push_back(std::make_unique<FakeItem>(2));
        // Interleaved registration: kind order is first registration, item order per kind.
        for (int i : {2, 0, 3, 1, 4, 5, 6}) holder.AddExtraItem(items[i].get());
        for (int i : {7, 8, 9}) holder.AddGoalItem(items[i].get());
    }
    std::vector<std::unique_ptr<FakeItem>> items;
    ItemHolder holder{[] { return std::make_unique<RandomGenerator>(3); }};
};

TEST_F(ItemHolderTest, RandomItemsAreTheOldestOfAKindWithEnough) {
    // Kind 0 has only two items, so kind 1 is the sole candidate for three and the seed cannot
    // change the result.
    auto picked = holder.GetRandomItems(3);
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(*picked,
              (std::vector<IGameplayItem*>{items[2].get(), items[3].get(), items[4].get()}));
    // The largest extra kind has five items. Six are not made up from several kinds, so there is
    // no result.
    EXPECT_FALSE(holder.GetRandomItems(6).has_value());
    // Goal kinds are only reached through the goal list.
    auto goals = holder.GetGoalItems(3);
    ASSERT_TRUE(goals.has_value());
    EXPECT_EQ((*goals)[0]->GetID(), 2);
}

TEST_F(ItemHolderTest, RemovalDropsEmptyKindsAndIgnoresUnknownOnes) {
    EXPECT_EQ(holder.AllItems().size(), 10u);
    holder.RemoveExtraItem(items[0].get());
    holder.RemoveExtraItem(items[1].get());
    // ExtraItems counts kinds, not items: with both items of kind 0 gone, only kind 1 is left.
    EXPECT_EQ(holder.ExtraItems().size(), 1u);
    holder.RemoveGoalItem(items[0].get());  // not registered as a goal: nothing changes
    EXPECT_EQ(holder.AllItems().size(), 8u);
    for (int i = 2; i < 5; ++i) holder.RemoveExtraItem(items[i].get());
    // Two extras remain, too few for three, and the three goal items do not fill the gap.
    EXPECT_FALSE(holder.GetRandomItems(3).has_value());
}

TEST(ItemHolderPick, PicksAmongEveryKindWithEnough) {
    std::vector<std::unique_ptr<FakeItem>> items;
    for (int kind = 0; kind < 2; ++kind) {
        for (int i = 0; i < 3; ++i) items.push_back(std::make_unique<FakeItem>(kind));
    }
    int seed = 0;
    // Each generator the factory makes takes the next seed, so the picks vary yet repeat from run
    // to run.
    ItemHolder holder([&] { return std::make_unique<RandomGenerator>(seed++); });
    for (auto& item : items) holder.AddExtraItem(item.get());
    bool seen[2] = {false, false};
    // The same six items serve all 32 picks, so a pick must leave them registered.
    for (int i = 0; i < 32; ++i) seen[(*holder.GetRandomItems(3))[0]->GetID()] = true;
    EXPECT_TRUE(seen[0] && seen[1]);
}

}  // namespace
}  // namespace pev
