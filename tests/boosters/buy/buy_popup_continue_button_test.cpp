/*
 * Presses the continue buttons of the buy popups and checks coins, granted items, signals and the
 * popup stack. The base fixture binds a price table loaded from a temporary file, two copies of
 * the player's balances and a few recorders into one container, and buttons created from that
 * container pick up their price at creation. A test sets the active scene and the balances,
 * creates a button, presses it and reads the results, usually after letting the rig settle. The
 * refill tests add a life controller on top, which has to be bound before their button is created.
 */
#include "boosters/buy/buy_popup_continue_buttons.h"
#include "boosters/buy/buy_power_up_popup_continue_button_refill_life.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/life/life_test_support.h"
#include "foundation/async/sync_context_util.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_names.h"
#include "platform/base/file_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "startup/remote_data/fake_remote_config.h"
#include "startup/scenes/scene_listener.h"
#include "startup/scenes/scene_names.h"
#include "startup/signals/analytics_signals.h"
#include "support/temp_folder.h"
#include "ui/buttons/button_rig.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"

namespace pev {
namespace {

constexpr const char* kBuyPopup = "Popup_BuyMagnet";
constexpr const char* kShop = BuyConsumablePopupContinueButtonAbstract::kShopPopup;
constexpr const char* kLifeShop = BuyConsumablePopupContinueButtonAbstract::kLifeShopPopup;

// version, rocket, hourglass, third power-up, undo, magnet, freeze, mix, refill
std::string PriceDoc(int version, int magnet, int rocket) {
    // Only the magnet and rocket prices vary. The fixed ones differ from each other and from the
    // fixture's 250 and 300, so a button that reads the wrong field shows a wrong number. The
    // version decides between copies: the price test puts 1 on disk and lets a remote 2 replace
    // it.
    return "{\"version\": " + std::to_string(version) +
           ", \"_mpPowerUp1Price\": " + std::to_string(rocket) +
           ", \"_mpPowerUp2Price\": 40, \"_mpPowerUp3Price\": 50, \"_gpBooster1Price\": 60, "
           "\"_gpBooster2Price\": " +
           std::to_string(magnet) +
           ", \"_gpBooster3Price\": 80, \"_gpBooster4Price\": 90, \"_energyRefillPrice\": 900}";
}

// Keeps the sources in the order sent, so a test can tell a booster's request for the shop from a
// power-up's, and can check that a paid purchase sends none.
class RecordingStoreOpen : public IStoreOpenEventSender {
  public:
    void SendStoreOpenEvent(const std::string& source) override { sources.push_back(source); }
    std::vector<std::string> sources;
};

// Each call builds a separate object, so the model and the display copy never share a balance.
// Only three items are present; any other is missing, not zero.
std::shared_ptr<PlayerData> Consumables(std::int64_t coins) {
    auto data = std::make_shared<PlayerData>();
    data->SetConsumableData(ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, coins),
                                           ConsumableItem(ConsumableNames::GPBooster2, 1),
                                           ConsumableItem(ConsumableNames::MPPowerUp1, 2)});
    return data;
}

// Returns -1 for a missing item, which keeps it apart from an item held with amount 0.
std::int64_t Amount(const PlayerData& data, const char* name) {
    auto item = data.ConsumableData().Item(name);
    return item ? item->Amount() : -1;
}

class BuyButtonTest : public ::testing::Test {
  protected:
    static constexpr int kMagnetPrice = 250;
    static constexpr int kRocketPrice = 300;

    BuyButtonTest() {
        SyncContextUtil::Initialize();
        // The file has to be on disk before the initializer below starts to load it.
        EXPECT_TRUE(File::WriteAllText(data.File(ConsumablePriceInitializer::kPersistentFileName),
                                       PriceDoc(1, kMagnetPrice, kRocketPrice)));
        auto& c = *rig.container;
        c.Bind<IRemoteConfig>().FromInstance(remote);
        // Instantiated after the remote config is bound, because the container supplies the
        // constructor's dependencies at this point; the PathData is passed by hand.
        prices = c.Instantiate<ConsumablePriceInitializer>(
            PathData(ConsumablePriceInitializer::kPersistentFileName,
                     ConsumablePriceInitializer::kRemoteConfigKey,
                     ConsumablePriceInitializer::kResourcesFilePath));
        (void)prices->InitializeAsync();
        // The task of InitializeAsync is dropped, not awaited. The tests create buttons straight
        // after this constructor and expect 250, so the local prices must already be loaded here.
        c.Bind<ConsumablePriceInitializer>().FromInstance(prices);
        c.Bind<PlayerData>().FromInstance(model);
        // Both bindings have the same type, and only the id separates the balance that counts from
        // the one that is shown.
        c.Bind<PlayerData>().WithId("UIPlayerData").FromInstance(display);
        c.Bind<IStoreOpenEventSender>().FromInstance(storeOpen);
        auto* pagerObject = engine::GameObject::Create("SliderMenu");
        pager = pagerObject->AddComponent<SliderMenuController>();
        c.Bind<SliderMenuController>().FromInstance(pager);
        // Only the second number, the page slid to, is recorded.
        slides = pager->OnScreenStartSlide().Subscribe(
            [this](std::int32_t, std::int32_t page) { slidPages.push_back(page); });

        rig.bus->DeclareSignal<IAnalyticVirtualCurrencyEvent::SpendVirtualCurrency>();
        rig.bus->DeclareSignal<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>();
        spendSub = rig.bus->Subscribe<IAnalyticVirtualCurrencyEvent::SpendVirtualCurrency>(
            [this](const IAnalyticVirtualCurrencyEvent::SpendVirtualCurrency& s) {
                // Joins source and coins into one string, such as "Magnet:250", so a single
                // comparison covers both along with the number of signals.
                spent.push_back(s.Source + ":" + std::to_string(Coins(s.ConsumableData)));
            });
        earnSub = rig.bus->Subscribe<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(
            [this](const IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency& s) {
                earned.push_back(s.Source);
            });
        // This event belongs to the class and not to one button, and the callback captures the
        // fixture. The subscription is therefore kept as a member, so that it ends with the
        // fixture.
        boughtSub = BuyBoosterPopupContinueButtonAbstract::OnBoosterBought().Subscribe(
            [this] { ++boosterBought; });
    }

    static std::int64_t Coins(const ConsumableData& changeSet) {
        // A change set without coins counts as 0 here, unlike Amount, which gives -1.
        auto item = changeSet.Item(ConsumableNames::VirtualCurrency);
        return item ? item->Amount() : 0;
    }

    // A continue button with its price label below it, on the given popup.
    template <class T>
    T* NewButton(const char* popupName = kBuyPopup) {
        auto* object = engine::GameObject::CreateUI("ContinueButton");
        // The engine button and the label are put in place before the component is instantiated,
        // since the component finds both on its own object and below it; nothing here passes them
        // in.
        object->AddComponent<engine::Button>();
        auto* label = engine::GameObject::CreateUI("Price", object->transform());
        // A placeholder that is no price, so a label that was never filled in cannot pass for a
        // right one.
        label->AddComponent<engine::Text>()->SetText("?");
        auto* button = rig.container->InstantiateComponent<T>(*object);
        // Set after instantiation, so code that runs during injection cannot rely on the popup
        // yet.
        button->buyBoosterPopup = rig.manager->GetPopupWithGiveName(popupName);
        return button;
    }

    void OpenBuyPopup(const char* popupName = kBuyPopup) {
        rig.manager->OpenPopup(popupName);
        rig.Settle();
    }
    // Lists the names from the bottom up: the buy popup with the shop opened over it gives the buy
    // popup first.
    std::vector<std::string> Stack() const {
        std::vector<std::string> names;
        for (const auto& popup : rig.manager->PopupStack()) names.push_back(popup->name());
        return names;
    }

    // Declared before the rig and the prices, so the folder is there first and is destroyed after
    // them.
    test::TempDataFolder data;
    // The three names are those the tests open or look up, so a test that needs another popup has
    // to add it here.
    test::ButtonRig rig{false, {kBuyPopup, kShop, kLifeShop}};
    std::shared_ptr<test::FakeRemoteConfig> remote = std::make_shared<test::FakeRemoteConfig>();
    std::shared_ptr<ConsumablePriceInitializer> prices;
    std::shared_ptr<PlayerData> model = Consumables(0);
    std::shared_ptr<PlayerData> display = Consumables(0);
    std::shared_ptr<RecordingStoreOpen> storeOpen = std::make_shared<RecordingStoreOpen>();
    SliderMenuController* pager = nullptr;
    std::vector<std::int32_t> slidPages;
    std::vector<std::string> spent;
    std::vector<std::string> earned;
    int boosterBought = 0;
    // Declared last, so these are destroyed first and no callback can write to the vectors and the
    // counter above once those are gone.
    Subscription slides, spendSub, earnSub, boughtSub;
};

TEST_F(BuyButtonTest, APlayerShortOfCoinsIsSentToTheShopOfTheSceneAndNothingIsSpent) {
    struct Case {
        const char* scene;
        bool booster;
        // The source depends on the kind of button and not on the scene: a booster sends the same
        // text from the map and from a level.
        const char* source;
    };
    const std::vector<Case> cases = {
        {SceneNames::Map, true, "buy_gameplay_booster"},
        {SceneNames::Map, false, "buy_booster"},
        {SceneNames::Game, true, "buy_gameplay_booster"},
        {SceneNames::LevelCommon, false, "buy_booster"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.booster ? " booster" : " power-up"));
        SceneListener::SetActiveSceneName(c.scene);
        const std::int64_t price = c.booster ? kMagnetPrice : kRocketPrice;
        // One coin short, 249 for the magnet and 299 for the rocket. The purchase test uses the
        // exact price, so together they pin the limit.
        model->ConsumableData().Item(ConsumableNames::VirtualCurrency)->SetAmount(price - 1);
        display->ConsumableData().Item(ConsumableNames::VirtualCurrency)->SetAmount(price - 1);
        // The cases share one fixture, so what the previous case recorded has to go first.
        storeOpen->sources.clear();
        slidPages.clear();
        OpenBuyPopup();
        BuyConsumablePopupContinueButtonAbstract* button =
            c.booster ? static_cast<BuyConsumablePopupContinueButtonAbstract*>(
                            NewButton<BuyBoosterPopupContinueButtonMagnet>())
                      : NewButton<BuyPowerUpPopupContinueButtonRocket>();

        button->Button()->Press();
        rig.Settle();

        EXPECT_EQ(storeOpen->sources, std::vector<std::string>{c.source});
        EXPECT_EQ(Amount(*model, ConsumableNames::VirtualCurrency), price - 1);
        EXPECT_EQ(Amount(*display, ConsumableNames::VirtualCurrency), price - 1);
        EXPECT_EQ(Amount(*model, ConsumableNames::GPBooster2), 1);
        // Never cleared in this test, so the check also covers the cases before.
        EXPECT_TRUE(spent.empty());
        // The map has its shop on a page of the slider menu: the popup closes and the pager moves
        // to page 0. In a level the shop is a popup of its own, stacked over the buy popup.
        if (std::string(c.scene) == SceneNames::Map) {
            EXPECT_TRUE(Stack().empty());
            EXPECT_EQ(slidPages, std::vector<std::int32_t>{0});
        } else {
            EXPECT_EQ(Stack(), (std::vector<std::string>{kBuyPopup, kShop}));
            EXPECT_TRUE(rig.manager->GetPopupWithGiveName(kBuyPopup)->ObjectInScene->activeSelf())
                << "the buy popup stays open under the shop";
            EXPECT_TRUE(slidPages.empty());
        }
        // A level case leaves two popups open. They are closed and the rig settled before the next
        // case opens the buy popup, or its stack check would see them too.
        rig.manager->CloseAllPopups();
        rig.Settle();
        engine::Object::Destroy(button->gameObject());
    }
}

TEST_F(BuyButtonTest, APurchaseTakesThePriceGrantsThreeUnitsReportsAndClosesThePopup) {
    struct Case {
        const char* scene;
        bool booster;
        const char* item;
        // Has to equal the count set up by Consumables, 1 for the magnet's item and 2 for the
        // rocket's; the end of each case restores it.
        std::int64_t itemBefore;
        std::vector<std::string> spent;
        // Empty for the rocket: a power-up reports the spending but no earning, and leaves the
        // booster event alone.
        std::vector<std::string> earned;
        int boosterBought;
    };
    const std::vector<Case> cases = {
        {SceneNames::Game,
         true,
         ConsumableNames::GPBooster2,
         1,
         {"Magnet:250"},
         {"buy_gameplay_booster"},
         1},
        {SceneNames::Map,
         true,
         ConsumableNames::GPBooster2,
         1,
         {"Magnet:250"},
         {"buy_gameplay_booster"},
         1},
        {SceneNames::LevelCommon, false, ConsumableNames::MPPowerUp1, 2, {"Rocket:300"}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.booster ? " booster" : " power-up"));
        SceneListener::SetActiveSceneName(c.scene);
        const std::int64_t price = c.booster ? kMagnetPrice : kRocketPrice;
        // Coins equal to the price; the display copy lags behind by a flight still in the air.
        model->ConsumableData().Item(ConsumableNames::VirtualCurrency)->SetAmount(price);
        display->ConsumableData().Item(ConsumableNames::VirtualCurrency)->SetAmount(price + 40);
        spent.clear();
        earned.clear();
        boosterBought = 0;
        OpenBuyPopup();
        BuyConsumablePopupContinueButtonAbstract* button =
            c.booster ? static_cast<BuyConsumablePopupContinueButtonAbstract*>(
                            NewButton<BuyBoosterPopupContinueButtonMagnet>())
                      : NewButton<BuyPowerUpPopupContinueButtonRocket>();
        // Read after the button exists and before the press, so only the press can account for the
        // difference.
        const std::int64_t before = Amount(*model, c.item);

        button->Button()->Press();
        rig.Settle();

        EXPECT_EQ(Amount(*model, ConsumableNames::VirtualCurrency), 0);
        // The display copy loses the price instead of being set to the model's balance: 290 - 250
        // = 40 for the magnet. Copying the model would give 0 and lose the 40 coins still in
        // flight.
        EXPECT_EQ(Amount(*display, ConsumableNames::VirtualCurrency), 40);
        // One purchase grants three units, so the magnet's item goes from 1 to 4 and the rocket's
        // from 2 to 5, in both copies.
        EXPECT_EQ(Amount(*model, c.item), before + 3);
        EXPECT_EQ(Amount(*display, c.item), c.itemBefore + 3);
        EXPECT_EQ(spent, c.spent);
        EXPECT_EQ(earned, c.earned);
        EXPECT_EQ(boosterBought, c.boosterBought);
        EXPECT_TRUE(storeOpen->sources.empty());
        // The buy popup closes in all three scenes; the life shop in the next test does not.
        EXPECT_TRUE(Stack().empty());
        // Next case starts from the same item counts.
        model->ConsumableData().Item(c.item)->SetAmount(c.itemBefore);
        display->ConsumableData().Item(c.item)->SetAmount(c.itemBefore);
        engine::Object::Destroy(button->gameObject());
    }
}

TEST_F(BuyButtonTest, TheLifeShopStaysOpenAfterAPurchaseInALevelOnly) {
    struct Case {
        const char* scene;
        bool staysOpen;
    };
    for (const Case c : {Case{SceneNames::Map, false}, Case{SceneNames::Game, true},
                         Case{SceneNames::LevelCommon, true}}) {
        SCOPED_TRACE(c.scene);
        SceneListener::SetActiveSceneName(c.scene);
        // The display copy starts at 0 coins and is not raised here, yet the first purchase goes
        // through, so the model's balance decides whether the player can pay.
        model->ConsumableData().Item(ConsumableNames::VirtualCurrency)->SetAmount(1000);
        OpenBuyPopup(kLifeShop);
        // The same button type as in the purchase test, now attached to the life shop, so a
        // different outcome in a level comes from the popup and not from the button.
        auto* button = NewButton<BuyBoosterPopupContinueButtonMagnet>(kLifeShop);
        button->Button()->Press();
        rig.Settle();
        EXPECT_EQ(Amount(*model, ConsumableNames::VirtualCurrency), 1000 - kMagnetPrice);
        EXPECT_EQ(Stack(),
                  c.staysOpen ? std::vector<std::string>{kLifeShop} : std::vector<std::string>{});
        rig.manager->CloseAllPopups();
        rig.Settle();
        engine::Object::Destroy(button->gameObject());
    }
}

TEST_F(BuyButtonTest, AButtonShowsAndChargesThePriceItWasCreatedWith) {
    auto* early = NewButton<BuyBoosterPopupContinueButtonMagnet>();
    EXPECT_EQ(early->Price(), kMagnetPrice);
    ASSERT_NE(early->PriceText(), nullptr);
    EXPECT_EQ(early->PriceText()->text(), "250");

    // A newer complete remote copy arrives after the button was made.
    remote->values[ConsumablePriceInitializer::kRemoteConfigKey] = PriceDoc(2, 500, 600);
    // Ends the fetch as successful. The remote version 2 then replaces the local 1 in the table,
    // while the button already made keeps its 250.
    remote->EndFetch(true);
    ASSERT_EQ(prices->CurrentData()->GpBooster2Price(), 500);
    auto* late = NewButton<BuyBoosterPopupContinueButtonMagnet>();
    EXPECT_EQ(late->Price(), 500);
    EXPECT_EQ(late->PriceText()->text(), "500");

    SceneListener::SetActiveSceneName(SceneNames::Game);
    // 300 coins tell the two prices apart: at 250 the purchase leaves 50, while at 500 it would be
    // refused and leave 300.
    model->ConsumableData().Item(ConsumableNames::VirtualCurrency)->SetAmount(300);
    early->Button()->Press();
    rig.Settle();
    EXPECT_EQ(Amount(*model, ConsumableNames::VirtualCurrency), 50);
    EXPECT_EQ(early->PriceText()->text(), "250");
}

// A negative price in the local table would pay the player for the goods.
TEST_F(BuyButtonTest, ANegativeLocalPriceSellsNothing) {
    // The fixture's initializer has already loaded the earlier file, so the new content only shows
    // through the second initializer made below.
    ASSERT_TRUE(File::WriteAllText(data.File(ConsumablePriceInitializer::kPersistentFileName),
                                   PriceDoc(1, -5, kRocketPrice)));
    prices = rig.container->Instantiate<ConsumablePriceInitializer>(
        PathData(ConsumablePriceInitializer::kPersistentFileName,
                 ConsumablePriceInitializer::kRemoteConfigKey,
                 ConsumablePriceInitializer::kResourcesFilePath));
    (void)prices->InitializeAsync();
    // A child container overrides the price table for this one button, and what it does not bind
    // itself comes from the rig's container. NewButton cannot be used here because it always
    // instantiates from the parent.
    auto local = std::make_shared<di::Container>(rig.container);
    local->Bind<ConsumablePriceInitializer>().FromInstance(prices);
    auto* object = engine::GameObject::CreateUI("ContinueButton");
    object->AddComponent<engine::Button>();
    auto* button = local->InstantiateComponent<BuyBoosterPopupContinueButtonMagnet>(*object);
    button->buyBoosterPopup = rig.manager->GetPopupWithGiveName(kBuyPopup);
    ASSERT_EQ(button->Price(), -5);

    SceneListener::SetActiveSceneName(SceneNames::Game);
    // 10 coins are more than -5, so a check of the balance alone would let the sale through and
    // leave the player with 10 + 5 = 15 coins.
    model->ConsumableData().Item(ConsumableNames::VirtualCurrency)->SetAmount(10);
    OpenBuyPopup();
    button->Button()->Press();
    rig.Settle();
    EXPECT_EQ(Amount(*model, ConsumableNames::VirtualCurrency), 10);
    EXPECT_EQ(Amount(*model, ConsumableNames::GPBooster2), 1);
    EXPECT_TRUE(spent.empty());
    // Neither outcome of a normal press happens: the popup does not close as after a sale, and no
    // shop opens as for a player short of coins.
    EXPECT_EQ(Stack(), std::vector<std::string>{kBuyPopup});
    EXPECT_TRUE(rig.log.Contains("The price of Magnet is -5"));
}

// Each concrete button carries its report name, its price and its goods.
TEST_F(BuyButtonTest, EveryButtonOfTheTableBuysItsOwnGoods) {
    struct Case {
        // A factory and not a finished button, so that each one is created in its own turn, after
        // the balances of its case are set.
        std::function<BuyConsumablePopupContinueButtonAbstract*()> make;
        const char* name;
        int price;
        const char* item;
        bool booster;
    };
    // Boosters come in pairs that share an item and a price: Undo and Hammer both sell GPBooster1
    // at 60 and differ only in the reported name. That name need not follow the class: the
    // CrossRocket button reports "Bomb" and the Bomb button reports "RubicCube".
    const std::vector<Case> cases = {
        {[&] { return NewButton<BuyBoosterPopupContinueButtonUndo>(); }, "Undo", 60, "GPBooster1",
         true},
        {[&] { return NewButton<BuyBoosterPopupContinueButtonMagnet>(); }, "Magnet", 250,
         "GPBooster2", true},
        {[&] { return NewButton<BuyBoosterPopupContinueButtonFreezeBomb>(); }, "FreezeBomb", 80,
         "GPBooster3", true},
        {[&] { return NewButton<BuyBoosterPopupContinueButtonMix>(); }, "Mix", 90, "GPBooster4",
         true},
        {[&] { return NewButton<BuyBoosterPopupContinueButtonHammer>(); }, "Hammer", 60,
         "GPBooster1", true},
        {[&] { return NewButton<BuyBoosterPopupContinueButtonHorizontal>(); }, "Arrow", 250,
         "GPBooster2", true},
        {[&] { return NewButton<BuyBoosterPopupContinueButtonVertical>(); }, "Anvil", 80,
         "GPBooster3", true},
        {[&] { return NewButton<BuyBoosterPopupContinueButtonShuffle>(); }, "Backpack", 90,
         "GPBooster4", true},
        {[&] { return NewButton<BuyPowerUpPopupContinueButtonRocket>(); }, "Rocket", 300,
         "MPPowerUp1", false},
        {[&] { return NewButton<BuyPowerUpPopupContinueButtonCrossRocket>(); }, "Bomb", 40,
         "MPPowerUp2", false},
        {[&] { return NewButton<BuyPowerUpPopupContinueButtonBomb>(); }, "RubicCube", 50,
         "MPPowerUp3", false},
    };
    SceneListener::SetActiveSceneName(SceneNames::Game);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the whole set with coins only. The bought item is missing at first, so the
        // purchase has to create it, and the amount afterwards is exactly 3.
        model->SetConsumableData(
            ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, 1000)});
        spent.clear();
        earned.clear();
        auto* button = c.make();
        EXPECT_EQ(button->Price(), c.price);
        // No settling follows, so the coins, the goods and the signals must all be done by the
        // time Press returns.
        button->Button()->Press();
        EXPECT_EQ(Amount(*model, ConsumableNames::VirtualCurrency), 1000 - c.price);
        EXPECT_EQ(Amount(*model, c.item), 3);
        EXPECT_EQ(spent,
                  std::vector<std::string>{c.name + std::string(":") + std::to_string(c.price)});
        EXPECT_EQ(earned.size(), c.booster ? 1u : 0u);
        engine::Object::Destroy(button->gameObject());
    }
}

// ---- the life refill

class RefillLifeTest : public BuyButtonTest {
  protected:
    // Must match the refill price written by PriceDoc, where it is a fixed part of the text.
    static constexpr int kRefillPrice = 900;

    // Lives of both copies, 1000 coins, and the life controller over them.
    void Lives(std::int64_t lives, std::int64_t unlimitedEnd = 0) {
        for (auto* data : {model.get(), display.get()}) {
            // The 5 is the cap on lives. This call replaces all balances, so the coins are set
            // after it; the other way round they would be overwritten.
            data->SetConsumableData(test::LifeBalances(lives, 5, test::kS, unlimitedEnd));
            data->ConsumableData().Item(ConsumableNames::VirtualCurrency)->SetAmount(1000);
        }
        // Built over the balances just set and bound for injection, so Lives has to run before a
        // refill button is created.
        life = std::make_shared<LifeController>(
            std::make_shared<FakeLifeDataProvider>(model, display), clock.provider);
        rig.container->Bind<LifeController>().FromInstance(life);
    }

    test::GameClock clock;
    std::shared_ptr<LifeController> life;
};

TEST_F(RefillLifeTest, ARefillOnTheMapTakesThePriceFillsTheLivesAndClosesTheShop) {
    SceneListener::SetActiveSceneName(SceneNames::Map);
    Lives(4);
    OpenBuyPopup(kLifeShop);
    auto* button = NewButton<BuyPowerUpPopupContinueButtonRefillLife>(kLifeShop);
    std::vector<std::string> added;
    // Subscribes to the controller that Lives has just made; a later call to Lives would make
    // another one that this subscription does not follow.
    Subscription lifeAdded = life->OnLifeAdded().Subscribe(
        [&added](const std::string& source, const ConsumableData&) { added.push_back(source); });
    EXPECT_EQ(button->Price(), kRefillPrice);
    button->Button()->Press();
    rig.Settle();
    // Leaves 100 coins. The full price is charged although only one life of five was missing.
    EXPECT_EQ(Amount(*model, ConsumableNames::VirtualCurrency), 1000 - kRefillPrice);
    // The refill sets the lives to the cap, 4 to 5 here, and does not add a fixed number.
    EXPECT_EQ(Amount(*model, ConsumableNames::Energy), 5);
    EXPECT_EQ(Amount(*display, ConsumableNames::Energy), 5) << "shown at once";
    EXPECT_EQ(spent, std::vector<std::string>{"LifeShop:900"});
    EXPECT_EQ(added, std::vector<std::string>{"LifeShop"}) << "reported as earned";
    EXPECT_TRUE(Stack().empty());
}

TEST_F(RefillLifeTest, AtTheCapOrInUnlimitedTimeNoCoinIsTaken) {
    struct Case {
        const char* name;
        std::int64_t lives;
        std::int64_t unlimitedEnd;
    };
    // An hour ahead of the system time, so the unlimited period is still running when the button
    // is pressed.
    const std::int64_t later = static_cast<std::int64_t>(std::time(nullptr)) + 3600;
    // Each case has one reason to refuse: the first has all 5 lives, while the second has only 2
    // and is held back by the unlimited time alone.
    for (const Case c : {Case{"at the cap", 5, 0}, Case{"unlimited", 2, later}}) {
        SCOPED_TRACE(c.name);
        SceneListener::SetActiveSceneName(SceneNames::Map);
        spent.clear();
        Lives(c.lives, c.unlimitedEnd);
        OpenBuyPopup(kLifeShop);
        auto* button = NewButton<BuyPowerUpPopupContinueButtonRefillLife>(kLifeShop);
        button->Button()->Press();
        rig.Settle();
        // 1000 coins would cover the 900, so the refusal cannot come from a lack of coins.
        EXPECT_EQ(Amount(*model, ConsumableNames::VirtualCurrency), 1000);
        EXPECT_EQ(Amount(*model, ConsumableNames::Energy), c.lives);
        EXPECT_TRUE(spent.empty());
        EXPECT_EQ(Stack(), std::vector<std::string>{kLifeShop}) << "the shop stays to refresh";
        rig.manager->CloseAllPopups();
        rig.Settle();
        engine::Object::Destroy(button->gameObject());
    }
}

}  // namespace
}  // namespace pev
