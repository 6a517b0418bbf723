/*
 * Checks that the sources bound for the level's views read through to the level provider and the
 * end-of-level carrier at the time of each call. The test binds a stub provider and an empty
 * carrier, lets the installer add its sources on top, and resolves those by interface. It then
 * changes the carrier's record and reads again through the same resolved object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "app/installers/ui/level_view_sources_installer.h"
#include "foundation/data_carrier/data_carrier.h"
#include "foundation/data_carrier/data_carrier_ids.h"
#include "gameplay/level/level_view_sources_vared3a.h"
#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

// Stub level with fixed number and time, whose goals the test fills in after construction.
class GoalsOnly : public ILevelDataProviderVared3A {
  public:
    std::vector<GoalData> goals;
    std::int32_t LevelNumber() const override { return 4; }
    std::int32_t LevelTime() const override { return 60; }
    // The return type is a reference and the stub has no item list to refer to, so a read ends in
    // an exception.
    std::vector<LevelItem>& GetLevelItems() const override {
        throw std::logic_error("not read by the views");
    }
    std::int32_t GetMissionsCount() const override {
        return static_cast<std::int32_t>(goals.size());
    }
    std::vector<GoalData> GetLevelGoals() const override { return goals; }
};

using Carrier = LevelEndStarsSourceVared3A::Carrier;

TEST(LevelViewSources, TheLevelSceneReadersFollowTheLevelAndTheRecordOfTheMoment) {
    test::EngineWorld world;
    auto provider = std::make_shared<GoalsOnly>();
    provider->goals = {GoalData(2, 9, {}), GoalData(0, 21, {})};
    auto carrier = std::make_shared<Carrier>();
    auto container = di::Container::Create();
    container->Bind<ILevelDataProviderVared3A>().FromInstance(provider);
    // The carrier is bound under an id, so the sources have to ask for it with that same id.
    container->Bind<Carrier>().WithId(DataCarrierIds::LevelEndDataId).FromInstance(carrier);
    engine::GameObject::Create("Context")
        ->AddComponent<LevelViewSourcesInstaller>()
        ->InstallBindings(*container);
    container->Build();

    auto goals = container->Resolve<ILevelGoalsSource>();
    ASSERT_TRUE(goals);
    auto read = goals->GetLevelGoals();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].ItemCount, 9);
    EXPECT_EQ(read[1].ItemCount, 21);

    // Resolved once, before any record exists, and kept for all three reads: 0, then 2, then 3. A
    // source that remembered its first record would still answer 2 at the end.
    auto stars = container->Resolve<ILevelEndStarsSource>();
    ASSERT_TRUE(stars);
    EXPECT_EQ(stars->LevelStar(), 0) << "no record yet";
    auto first = std::make_shared<LevelEndDataVared3A>();
    first->LevelStar = 2;
    carrier->SetData(first);
    EXPECT_EQ(stars->LevelStar(), 2);
    // A level start replaces the record; the reader sees the new one.
    auto second = std::make_shared<LevelEndDataVared3A>();
    second->LevelStar = 3;
    carrier->SetData(second);
    EXPECT_EQ(stars->LevelStar(), 3);
    container->Dispose();
}

}  // namespace
}  // namespace pev
