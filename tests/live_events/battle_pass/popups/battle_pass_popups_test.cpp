/*
 * Presses the buttons of the battle pass popups over a live popup manager and a local store, then
 * checks the popup stack, the analytics notices and the player's coins. A test starts the pass
 * with its key counts, opens a window and works on the listeners found in it. Windows open and
 * purchases complete over later frames, so a check made right after a press sees only what the
 * press does at once. The payout tests put in a flight that the test lands by hand.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads_analytics/analytics/event_analytic_additional_parameters.h"
#include "live_events/battle_pass/popups/battle_pass_popups_rig.h"
#include "startup/scenes/scene_listener.h"
#include "ui/buttons/banners/scroll_view_banner.h"

namespace pev {
namespace {

using Names = BattlePassPopupNames;

// Adds a log of popup notices to the rig. The log is declared before the subscriptions that write
// to it, so on destruction the subscriptions go first, while the vector is still alive.
class BattlePassPopupsTest : public test::BattlePassPopupsRig {
  protected:
    // Every notice of the pass's popup events, in order.
    void Record() {
        auto& provider = pass->battlePassPopupEventProvider();
        open_ = provider.OnPopupOpen().Subscribe(
            [this](const EventListsData&) { events.push_back("open"); });
        click_ = provider.OnPopupClick().Subscribe(
            [this](const EventListsData&) { events.push_back("click"); });
        purchase_ = provider.OnPurchase().Subscribe(
            [this](const EventListsData&) { events.push_back("purchase"); });
    }
    // The result is the same when nothing is stashed and when the stash lacks a popup_source
    // entry, so a test can only prove a real source with it.
    static std::string StashedSource() {
        const auto& stashed = EventAnalyticAdditionalParameters::Stashed();
        if (!stashed.Parameters) return "";
        for (const auto& [key, value] : *stashed.Parameters)
            if (key == "popup_source") return value;
        return "";
    }
    // The assertion leaves only this helper: a missing button is reported and not pressed, but the
    // calling test goes on.
    static void Tap(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        button->Press();
    }
    engine::GameObject* MakeObject(const char* name) {
        auto* object = engine::GameObject::CreateUI(name, installer->_popupParent.Get());
        object->AddComponent<engine::Button>();
        return object;
    }

    std::vector<std::string> events;

  private:
    Subscription open_, click_, purchase_;
};

TEST_F(BattlePassPopupsTest,
       TheBuyButtonReportsArmsStashesAndBuysAndItsSuccessSendsThePurchaseOnce) {
    StartPass(1, 1);
    Record();
    // The source has to be set before the press, because the buy button stashes the current one
    // and bp_map is expected there below.
    pass->StartEventSequence("bp_map");
    OpenWindow(Names::PurchasePopup);
    auto* buy = In<BattlePassBuyButtonListener>(Names::PurchasePopup);
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->priceText->text(), controller->GetProductPriceString("pass"));
    EXPECT_NE(buy->priceText->text(), "BUY");

    Tap(ButtonAt(Names::PurchasePopup, "BuyButton"));
    // The store has not answered yet, so the click stands alone; the purchase notice follows
    // during the run below.
    EXPECT_EQ(events, (std::vector<std::string>{"click"}));
    EXPECT_EQ(handler->Source(), "purchase");
    EXPECT_EQ(StashedSource(), "bp_map");
    Run(1.5);
    EXPECT_TRUE(passModel->IsOwned());
    EXPECT_EQ(events, (std::vector<std::string>{"click", "purchase"}));
    EXPECT_FALSE(pass->battlePassPopupEventProvider().HasSequence()) << "the source is released";
    EXPECT_EQ(purchases, 1);
    Run(3);
    EXPECT_EQ(events, (std::vector<std::string>{"click", "purchase"})) << "once";
}

TEST_F(BattlePassPopupsTest, AStoreNotReadyShowsNoConnectionAfterTheClickAndTheSource) {
    // The third argument is ownership and the fourth store readiness. With the store not ready,
    // the press still reports the click and sets the source, but no purchase follows.
    StartPass(1, 1, false, false);
    Record();
    pass->StartEventSequence("bp_banner");
    OpenWindow(Names::PurchaseForPlayOnPopup);
    Tap(ButtonAt(Names::PurchaseForPlayOnPopup, "BuyButton"));
    app.RunFrames(30);
    EXPECT_EQ(events, (std::vector<std::string>{"click"}));
    EXPECT_EQ(handler->Source(), "playon");
    EXPECT_TRUE(manager->IsPopupInStack(manager->GetPopupWithGiveName("Popup_NoConnection")));
    EXPECT_FALSE(passModel->IsOwned());
}

TEST_F(BattlePassPopupsTest, AProductWithoutAKnownPriceSaysBuy) {
    auto definition = test::MakeDefinition();
    // All three entries get the unknown id, so whichever one the pass uses has no price. The
    // definition is written before StartPass so that the pass starts on it.
    definition.BattlePassProductID = {"unknown_pass", "unknown_pass", "unknown_pass"};
    WriteDefinition(test::DefinitionText(std::move(definition)));
    StartPass(1, 1);
    OpenWindow(Names::PurchasePopup);
    EXPECT_EQ(In<BattlePassBuyButtonListener>(Names::PurchasePopup)->priceText->text(), "BUY");
}

TEST_F(BattlePassPopupsTest, TheBannerOpensThePlayOnVariantInALevelAndThePlainOneElsewhere) {
    StartPass(1, 1);
    auto* object = MakeObject("Banner");
    auto* banner = container->InstantiateComponent<BattlePassBannerButtonListener>(*object);
    banner->_eventSource = "bp_banner_shop";
    // The active scene name is static and outlives the test, so it is kept here and put back at
    // the end.
    const std::string before = SceneListener::ActiveSceneName();
    struct Case {
        const char* scene;
        const char* popup;
    };
    for (const Case& c :
         {Case{"Game", Names::PurchaseForPlayOnPopup}, Case{"Map", Names::PurchasePopup}}) {
        SceneListener::SetActiveSceneName(c.scene);
        Tap(object->GetComponent<engine::Button>());
        app.RunUntil([&] { return IsTop(c.popup); }, 60);
        EXPECT_TRUE(IsTop(c.popup)) << c.scene;
        EXPECT_EQ(pass->PopupSource(), "bp_banner_shop");
        manager->ClosePopup(c.popup);
        app.RunFrames(30);
    }
    SceneListener::SetActiveSceneName(before);
}

TEST_F(BattlePassPopupsTest, BuyingThePassRemovesEveryBannerWithADestroyer) {
    StartPass(1, 1);
    // A Ref reads as null once its object is destroyed, where a raw pointer would dangle; the
    // checks after the purchase rely on this.
    std::vector<engine::Ref<engine::GameObject>> banners;
    for (const char* name : {"BannerA", "BannerB"}) {
        auto* banner = MakeObject(name);
        container->InstantiateComponent<BattlePassBannerDestroyer>(*banner);
        banners.emplace_back(banner);
    }
    // The control: it has a button but no destroyer, so it must survive the purchase that removes
    // the other two.
    engine::Ref<engine::GameObject> plain(MakeObject("Plain"));
    Buy("pass");
    app.RunFrames(2);
    for (const auto& banner : banners) EXPECT_EQ(banner.Get(), nullptr);
    EXPECT_NE(plain.Get(), nullptr);
}

TEST_F(BattlePassPopupsTest,
       TheShippedBannerShowsForAPassNotOwnedOpensThePurchaseAndGoesOnceBought) {
    StartPass(1, 1);
    auto* prefab =
        engine::AssetLibrary::Instance().LoadTemplate("live_events/battle_pass/BattlePassBanner");
    ASSERT_NE(prefab, nullptr);
    engine::InstantiateOptions options;
    options.parent = installer->_popupParent.Get();
    auto* element = container->InstantiatePrefabForComponent<ScrollViewBannerElementBattlePass>(
        *prefab, options);
    ASSERT_NE(element, nullptr);
    engine::Ref<engine::GameObject> banner(element->gameObject());
    EXPECT_TRUE(element->BannerOpenCondition());
    Tap(banner->GetComponent<engine::Button>());
    app.RunUntil([&] { return IsTop(Names::PurchasePopup); }, 60);
    EXPECT_TRUE(IsTop(Names::PurchasePopup));
    // The test sets no source of its own, so bp_banner has to come with the shipped banner.
    EXPECT_EQ(pass->PopupSource(), "bp_banner");
    Buy("pass");
    app.RunFrames(2);
    EXPECT_EQ(banner.Get(), nullptr);
}

TEST_F(BattlePassPopupsTest, TheStartButtonSwapsTheStartPopupForThePassScreen) {
    StartPass(1, 1);
    OpenWindow(Names::StartPopup);
    Tap(ButtonAt(Names::StartPopup, "StartButton"));
    EXPECT_EQ(pass->PopupSource(), "bp_start");
    app.RunUntil([&] { return IsTop(Names::MainPopup); }, 120);
    EXPECT_TRUE(IsTop(Names::MainPopup));
    EXPECT_FALSE(manager->IsPopupInStack(manager->GetPopupWithGiveName(Names::StartPopup)));
}

TEST_F(BattlePassPopupsTest, TheActivateButtonOpensThePurchaseOverTheScreenOfAPassNotOwned) {
    StartPass(1, 1);
    Record();
    pass->StartEventSequence("bp_map");
    OpenWindow(Names::MainPopup);
    auto* activate = ButtonAt(Names::MainPopup, "ActivateButton");
    ASSERT_NE(activate, nullptr);
    EXPECT_TRUE(activate->gameObject()->activeSelf());
    Tap(activate);
    app.RunUntil([&] { return IsTop(Names::PurchasePopup); }, 60);
    EXPECT_TRUE(IsTop(Names::PurchasePopup));
    EXPECT_TRUE(WindowOf(Names::MainPopup)->activeInHierarchy())
        << "opened additively: the screen stays shown";
    // Two windows have opened since Record, the screen and the purchase popup, yet the log must
    // hold a single open notice.
    EXPECT_EQ(events, (std::vector<std::string>{"open"}));
}

TEST_F(BattlePassPopupsTest, AnOwnedPassShowsActivatedInPlaceOfTheActivateButton) {
    StartPass(1, 1, true);
    OpenWindow(Names::MainPopup);
    // The button is found although it is inactive, so a hidden button and a missing one stay
    // different results.
    EXPECT_FALSE(ButtonAt(Names::MainPopup, "ActivateButton")->gameObject()->activeSelf());
    auto* ui = In<BattlePassActivateButtonUI>(Names::MainPopup);
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->_activatedTextObject->activeSelf());
}

// Keys on the test ladder: step 0 needs 1, every later step 10.
struct ReminderCase {
    std::int32_t keys;
    int cells;
};
// A class of its own, because the TEST_F tests of the base run without a parameter and can't use
// the parameter interface.
class BattlePassReminderTest : public BattlePassPopupsTest,
                               public ::testing::WithParamInterface<ReminderCase> {};

TEST_P(BattlePassReminderTest, ListsThePassedPremiumRewardsFromStepOne) {
    const ReminderCase c = GetParam();
    StartPass(c.keys, c.keys);
    OpenWindow(Names::ReminderPopup);
    auto* reminder = In<BattlePassReminderPopupUI>(Names::ReminderPopup);
    ASSERT_NE(reminder, nullptr);
    EXPECT_EQ(reminder->CellCount(), c.cells);
    // Active cells only, in hierarchy order, so the comparison below also proves the order: 41
    // keys have to give 1, 2, 3, 4.
    std::vector<int> steps;
    for (auto* cell : WindowOf(Names::ReminderPopup)
                          ->GetComponentsInChildren<BattlePassReminderPopupReward>(false))
        steps.push_back(cell->RewardIndex());
    ASSERT_EQ(static_cast<int>(steps.size()), c.cells);
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i], static_cast<int>(i) + 1);
}

// One key earns step 0 alone, which the popup leaves out. 11 is 1 + 10 and adds step 1; 41 is 1 +
// 4 * 10 and reaches step 4, so four cells are listed.
INSTANTIATE_TEST_SUITE_P(EarnedSteps, BattlePassReminderTest,
                         ::testing::Values(ReminderCase{0, 0}, ReminderCase{1, 0},
                                           ReminderCase{11, 1}, ReminderCase{41, 4}));

TEST_F(BattlePassPopupsTest, ARemindedRewardOfSeveralItemsShowsItsStepsChest) {
    // Step 4's paid reward holds a booster and coins.
    StartPass(41, 41);
    OpenWindow(Names::ReminderPopup);
    for (auto* cell : WindowOf(Names::ReminderPopup)
                          ->GetComponentsInChildren<BattlePassReminderPopupReward>(false)) {
        const bool chest = cell->RewardIndex() == 4;
        EXPECT_EQ(cell->_chestImage->gameObject()->activeSelf(), chest) << cell->RewardIndex();
        EXPECT_EQ(cell->_rewardImage->gameObject()->activeSelf(), !chest) << cell->RewardIndex();
    }
}

TEST_F(BattlePassPopupsTest, TheUnclaimedButtonPaysOnceHoweverOftenItIsTappedThenShowsTheEnd) {
    // 21 is 1 + 2 * 10, so steps 0, 1 and 2 are earned, and as the pass is owned their paid
    // rewards are due too.
    StartPass(21, 21, true);
    // The clock moves only after StartPass, since the season end is worked out from the starting
    // date the player has by then.
    clock->now = BattlePassController::SeasonEndUnixSeconds(passModel->PlayerStartingDate());
    const auto coinsBefore = AmountOf(*model, ConsumableNames::VirtualCurrency);
    // Read before the claim, which leaves nothing unclaimed to compare the flight with.
    const auto unclaimed = pass->GetUnclaimedRewards().ToString();
    OpenWindow(Names::FinishedUnclaimedRewardsPopup);
    auto* claim = In<BattlePassUnclaimedRewardButtonListener>(Names::FinishedUnclaimedRewardsPopup);
    ASSERT_NE(claim, nullptr);
    claim->_floatInOutController = engine::Ref<InOutController<ConsumableData>>(&flight);
    engine::Button* button = ButtonAt(Names::FinishedUnclaimedRewardsPopup, "ClaimButton");
    // Pressed directly, so the later presses arrive even if the first one has hidden the button;
    // one flight and one payment must result.
    for (int i = 0; i < 3; ++i) button->Press();
    EXPECT_FALSE(button->gameObject()->activeSelf());
    ASSERT_EQ(flight.starts.size(), 1u);
    EXPECT_EQ(flight.starts[0].reward, unclaimed);
    EXPECT_EQ(flight.starts[0].layerOrder, 20);
    EXPECT_EQ(pass->UnclaimedRewardCount(), 0);
    // Steps 0-2 free: 10 + 20 + 30 coins; the paid ones hold boosters only.
    EXPECT_EQ(AmountOf(*model, ConsumableNames::VirtualCurrency) - coinsBefore, 60);
    EXPECT_TRUE(IsTop(Names::FinishedUnclaimedRewardsPopup)) << "waits for the flight";
    // The coins were paid before this; landing only lets the popup go and the finished one take
    // its place.
    flight.Land();
    app.RunUntil([&] { return IsTop(Names::FinishedPopup); }, 120);
    EXPECT_TRUE(IsTop(Names::FinishedPopup));
}

TEST_F(BattlePassPopupsTest, TheBankScreenPaysAtItsFirstEnableFliesFromTheOriginAndClosesItself) {
    // A stand-in window under the bank screen's name, and the claim on an object of its own.
    const std::string key = std::string("popups/") + Names::BonusBankClaimScreen;
    auto& library = engine::AssetLibrary::Instance();
    library.Unload(key);
    library.LoadFromJson(key,
                         {{"type", "Popup"}, {"fields", {{"prefab", {{"asset", kPurchaseView}}}}}});
    // Every step earned and the bank full: 1 + 30 * 10 keys, then 50 bank steps of 10.
    StartPass(801, 801, true);
    const auto coinsBefore = AmountOf(*model, ConsumableNames::VirtualCurrency);
    OpenWindow(Names::BonusBankClaimScreen, false);
    auto* object = engine::GameObject::CreateUI("Bank", installer->_popupParent.Get());
    // Kept inactive while the component is added and its flight is set. The claim runs on enable,
    // so on an active object it would start before the flight is in place.
    object->SetActive(false);
    auto* bank = container->InstantiateComponent<BattlePassBonusBankClaimController>(*object);
    bank->_chestInOutControllerReferences = engine::Ref<InOutController<ConsumableData>>(&flight);
    object->SetActive(true);

    // 50 bank steps at 20 coins each, paid before the flight has landed.
    EXPECT_EQ(AmountOf(*model, ConsumableNames::VirtualCurrency) - coinsBefore, 1000);
    EXPECT_TRUE(passModel->BonusBankClaimed());
    ASSERT_EQ(flight.starts.size(), 1u);
    EXPECT_EQ(flight.starts[0].reward, pass->GetBonusBankReward().ToString());
    EXPECT_EQ(flight.starts[0].position, (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(flight.starts[0].layerOrder, -1);
    // Hidden under a popup and shown again: nothing more.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(AmountOf(*model, ConsumableNames::VirtualCurrency) - coinsBefore, 1000);
    EXPECT_EQ(flight.starts.size(), 1u);

    EXPECT_TRUE(IsTop(Names::BonusBankClaimScreen)) << "waits for the flight";
    flight.Land();
    // The test closes nothing itself, so an empty stack shows that the landing made the screen
    // close.
    app.RunFrames(60);
    EXPECT_TRUE(manager->PopupStack().empty());
    library.Unload(key);
}

}  // namespace
}  // namespace pev
