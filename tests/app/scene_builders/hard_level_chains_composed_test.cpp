// The hard-level editions and the crown streak driven by the shipped win and lose chains of
// the default loop template. Each test skips itself while the chain it needs is still an
// empty list in the shipped template.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/scene_builders/level_scene_fixture.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/crown_data_model.h"
#include "foundation/models/crown_data_provider.h"
#include "gameplay/board/camera_holder.h"
#include "gameplay/board/item_base.h"
#include "gameplay/board/item_holder.h"
#include "levelend/play_on/play_on_common_data_model.h"
#include "platform/engine/input.h"
#include "platform/engine/ui/button.h"
#include "qa/solver/level_solver.h"
#include "ui/popup/popup.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

bool ShippedListIsEmpty(const std::string& id) {
    auto document = engine::Resources::LoadJson(
        std::string(LevelCommonSceneBuilder::kDefaultLoopTemplateKey) + ".json");
    if (!document) return true;
    for (const auto& group : (*document)["root"]["children"])
        if (group["id"] == id) return !group.contains("children") || group["children"].empty();
    return true;
}

class HardLevelChainsTest : public test::LevelSceneFixture {
  protected:
    void Start(int number) {
        Project().Resolve<CoreDataModel>()->SetCurrentLevel(number);
        // The free play-on taken, so every play-on bar can be declined.
        Project().Resolve<PlayOnCommonDataModel>()->SetHasPlayerGetFreePlayOn(true);
        UseShippedLevel(number);
        LoadUntilPlay();
        opened_ = Scene().Resolve<PopupManager>()->PopupOpened().Subscribe(
            [this](Popup* popup) { opened.push_back(popup ? popup->name() : ""); });
        world->RunSeconds(2.0);  // let the pile come to rest
    }
    bool Opened(const std::string& name) const {
        return std::find(opened.begin(), opened.end(), name) != opened.end();
    }
    // Declines the bar on top through its own close button (other views of the scene carry
    // buttons of that name too), once its view is in place, then waits until that bar has
    // left the top.
    bool DeclineOpenBar() {
        auto popups = Scene().Resolve<PopupManager>();
        engine::Button* close = nullptr;
        Popup* top = nullptr;
        world->RunUntil(
            [&] {
                top = popups->ActivePopup();
                engine::GameObject* window = top ? top->ObjectInScene.Get() : nullptr;
                if (!window) return false;
                for (auto* button : window->GetComponentsInChildren<engine::Button>())
                    if (button->gameObject()->name() == "CloseButton") close = button;
                return close != nullptr;
            },
            600);
        if (!close) return false;
        // A bar turns one page per press and declines on its last page.
        for (int press = 0; press < 4; ++press) {
            close->Press();
            if (world->RunUntil([&] { return popups->ActivePopup() != top; }, 120)) return true;
        }
        return false;
    }
    // The tester's solver plays the level (reachable items only, goal kinds first) until it
    // ends either way; then it leaves, so it plays no later level.
    void WinWithTheSolver() {
        auto* solver = MakeTick<LevelSolver>();
        world->RunUntil(
            [&] {
                return State() == GameState::Win || Record()->IsOutOfSpace ||
                       Record()->IsLevelTimeEnded;
            },
            static_cast<int>((level->LevelEndTime() + 5) * 60));
        engine::Object::Destroy(solver->gameObject());
    }

    std::vector<std::string> opened;

  private:
    Subscription opened_;
};

// Runs today: a full bar on the shipped hard level ends play and starts the lose chain.
TEST_F(HardLevelChainsTest, AFullBarOnAHardLevelStartsTheLoseChain) {
    UseTemplate({});
    Start(10);
    FillTheHolderBar();
    EXPECT_TRUE(world->RunUntil([&] { return Logged(kLoseProbe) == 1; }, 600))
        << "state " << static_cast<int>(State());
    EXPECT_EQ(Logged(kWinProbe), 0);
}

TEST_F(HardLevelChainsTest, AFullBarOnAHardLevelOpensTheHardPlayOnBarThenTheHardRetry) {
    if (ShippedListIsEmpty("lose")) GTEST_SKIP() << "the lose chain is not in the template yet";
    Start(10);
    FillTheHolderBar();
    ASSERT_TRUE(world->RunUntil([&] { return Opened("Bar_PlayOn_OutOfMove_Hard"); }, 600))
        << ::testing::PrintToString(opened);
    for (int offer = 0; offer < 4 && !Opened("Popup_RetryLevel_Hard"); ++offer) {
        if (!DeclineOpenBar()) break;
    }
    EXPECT_TRUE(world->RunUntil([&] { return Opened("Popup_RetryLevel_Hard"); }, 600))
        << ::testing::PrintToString(opened);
    EXPECT_FALSE(Opened("Bar_PlayOn_OutOfMove"));
    EXPECT_FALSE(Opened("Popup_RetryLevel"));
}

TEST_F(HardLevelChainsTest, WinningLevelFifteenRaisesTheCrownAndALossOnTheNextResetsIt) {
    if (ShippedListIsEmpty("win") || ShippedListIsEmpty("lose"))
        GTEST_SKIP() << "the win and lose chains are not in the template yet";
    const auto crown = Project().Resolve<CrownDataModel>();
    ASSERT_EQ(crown->GetStage(), 0);
    Start(15);
    WinWithTheSolver();
    ASSERT_TRUE(world->RunUntil([&] { return State() == GameState::Win; }, 600))
        << "state " << static_cast<int>(State()) << (Record()->IsOutOfSpace ? ", the bar full" : "")
        << (Record()->IsLevelTimeEnded ? ", the time out" : "");
    world->RunSeconds(3.0);
    EXPECT_EQ(crown->GetStage(), 1);
    EXPECT_EQ(CrownDataProvider().Model->GetStage(), 1) << "read back from \"cwd\"";

    Start(16);
    world->RunSeconds(level->LevelEndTime() + 1.0);
    FillTheHolderBar();
    for (int offer = 0; offer < 4 && crown->GetStage() != 0; ++offer) {
        if (!DeclineOpenBar()) break;
    }
    EXPECT_TRUE(world->RunUntil([&] { return crown->GetStage() == 0; }, 600));
    EXPECT_EQ(crown->GetChange(), -1);
}

}  // namespace
}  // namespace pev
