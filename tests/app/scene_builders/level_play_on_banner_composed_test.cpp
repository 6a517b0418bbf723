// The play-on banner of the composed game: bought from the play-on bar's carousel through the
// store stand-in, its completion popup continues the lost level.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/installers/offers/banner_system_installers.h"
#include "app/scene_builders/level_scene_fixture.h"
#include "foundation/models/core_data_model.h"
#include "gameplay/board/item_holder.h"
#include "gameplay/board/platform_controller.h"
#include "gameplay/board/platform_piece.h"
#include "gameplay/topbar/game_top_bar_ui.h"
#include "levelend/play_on/play_on_banner_state.h"
#include "levelend/play_on/play_on_common_data_model.h"
#include "offers/banners/views/banners_buy_button_listener.h"
#include "offers/banners/views/banners_ui.h"
#include "platform/engine/ui/ui_test_driver.h"
#include "purchases/store/iap_controller.h"
#include "startup/signals/match3d_signals.h"

namespace pev {
namespace {

// Plays shipped levels to a loss, finds the banner in the play-on bar's carousel, buys it and
// checks what the continue gives back. The constructor installs the banner bindings, then Start
// loads the level and must come before the other steps, since it waits for the store and
// subscribes to the scene's signals. BannerButton finds the button that Buy taps and claims. The
// continue signals are recorded in a list that the tests compare as a whole, so a missing or
// repeated continue fails.
class LevelPlayOnBannerTest : public test::LevelSceneFixture {
  protected:
    static constexpr const char* kComplete = "Popup_Offer_Banner_PurchaseComplete_Simple_Multiple";

    LevelPlayOnBannerTest() {
        world->Scenes().RegisterScene(SceneNames::Map, [](engine::Scene) {});
        // What the boot scene binds for the run.
        BannerSystemMainSceneInstaller::ResetForTests();
        // The bindings go into a child container, not into the project container itself.
        auto boot = Project().CreateSubContainer();
        engine::GameObject::Create("Boot")
            ->AddComponent<BannerSystemMainSceneInstaller>()
            ->InstallBindings(*boot);
    }
    // The installer's reset is static, so it runs on both sides of a test to keep one test's
    // banner setup from reaching the next.
    ~LevelPlayOnBannerTest() override { BannerSystemMainSceneInstaller::ResetForTests(); }

    void Start(int levelNumber) {
        Project().Resolve<CoreDataModel>()->SetCurrentLevel(levelNumber);
        UseShippedLevel(levelNumber);
        LoadUntilPlay();
        auto store = Project().Resolve<IAPController<PlayerData>>();
        ASSERT_TRUE(world->RunUntil([&] { return store->IsInitialized(); }, 600));
        // The bus belongs to the loaded scene, so subscribing has to wait until after
        // LoadUntilPlay.
        auto bus = Scene().Resolve<di::SignalBus>();
        watch_ += bus->Subscribe<PevSignalPlayOnBannerPurchaseSuccessOutOfMoves>(
            [this](const auto& s) { continues.push_back("space " + std::to_string(s.withSpace)); });
        watch_ += bus->Subscribe<PevSignalPlayOnBannerPurchaseSuccessTimeout>(
            [this](const auto& s) { continues.push_back("time " + std::to_string(s.withTime)); });
        // Items spawn over frames: the whole pile first, then let it come to rest.
        auto holder = Scene().Resolve<ItemHolder>();
        // The wait needs an exact match with the level's item total, so nothing may be taken off
        // the board before it ends.
        std::size_t total = 0;
        for (const auto& entry : level->LevelItems())
            total += static_cast<std::size_t>(entry.itemCount);
        ASSERT_TRUE(world->RunUntil([&] { return holder->AllItems().size() == total; }, 3000));
        world->RunSeconds(2.0);
    }
    std::shared_ptr<PlayOnCommonDataModel> Common() {
        return Project().Resolve<PlayOnCommonDataModel>();
    }
    std::shared_ptr<BannersDataModel> Banner() { return Project().Resolve<BannersDataModel>(); }
    // The play-on banner in the bar's carousel, or null.
    PlayOnBannerBuyButtonListener* BannerButton(const std::string& bar) {
        if (!world->RunUntil([&] { return TopIs(bar); }, 900)) return nullptr;
        world->RunSeconds(0.5);
        auto* window = Popups()->ActivePopupObjectInScene();
        return window ? window->GetComponentInChildren<PlayOnBannerBuyButtonListener>() : nullptr;
    }
    // Returns right after the claim tap. The popup may still be open and the continue not yet
    // visible, so callers wait for the active popup to clear.
    void Buy(PlayOnBannerBuyButtonListener* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(engine::UiTestDriver::Tap(PathOf(button->transform())));
        ASSERT_TRUE(world->RunUntil([&] { return TopIs(kComplete); }, 600));
        TapOn(kComplete, "ClaimButton");
    }
    int EmptySlots() {
        int empty = 0;
        for (PlatformPiece* piece : Scene().Resolve<PlatformController>()->GetAllPlatforms())
            empty += piece->State == PlatformState::Empty;
        return empty;
    }

    // Waits for the record's out-of-space flag, which may be set some frames after the last item
    // is selected.
    void FillBar() {
        FillTheHolderBar();
        ASSERT_TRUE(world->RunUntil([&] { return Record()->IsOutOfSpace; }, 120))
            << EmptySlots() << " slots empty";
    }

    std::vector<std::string> continues;

  private:
    // Declared after the list its callbacks write to, so it is destroyed first.
    SubscriptionBag watch_;
};

TEST_F(LevelPlayOnBannerTest, AtAFullBarTheBannerIsShownAfterTheFreePlayOnAndGivesBackSeven) {
    Start(3);
    // The first loss is the free play-on: no banner in the carousel.
    FillBar();
    ASSERT_TRUE(world->RunUntil([&] { return TopIs("Bar_PlayOn_OutOfMove"); }, 300));
    EXPECT_EQ(BannerButton("Bar_PlayOn_OutOfMove"), nullptr);
    TapOn("Bar_PlayOn_OutOfMove", "ContinueButton");
    ASSERT_TRUE(world->RunUntil([&] { return Popups()->ActivePopup() == nullptr; }, 300));
    world->RunSeconds(3.0);
    // The free play-on must have emptied seven slots before the bar can be filled for a second
    // loss.
    ASSERT_EQ(EmptySlots(), 7);

    FillBar();
    auto* button = BannerButton("Bar_PlayOn_OutOfMove");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->productID, "banner_normal_high");
    ASSERT_EQ(EmptySlots(), 0);
    Buy(button);
    ASSERT_TRUE(world->RunUntil([&] { return Popups()->ActivePopup() == nullptr; }, 300));
    // The free play-on earlier in this test adds no entry here, so the single "space 7" comes from
    // the banner.
    EXPECT_EQ(continues, std::vector<std::string>{"space 7"});
    // The items fly back one after another.
    EXPECT_TRUE(world->RunUntil([&] { return EmptySlots() == 7; }, 120)) << EmptySlots();
    EXPECT_TRUE(Banner()->IsBought());
    EXPECT_FALSE(Record()->IsOutOfSpace);
}

// Setting the free play-on as already taken makes the first loss show the banner. The view count
// is set to 2 before the level starts, and the product offered is banner_normal_low, while the
// test above leaves the count alone and gets banner_normal_high.
TEST_F(LevelPlayOnBannerTest, AtATimeOutTheBannerAddsSixtySeconds) {
    Common()->SetHasPlayerGetFreePlayOn(true);
    Banner()->SetNumberOfViews(2);
    Start(1);
    world->RunSeconds(level->LevelEndTime() + 1.0);
    auto* button = BannerButton("Bar_PlayOn_TimeOut");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->productID, "banner_normal_low");
    Buy(button);
    ASSERT_TRUE(world->RunUntil([&] { return Popups()->ActivePopup() == nullptr; }, 300));
    world->RunSeconds(1.0);
    EXPECT_EQ(continues, std::vector<std::string>{"time 60"});
    auto* timer = Find<GameTopBarUI>();
    ASSERT_NE(timer, nullptr);
    // The clock is already running again: of the 60 seconds, one goes to the wait above and a few
    // may go while the popup closes, so the bound is 50.
    EXPECT_GT(timer->RemainingTime(), 50.0f);
    EXPECT_TRUE(Banner()->IsBought());
}

}  // namespace
}  // namespace pev
