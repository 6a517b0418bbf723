/*
 * Drives the map's life bar and the life shop with simulated taps and follows each change into the
 * saved player, the displayed player and the texts on screen. BootToMap writes a save with the
 * chosen lives and 1000 coins, boots the game from it and keeps two PlayerData objects: the model,
 * which the save file must match, and the display, which the bar follows. Both are checked because
 * a reward can reach the first well before the second. The popup manager belongs to a scene, so it
 * has to be fetched again after a scene change.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/test_ads.h"
#include "app/installers/boot_road_fixture.h"
#include "app/scene_builders/map_life_bar_builder.h"
#include "boosters/buy/buy_power_up_popup_continue_button_refill_life.h"
#include "economy/life/life_shop_popup_ui.h"
#include "economy/life/life_top_bar_ui.h"
#include "economy/life/rewarded_ad_life_shop_button.h"
#include "economy/life/saved_lives.h"
#include "economy/prices/consumable_price_initializer.h"
#include "economy/timers/energy_timer.h"
#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_names.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_test_driver.h"
#include "startup/ads/i_ads_controller.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/scenes/scene_listener.h"
#include "startup/scenes/scene_names.h"
#include "support/ui_path.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

// The life bar on the map and the life shop it opens, in the composed game: a saved "pyr",
// the project context and the scenes through their builders.
class MapLifeBarComposedTest : public test::BootRoadTest {
  protected:
    static constexpr std::int64_t kCoins = 1000;

    // BootToMap turns on the recording of scene names, which are static, so they are cleared for
    // the next test.
    ~MapLifeBarComposedTest() override {
        SceneListener::SetActiveSceneName("");
        SceneListener::SetPreviousSceneName("");
    }

    void BootToMap(std::int64_t lives) {
        // The save must be on disk before Boot, which starts the game from it.
        test::WriteSavedLives(lives, test::RecentLifeStart(), kCoins);
        // The game's start-up hook: the shop tells the map from the level by this record.
        SceneListener::SubscribeToSceneManager();
        Boot();
        ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 200));
        world->RunSeconds(0.5);
        model = Project().Resolve<PlayerData>();
        display = Project().ResolveId<PlayerData>("UIPlayerData");
        Popups();
    }
    // Takes the manager from the context of the scene that is loaded now. Call it after each scene
    // load, as the earlier pointer still refers to the old scene's manager.
    void Popups() {
        auto* context = world->Runtime().FindFirstObjectOfType<PevSceneContext>();
        ASSERT_NE(context, nullptr);
        popups = context->GetContainer()->Resolve<PopupManager>();
    }
    LifeTopBarUI* Bar() { return world->Runtime().FindFirstObjectOfType<LifeTopBarUI>(); }
    // Null when there is no bar, so a test can assert on the timer without checking the bar first.
    EnergyTimer* BarTimer() { return Bar() ? Bar()->_energyTimer.Get() : nullptr; }
    // The tap is sent to the component's path in the UI instead of calling its listener, so the
    // button has to be reachable for the test to go on.
    bool Tap(const engine::Component* component) {
        return engine::UiTestDriver::Tap(test::UiPathOf(component->transform()));
    }
    // The open shop's component of type T, null while the shop is not on top.
    template <class T>
    T* InShop() {
        // The whole stack is compared, so the shop must be the only popup: another one above or
        // beneath it gives null too.
        if (Stack() != std::vector<std::string>{kLifeShopPopup}) return nullptr;
        auto* window = popups->ActivePopupObjectInScene();
        return window ? window->GetComponentInChildren<T>(true) : nullptr;
    }
    // A player without the item counts as having 0, which lets the checks compare amounts without
    // a null test.
    std::int64_t Amount(const PlayerData& data, const char* name) {
        auto item = data.ConsumableData().Item(name);
        return item ? item->Amount() : 0;
    }
    std::vector<std::string> Stack() const {
        std::vector<std::string> names;
        for (const auto& popup : popups->PopupStack()) names.push_back(popup->name());
        return names;
    }
    // Read from the price data in use, so the expected sums follow the price. The first test alone
    // pins it to a number.
    std::int32_t RefillPrice() {
        return Project().Resolve<ConsumablePriceInitializer>()->CurrentData()->EnergyRefillPrice();
    }
    static std::string Full() { return GetTranslationFromLocalizedTexts::GetLocalizedText("Full"); }

    std::shared_ptr<PlayerData> model;
    std::shared_ptr<PlayerData> display;
    std::shared_ptr<PopupManager> popups;
};

TEST_F(MapLifeBarComposedTest, AtFourLivesTheBarOpensTheShopWhoseRefillFillsTheLivesForCoins) {
    BootToMap(4);
    LifeTopBarUI* bar = Bar();
    ASSERT_NE(bar, nullptr) << "the map's top bar has its life bar";
    EXPECT_EQ(bar->gameObject()->name(), MapLifeBarBuilder::kLifeBarName);
    EXPECT_EQ(bar->lifeCountText->text(), "4");
    EXPECT_TRUE(bar->plusButton->activeSelf());
    EXPECT_TRUE(bar->button->interactable());
    ASSERT_NE(BarTimer(), nullptr);
    // The remaining time changes while the test runs, so the text is only required to be there and
    // to differ from the full text.
    const std::string countdown = BarTimer()->_timerText->text();
    EXPECT_FALSE(countdown.empty());
    EXPECT_NE(countdown, Full()) << "the time to the next life";

    ASSERT_TRUE(Tap(bar));
    world->RunSeconds(1.0);
    auto* refill = InShop<BuyPowerUpPopupContinueButtonRefillLife>();
    ASSERT_NE(refill, nullptr) << "the bar opened the life shop";
    auto* shop = InShop<LifeShopPopupUI>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->lifeCountText->text(), "4");
    EXPECT_NE(shop->singleLifeSprite.Get(), nullptr);
    EXPECT_NE(shop->unlimitedLifeSprite.Get(), nullptr);
    // Four lives are a plain count, so the icon must be the single life and not the unlimited one.
    EXPECT_EQ(shop->lifeIconImage->sprite(), shop->singleLifeSprite.Get());
    EXPECT_NE(shop->defaultTInOutController.Get(), nullptr);
    auto* shopTimer = InShop<EnergyTimer>();
    ASSERT_NE(shopTimer, nullptr) << "the shop shows the countdown too";
    EXPECT_FALSE(shopTimer->_timerText->text().empty());
    EXPECT_NE(shopTimer->_timerText->text(), Full());
    EXPECT_FALSE(shop->videoRewardButton->activeSelf()) << "a video only at no life";
    EXPECT_FALSE(shop->greyVideoRewardButton->activeSelf());
    const std::int32_t price = RefillPrice();
    EXPECT_EQ(price, 900) << "the shipped refill price";
    EXPECT_EQ(refill->PriceText()->text(), std::to_string(price));

    ASSERT_TRUE(Tap(refill));
    world->RunSeconds(1.5);
    EXPECT_TRUE(Stack().empty()) << "the refill closes the shop on the map";
    // 1000 coins less the price of 900 leave 100, and the saved and the displayed player must
    // agree on it.
    EXPECT_EQ(Amount(*model, ConsumableNames::VirtualCurrency), kCoins - price);
    EXPECT_EQ(Amount(*display, ConsumableNames::VirtualCurrency), kCoins - price);
    // The refill fills up to 5 rather than adding a fixed number: it ends at 5 here from 4, and in
    // the level test from 0.
    EXPECT_EQ(Amount(*model, ConsumableNames::Energy), 5);
    EXPECT_EQ(Amount(*display, ConsumableNames::Energy), 5);
    // The file itself is read, because the amounts in memory do not show that the purchase was
    // written to disk.
    const std::string saved = test::SavedPlayerFile();
    EXPECT_NE(saved.find(test::SavedItem(ConsumableNames::VirtualCurrency, kCoins - price)),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find(test::SavedItem(ConsumableNames::Energy, 5)), std::string::npos) << saved;

    EXPECT_EQ(bar->lifeCountText->text(), "5");
    EXPECT_TRUE(bar->lifeCountText->gameObject()->activeSelf());
    // With full lives the bar offers nothing to buy: the plus goes away and a tap can no longer
    // open the shop.
    EXPECT_FALSE(bar->plusButton->activeSelf());
    EXPECT_FALSE(bar->button->interactable());
    EXPECT_EQ(BarTimer()->_timerText->text(), Full()) << "no countdown at the cap";
}

TEST_F(MapLifeBarComposedTest, AtNoLifeAWatchedVideoGivesTheSavedLifeAtOnceAndTheBarsAtTheLanding) {
    BootToMap(0);
    // Made after the boot, as it needs the ads controller from the project's container.
    auto ads = std::make_unique<test::LocalAdsDriver>(*world, Project().Resolve<IAdsController>());
    ads->SetRewardedOutcome(test::LocalAdsDriver::RewardedOutcome::Reward);
    ads->SetRewardedReady(true);
    EXPECT_EQ(Bar()->lifeCountText->text(), "0");

    ASSERT_TRUE(Tap(Bar()));
    world->RunSeconds(1.0);
    auto* shop = InShop<LifeShopPopupUI>();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->videoRewardButton->activeSelf());
    EXPECT_FALSE(shop->greyVideoRewardButton->activeSelf());
    auto* video = InShop<RewardedAdLifeShopButton>();
    ASSERT_NE(video, nullptr);

    ASSERT_TRUE(Tap(video));
    // Two frames are enough for the video's reward to be saved but too few for the flight to land.
    // That is the moment when the saved player has 1 life and the displayed one still 0.
    world->RunFrames(2);
    EXPECT_EQ(ads->RewardedShows(), (std::vector<std::string>{"LifeShop"}));
    EXPECT_EQ(Amount(*model, ConsumableNames::Energy), 1) << "the saved life at once";
    EXPECT_NE(test::SavedPlayerFile().find(test::SavedItem(ConsumableNames::Energy, 1)),
              std::string::npos);
    EXPECT_EQ(Amount(*display, ConsumableNames::Energy), 0) << "shown only when it lands";
    EXPECT_EQ(Bar()->lifeCountText->text(), "0");

    ASSERT_TRUE(
        world->RunUntil([&] { return Amount(*display, ConsumableNames::Energy) == 1; }, 600))
        << "the flight lands";
    EXPECT_EQ(Bar()->lifeCountText->text(), "1");
    // The landing updates just the display. If it paid the saved player again, this would read 2.
    EXPECT_EQ(Amount(*model, ConsumableNames::Energy), 1) << "given once";
    world->RunSeconds(1.0);
    EXPECT_TRUE(Stack().empty()) << "the shop closed after the video";
}

TEST_F(MapLifeBarComposedTest, InALevelAtNoLifeARefillFromTheShopMakesItCloseItself) {
    BootToMap(0);
    world->Scenes().LoadScene(SceneNames::LevelCommon);
    world->RunFrame();
    ASSERT_EQ(ActiveScene(), SceneNames::LevelCommon);
    // The manager kept from the map is of no use in the level, so the level's own is fetched
    // before opening the shop.
    Popups();
    // Opened directly, without a tap on the map's life bar.
    popups->OpenPopup(kLifeShopPopup);
    world->RunSeconds(1.0);
    auto* refill = InShop<BuyPowerUpPopupContinueButtonRefillLife>();
    ASSERT_NE(refill, nullptr) << "the shop opened in the level";
    ASSERT_NE(InShop<LifeShopPopupUI>(), nullptr);

    ASSERT_TRUE(Tap(refill));
    world->RunSeconds(1.5);
    EXPECT_EQ(Amount(*model, ConsumableNames::Energy), 5);
    // The price is taken once in the level as well, leaving 100 of the 1000 coins.
    EXPECT_EQ(Amount(*model, ConsumableNames::VirtualCurrency), kCoins - RefillPrice());
    EXPECT_TRUE(Stack().empty()) << "a life is there: the shop closed itself";
}

}  // namespace
}  // namespace pev
