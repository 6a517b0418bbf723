/*
 * Plays purchases and the coin bar through the booted game. Taps go to buttons by their path, and
 * the outcome is read from the player data, the bar texts, the popup stack and the save file. The
 * purchase tests start with EnterLevel, which fills the members that the other helpers rely on.
 * Balances are followed in two objects, the player data itself and the one bound as
 * "UIPlayerData", and a purchase has to change both alike.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/installers/boot_road_fixture.h"
#include "boosters/buy/buy_popup_continue_buttons.h"
#include "economy/bars/coin_top_bar_ui.h"
#include "economy/bars/star_top_bar_ui.h"
#include "economy/prices/consumable_price_initializer.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_names.h"
#include "foundation/save/pev_encryptor.h"
#include "foundation/save/save_file.h"
#include "foundation/save/save_key_setting.h"
#include "foundation/save/save_writer.h"
#include "platform/base/file_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_test_driver.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/scenes/scene_names.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

constexpr const char* kBuyMagnet = "Popup_BuyMagnet";
constexpr const char* kShop = "Screen_InApp";

// The path UiTestDriver::Tap takes: the root's name, then each name below it.
std::string PathOf(engine::Transform* transform) {
    std::string path = transform->gameObject()->name();
    // Each parent is put in front, so a Button under a Popup under a Canvas gives
    // "Canvas/Popup/Button".
    for (auto* up = transform->parent(); up; up = up->parent())
        path = up->gameObject()->name() + "/" + path;
    return path;
}

class CoinShopComposedTest : public test::BootRoadTest {
  protected:
    // Ends in the level scene with the members below filled. The boot moves on to the map by
    // itself, so the level is requested only when that switch is over.
    void EnterLevel() {
        Boot();
        ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 200));
        world->Scenes().LoadScene(SceneNames::LevelCommon);
        world->RunFrame();
        ASSERT_EQ(ActiveScene(), SceneNames::LevelCommon);
        model = Project().Resolve<PlayerData>();
        display = Project().ResolveId<PlayerData>("UIPlayerData");
        price = Project().Resolve<ConsumablePriceInitializer>()->CurrentData()->GpBooster2Price();
        auto* context = world->Runtime().FindFirstObjectOfType<PevSceneContext>();
        ASSERT_NE(context, nullptr);
        // Each scene has a popup manager of its own, so it is taken from the level scene's
        // container and not from the project's.
        popups = context->GetContainer()->Resolve<PopupManager>();
        coinBar = world->Runtime().FindFirstObjectOfType<CoinTopBarUI>();
        ASSERT_NE(coinBar, nullptr) << "the level scene has its coin bar";
    }
    // Writes the same balance to both objects; setting only one would let the bar and the purchase
    // start from different amounts.
    void SetCoins(std::int64_t coins) {
        for (auto* data : {model.get(), display.get()}) {
            data->ConsumableData().Set(
                ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, coins)});
        }
        // Gives the bar time to count to the new balance before a test reads its text.
        world->RunSeconds(1.5);
    }
    // An item that the data does not hold counts as 0, so a before and after comparison also works
    // for a booster never owned.
    std::int64_t Amount(const PlayerData& data, const char* name) {
        auto item = data.ConsumableData().Item(name);
        return item ? item->Amount() : 0;
    }
    // Looks for the magnet's button class, so it fits only the popup named by kBuyMagnet. It gives
    // null when no popup is active after the opening second, and callers have to check for that.
    BuyConsumablePopupContinueButtonAbstract* OpenBuyPopup() {
        popups->OpenPopup(kBuyMagnet);
        world->RunSeconds(1.0);
        auto* window = popups->ActivePopupObjectInScene();
        if (!window) return nullptr;
        return window->GetComponentInChildren<BuyBoosterPopupContinueButtonMagnet>();
    }
    // The consumables as the save file "pyr" holds them.
    static std::string Saved() {
        // Pending writes have to finish first, or the file could still show the state before the
        // purchase. An unreadable file gives an empty text, in which no item is found.
        SaveWriter::Instance().WaitUntilIdle();
        const auto content = File::ReadAllText(SaveFile::PathOf("pyr"));
        return content ? PevEncryptor(SaveKeySetting::Value()).DecryptString(*content) : "";
    }
    // The closing comma ends the number: without it, a search for an amount of 12 would also match
    // 120.
    static std::string SavedItem(const char* name, std::int64_t amount) {
        return std::string(R"("_name":")") + name + R"(","_amount":)" + std::to_string(amount) +
               ",";
    }
    // The popup opened last comes last, so a shop opened over the magnet popup is the second name.
    std::vector<std::string> Stack() const {
        std::vector<std::string> names;
        for (const auto& popup : popups->PopupStack()) names.push_back(popup->name());
        return names;
    }

    // Null or zero until EnterLevel has run. The bar is a plain pointer into the level scene and
    // is valid only while that scene is loaded.
    std::shared_ptr<PlayerData> model;
    std::shared_ptr<PlayerData> display;
    std::shared_ptr<PopupManager> popups;
    CoinTopBarUI* coinBar = nullptr;
    std::int32_t price = 0;
};

TEST_F(CoinShopComposedTest, ATapOnTheMagnetPopupBuysThreeAndTheCoinBarCountsToTheBalance) {
    EnterLevel();
    EXPECT_EQ(price, 250) << "the shipped magnet price";
    // With a price of 250 the player starts with 370 coins, and 370 - 250 leaves the 120 expected
    // below.
    SetCoins(price + 120);
    // The amounts owned before are read and not assumed, so the checks are on the gain of three
    // whatever the player starts with.
    const std::int64_t magnetsBefore = Amount(*model, ConsumableNames::GPBooster2);
    const std::int64_t shownBefore = Amount(*display, ConsumableNames::GPBooster2);
    EXPECT_EQ(coinBar->coinCountText->text(), std::to_string(price + 120));

    auto* button = OpenBuyPopup();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->PriceText(), nullptr);
    EXPECT_EQ(button->PriceText()->text(), std::to_string(price));

    ASSERT_TRUE(engine::UiTestDriver::Tap(PathOf(button->transform())));
    world->RunSeconds(1.5);

    EXPECT_EQ(Amount(*model, ConsumableNames::VirtualCurrency), 120);
    EXPECT_EQ(Amount(*display, ConsumableNames::VirtualCurrency), 120);
    EXPECT_EQ(Amount(*model, ConsumableNames::GPBooster2), magnetsBefore + 3);
    EXPECT_EQ(Amount(*display, ConsumableNames::GPBooster2), shownBefore + 3);
    // An empty stack means that the purchase closed its own popup.
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(coinBar->coinCountText->text(), "120");
    // Read once, so both searches and their failure messages speak of the same file content.
    const std::string saved = Saved();
    EXPECT_NE(saved.find(SavedItem(ConsumableNames::VirtualCurrency, 120)), std::string::npos)
        << saved;
    EXPECT_NE(saved.find(SavedItem(ConsumableNames::GPBooster2, magnetsBefore + 3)),
              std::string::npos)
        << saved;
}

TEST_F(CoinShopComposedTest, OneCoinShortTheTapOpensTheShopOverThePopupAndChangesNoBalance) {
    EnterLevel();
    // The highest balance that still cannot pay: 249 coins against a price of 250.
    SetCoins(price - 1);
    const std::int64_t magnetsBefore = Amount(*model, ConsumableNames::GPBooster2);
    auto* button = OpenBuyPopup();
    ASSERT_NE(button, nullptr);

    ASSERT_TRUE(engine::UiTestDriver::Tap(PathOf(button->transform())));
    world->RunSeconds(1.5);

    // The shop is added on top and the magnet popup stays open beneath it.
    EXPECT_EQ(Stack(), (std::vector<std::string>{kBuyMagnet, kShop}));
    EXPECT_EQ(Amount(*model, ConsumableNames::VirtualCurrency), price - 1);
    EXPECT_EQ(Amount(*display, ConsumableNames::VirtualCurrency), price - 1);
    EXPECT_EQ(Amount(*model, ConsumableNames::GPBooster2), magnetsBefore);
    EXPECT_EQ(coinBar->coinCountText->text(), std::to_string(price - 1));
    EXPECT_NE(Saved().find(SavedItem(ConsumableNames::VirtualCurrency, price - 1)),
              std::string::npos);
}

TEST_F(CoinShopComposedTest, TheMapsTopBarShowsCoinsAndStarsAndItsCoinBarOpensTheShopPage) {
    Boot();
    ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 200));
    world->RunSeconds(0.5);
    auto uiPlayerData = Project().ResolveId<PlayerData>("UIPlayerData");
    auto* coins = world->Runtime().FindFirstObjectOfType<CoinTopBarUI>();
    auto* stars = world->Runtime().FindFirstObjectOfType<StarTopBarUI>();
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(coins->coinCountText->text(),
              std::to_string(Amount(*uiPlayerData, ConsumableNames::VirtualCurrency)));
    EXPECT_EQ(stars->starCountText->text(),
              std::to_string(Amount(*uiPlayerData, ConsumableNames::MetaCurrency)));

    auto* pager = world->Runtime().FindFirstObjectOfType<SliderMenuController>();
    ASSERT_NE(pager, nullptr);
    // On the map the shop is a page of the slider menu and not a popup, so the pager's index is
    // checked here instead of the popup stack.
    ASSERT_TRUE(engine::UiTestDriver::Tap(PathOf(coins->transform())));
    world->RunSeconds(1.0);
    EXPECT_EQ(pager->CurrentPage(), 0) << "the shop page";
}

}  // namespace
}  // namespace pev
