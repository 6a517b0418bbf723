// The battle pass's keys in the composed level scene with the shipped loop template: the win
// list raises the level before the pass reads the level just won.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/scene_builders/level_scene_fixture.h"
#include "foundation/models/core_data_model.h"
#include "live_events/battle_pass/controller/battle_pass_controller.h"
#include "live_events/battle_pass/data/battle_pass_data_model.h"
#include "live_events/battle_pass/purchase/battle_pass_iap_success_popup_handler.h"
#include "platform/base/date_time.h"
#include "platform/base/device_clock.h"

namespace pev {
namespace {

using KeysCarrier = DataCarrier<std::int32_t>;

// Lists the tick types of the template's "win" group in document order, taking the first component
// of each step. If the template can't be loaded the list is empty, and the count check in the test
// below then fails.
std::vector<std::string> ShippedWinList() {
    std::vector<std::string> names;
    auto document = engine::Resources::LoadJson(
        std::string(LevelCommonSceneBuilder::kDefaultLoopTemplateKey) + ".json");
    if (!document) return names;
    for (const auto& group : (*document)["root"]["children"])
        if (group["id"] == "win")
            for (const auto& step : group["children"])
                names.push_back(step["components"][0]["type"].get<std::string>());
    return names;
}

TEST(ShippedWinListTest, ThePassKeysComeAfterTheLevelIsRaisedAndItsChestAndBeforeTheSync) {
    const auto names = ShippedWinList();
    // Gives the index of the first match, or names.size() for a name that isn't in the list.
    const auto at = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    // With exactly one pass step in the list, the first match is the only one, so the neighbour
    // checks below hold for the whole list.
    ASSERT_EQ(std::count(names.begin(), names.end(), "TickBattlePassReward"), 1);
    // The level chest reads the raised level; the pass keys follow it, then the bank's coins,
    // then the sync.
    EXPECT_EQ(at("TickLevelReachReward"), at("TickIncreaseReachedLevel") + 1);
    EXPECT_EQ(at("TickBattlePassReward"), at("TickLevelReachReward") + 1);
    EXPECT_EQ(at("TickPiggyBankReward"), at("TickBattlePassReward") + 1);
    EXPECT_EQ(at("TickTriggerDataSynchronizeEvent"), at("TickPiggyBankReward") + 1);
    EXPECT_EQ(at("TickShowPiggyPopup") + 1, at("TickShowGameWinScreen"));
}

// Holds the device clock at a fixed UTC time for as long as the object lives.
struct ClockAt {
    explicit ClockAt(const DateTime& utc) : device(DeviceClockOverrideScope::Fixed(utc)) {}
    DeviceClockOverrideScope device;
};

// Bases are built in the order listed, so the clock is already fixed when the scene fixture is
// constructed, and it stays fixed until that fixture is gone. Swapping the two bases would let the
// fixture's setup see the real date.
class LevelBattlePassTest : public ClockAt, public test::LevelSceneFixture {
  protected:
    LevelBattlePassTest() : ClockAt(DateTime(2026, 3, 10, 12, 0, 0, DateTimeKind::Utc)) {
        world->Scenes().RegisterScene(SceneNames::Map, [](engine::Scene) {});
    }
    std::shared_ptr<KeysCarrier> Keys() {
        return Project().ResolveId<KeysCarrier>(DataCarrierIds::GameWinBattlePassRewardId);
    }
};

TEST_F(LevelBattlePassTest, WinningHardLevelTenAddsThreeKeysForTheMap) {
    auto pass = Project().Resolve<BattlePassController>();
    pass->StartBattlePass();
    ASSERT_TRUE(pass->IsBattlePassActive());
    auto model = Project().Resolve<BattlePassDataModel>();
    // The baseline is taken before the level loads, so the checks measure only what this win adds.
    const std::int32_t before = model->TempKeyCount();
    auto core = Project().Resolve<CoreDataModel>();
    core->SetCurrentLevel(10);
    UseShippedLevel(1);  // the first level's board, played as level 10
    LoadUntilPlay();

    PlayUntilWin();
    ASSERT_TRUE(world->RunUntil([&] { return State() == GameState::Win; }, 600));
    // The Win state comes before the level is raised. The pass step runs later in the same list,
    // hence the extra second afterwards. By then the current level is 11, yet the keys must be
    // those of level 10.
    ASSERT_TRUE(world->RunUntil([&] { return core->CurrentLevel() == 11; }, 600));
    world->RunSeconds(1.0);
    EXPECT_EQ(model->TempKeyCount(), before + 3) << "level 10 is hard";
    EXPECT_EQ(Keys()->Data, 3);
    // Compared with the earlier temporary count, so this also requires both counts to have started
    // out equal.
    EXPECT_EQ(model->KeyCount(), before) << "the shown count waits for the screen";
}

TEST_F(LevelBattlePassTest, EachMainSceneMakesItsOwnPurchaseFollowUpOnDemand) {
    EXPECT_FALSE(Project().HasBinding<BattlePassIAPSuccessPopupHandler>())
        << "it opens screens on a scene's popup manager";
    UseShippedLevel(1);
    LoadUntilPlay();
    ASSERT_TRUE(Scene().HasBinding<BattlePassIAPSuccessPopupHandler>());
    auto handler = Scene().Resolve<BattlePassIAPSuccessPopupHandler>();
    ASSERT_NE(handler, nullptr);
    // A second resolve must give the same instance, otherwise a source set through one handle
    // would be lost to the next user.
    EXPECT_EQ(Scene().Resolve<BattlePassIAPSuccessPopupHandler>(), handler);
    EXPECT_FALSE(handler->IsArmed());
    handler->SetSource("playon");
    EXPECT_TRUE(handler->IsArmed());
}

}  // namespace
}  // namespace pev
