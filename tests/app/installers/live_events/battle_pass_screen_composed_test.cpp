// The battle pass screen in the composed game: opened on the map through the scene's popup
// manager with the shipped view, it catches up with the keys earned since the last visit,
// pays a claim and, when its close button is tapped, leaves the display copy level with the
// saved consumables although the claim's flight was stopped.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/installers/boot_road_fixture.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_names.h"
#include "live_events/battle_pass/controller/battle_pass_controller.h"
#include "live_events/battle_pass/controller/battle_pass_popup_names.h"
#include "live_events/battle_pass/data/battle_pass_data_model.h"
#include "live_events/battle_pass/screen/battle_pass_row.h"
#include "live_events/battle_pass/screen/battle_pass_row_button_listener.h"
#include "live_events/battle_pass/screen/battle_pass_screen_ui.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/ui_test_driver.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/scenes/scene_names.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

// Builds the full path from the object up to its root by putting each parent's name in front. A
// CloseButton under Panel under Popup_Container gives a path ending in
// Popup_Container/Panel/CloseButton, with the names above them before it.
std::string PathOf(engine::Transform* transform) {
    std::string path = transform->gameObject()->name();
    for (auto* up = transform->parent(); up; up = up->parent())
        path = up->gameObject()->name() + "/" + path;
    return path;
}

// A player without the currency item counts as having 0, so callers can compare balances without a
// null check.
std::int64_t Coins(const PlayerData& data) {
    auto coins = data.ConsumableData().Item(ConsumableNames::VirtualCurrency);
    return coins ? coins->Amount() : 0;
}

class BattlePassScreenComposedTest : public test::BootRoadTest {
  protected:
    // The popup manager lives in the map scene's container, so it can be resolved only once the
    // map is the active scene. The pass and its model come from the project container.
    void EnterMap() {
        Boot();
        ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 200));
        auto* context = world->Runtime().FindFirstObjectOfType<PevSceneContext>();
        ASSERT_NE(context, nullptr);
        popups = context->GetContainer()->Resolve<PopupManager>();
        pass = Project().Resolve<BattlePassController>();
        model = Project().Resolve<BattlePassDataModel>();
        world->RunSeconds(2.0);
    }
    // Null both when the manager has no popup of that name and when the popup has no object in the
    // scene, so the same test serves the wait for opening and the wait for closing.
    engine::GameObject* Window() const {
        Popup* popup = popups->GetPopupWithGiveName(BattlePassPopupNames::MainPopup);
        return popup ? popup->ObjectInScene.Get() : nullptr;
    }

    std::shared_ptr<PopupManager> popups;
    std::shared_ptr<BattlePassController> pass;
    std::shared_ptr<BattlePassDataModel> model;
};

TEST_F(BattlePassScreenComposedTest, TheScreenCatchesUpPaysAClaimAndClosesLevel) {
    EnterMap();
    pass->StartBattlePass();
    ASSERT_NE(model->ClaimedList(), nullptr);
    // Steps 0 and 1 earned since the last visit.
    model->SetKeyCount(0);
    // With the key count at 0, the temporary count is exactly the price of the first two steps. If
    // they cost 2 and 3 keys it would be 5, which reaches steps 0 and 1 and leaves step 2 out of
    // reach.
    model->SetTempKeyCount(pass->GetStepData(0)->KeyCount + pass->GetStepData(1)->KeyCount);
    // Cleared after the boot, so the error count below covers just the opening of the screen and
    // its row walk.
    log.Clear();
    popups->OpenPopup(BattlePassPopupNames::MainPopup);
    ASSERT_TRUE(world->RunUntil([&] { return Window() != nullptr; }, 60));
    auto* screen = Window()->GetComponentInChildren<BattlePassScreenUI>();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->FreeSteps().size(), 31u);
    ASSERT_EQ(screen->PaidSteps().size(), 31u);
    ASSERT_EQ(screen->ProgressBars().size(), 31u);
    // The saved count has already caught up as soon as the window exists, before the rows have
    // finished showing it.
    EXPECT_EQ(model->KeyCount(), model->TempKeyCount());

    BattlePassRow* first = screen->FreeSteps()[0].Get();
    ASSERT_TRUE(world->RunUntil(
        [&] { return first->RewardClaimButton->gameObject()->activeInHierarchy(); }, 900))
        << "the row walk pops the claim button of a step reached since";
    // The extra second lets the walk go on past the first row. Row 1 must then have its button,
    // while row 2 must still be without one, which shows that the walk stops at the last step
    // reached.
    world->RunSeconds(1.0);
    EXPECT_TRUE(screen->FreeSteps()[1]->RewardClaimButton->gameObject()->activeSelf());
    EXPECT_FALSE(screen->FreeSteps()[2]->RewardClaimButton->gameObject()->activeSelf());
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0)
        << ::testing::PrintToString(log.Messages());

    auto player = Project().Resolve<PlayerData>();
    auto display = Project().ResolveId<PlayerData>("UIPlayerData");
    const std::int64_t before = Coins(*player);
    first->RewardClaimButton->Button()->Press();
    // No frame runs between the press and these checks, so the claim mark and the coins have to be
    // saved at once and not when the flight lands.
    EXPECT_TRUE(model->ClaimedAt(0)->Item1);
    EXPECT_GT(Coins(*player), before);

    engine::Transform* close = screen->transform()->Find("Popup_Container/Panel/CloseButton");
    ASSERT_NE(close, nullptr);
    // Nothing runs the world between the claim and this tap, so the flight has had no time to
    // bring the display copy up to date. The closing has to do it.
    ASSERT_TRUE(engine::UiTestDriver::Tap(PathOf(close)));
    ASSERT_TRUE(world->RunUntil([&] { return Window() == nullptr; }, 60));
    EXPECT_EQ(Coins(*display), Coins(*player));
}

}  // namespace
}  // namespace pev
