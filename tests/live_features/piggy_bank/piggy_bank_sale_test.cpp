// A paid step sold through the store stand-in: the bank alone pays it (its collected coins,
// one earn "piggy_bank", none "InApp"), once, also when the app died before the grant; a sale
// delivered after the bank moved on is paid and moves nothing; a refused payout stays pending.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "live_features/piggy_bank/analytics/piggy_bank_event_handler.h"
#include "live_features/piggy_bank/controller/piggy_bank_controller.h"
#include "live_features/piggy_bank/piggy_bank_test_support.h"
#include "purchases/grant/iap_success_event_handler.h"
#include "purchases/purchase_fixture.h"

namespace pev {
namespace {

using test::PiggyUtc;

// Sells the bank's paid steps through a local store and checks who pays, how often and what
// happens to the bank. A purchase goes from BuyCurrentStep() through the purchase controller to
// the bank, which pays the coins and raises its reward event, and the relay passes that on as an
// earn counted by Earned(). Restart() stands for the app dying and starting again: the services
// are rebuilt, while the saved bank and the unfinished sale carry over. Tests therefore set the
// state, buy, optionally move the clock or restart, and only then let the store deliver.
class PiggyBankSaleTest : public test::PurchaseFixture {
  protected:
    PiggyBankSaleTest() {
        // The products carry an empty package, so the coins a sale pays can only be those
        // collected in the bank.
        AddProduct<IAPPiggyBankProductSO>("pb_1", 0.99f, 0)->ConsumableDataPackage =
            ConsumableData();
        AddProduct<IAPPiggyBankProductSO>("pb_3", 1.99f, 0)->ConsumableDataPackage =
            ConsumableData();
        controls.products.push_back({"pb_1", Decimal(99, 2), "USD", "Piggy 1"});
        controls.products.push_back({"pb_3", Decimal(199, 2), "USD", "Piggy 3"});
        clock->now = PiggyUtc(2025, 3, 11, 10);
        // Bound before CreateServices() runs, because the container has to resolve the
        // initializer's dependencies when it instantiates it.
        container->Bind<IRemoteConfig>().FromInstance(remote);
        // Without the shown tutorial, SequenceActions() would not start the next bank in the tests
        // that pass the week's end.
        tutorials->ShownTutorialsAdd(PiggyBankController::kTutorialName);
        // The steps must be on disk before the initializer looks for them. EXPECT is used because
        // the ASSERT macros return from the function and cannot be used in a constructor.
        EXPECT_TRUE(File::WriteAllText(data.File(PiggyBankInitializer::kPersistentFileName),
                                       json::Serialize(test::ThreePiggySteps())));
        core->SetCurrentLevel(9);
    }
    // Stopped in this destructor, while the members below still exist and virtual calls still
    // reach this class's overrides.
    ~PiggyBankSaleTest() override { StopStore(); }

    // What a start of the app builds on top of the store: the grant, the bank and its relay.
    void CreateServices() override {
        grant = std::make_shared<IAPSuccessEventHandler>(
            model, di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>>(display), core,
            synchronizer, controller,
            di::WithId<"CurrentInAppRewards", std::shared_ptr<Rewards>>(carrier),
            di::WithId<"AttributionAnalyticsEvent", di::Optional<IAttributionAnalyticsEvent>>(
                di::Optional<IAttributionAnalyticsEvent>(attribution)),
            signalBus);
        initializer = container->Instantiate<PiggyBankInitializer>(PathData(
            PiggyBankInitializer::kPersistentFileName, PiggyBankInitializer::kRemoteConfigKey,
            PiggyBankInitializer::kResourcesFilePath));
        (void)initializer->InitializeAsync();
        // A new provider at every start makes the bank continue from its saved state, as it would
        // after a real launch.
        provider = std::make_unique<PiggyBankDataProvider>();
        bank = std::make_shared<PiggyBankController>(model, initializer,
                                                     std::make_shared<PiggyBankConfig>(), clock,
                                                     controller, provider->Model, core, tutorials);
        relay = std::make_shared<PiggyBankEventHandler>(bank, signalBus);
    }
    void DropServices() override {
        // Taken down from the relay backwards, as it was built on the bank. The checks allow for a
        // service that was not created.
        if (relay) relay->Dispose();
        if (bank) bank->Dispose();
        if (grant) grant->Dispose();
        relay.reset();
        bank.reset();
        provider.reset();
        grant.reset();
    }
    PiggyBankDataModel& Bank() { return bank->Model(); }
    // The buy button: the step's collected coins, sold under the step's key.
    void BuyCurrentStep() {
        // The coin count is fixed at the click and travels with the sale, so later changes to the
        // bank do not alter what is paid.
        controller->OnPurchaseClicked(
            bank->GetCurrentStepData().PiggyBankStepProductID.GetProductID(),
            bank->CollectedCoins(), bank->SaleKey());
    }
    // A running bank at step 1 holding `collected` coins, all shown.
    void FillStepOne(std::int32_t collected) {
        // Started first, because a new bank begins empty. Shown and collected are then equal, so
        // no checkpoint is waiting to open a popup.
        bank->StartPiggyBank();
        Bank().SetCurrentStepTempProgress(collected);
        Bank().SetCurrentStepProgress(collected);
    }
    int Earned(const std::string& source) const {
        int count = 0;
        for (const auto& e : earned) count += e.Source == source ? 1 : 0;
        return count;
    }

    std::shared_ptr<test::FakeRemoteConfig> remote = std::make_shared<test::FakeRemoteConfig>();
    std::shared_ptr<test::FakeWinStreakClock> clock = std::make_shared<test::FakeWinStreakClock>();
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<TutorialDataModel> tutorials = std::make_shared<TutorialDataModel>();
    std::shared_ptr<IAPSuccessEventHandler> grant;
    std::shared_ptr<PiggyBankInitializer> initializer;
    std::unique_ptr<PiggyBankDataProvider> provider;
    std::shared_ptr<PiggyBankController> bank;
    std::shared_ptr<PiggyBankEventHandler> relay;
};

// Both the bank and the general grant handler are running, so the test counts earns by source: one
// from the bank and none from "InApp". The balance goes from 100 to 220, and a restart adds
// nothing.
TEST_F(PiggyBankSaleTest, APurchaseOfTheCurrentStepPaysItsCoinsOnceAndMovesTheBankOnce) {
    ASSERT_TRUE(StartStore());
    FillStepOne(120);
    BuyCurrentStep();
    Run(2);
    EXPECT_EQ(CoinsOf(*model), 100 + 120);
    EXPECT_EQ(Earned("piggy_bank"), 1);
    EXPECT_EQ(Earned("InApp"), 0) << "the bank pays its own steps";
    EXPECT_EQ(Bank().CurrentStep(), 2);
    EXPECT_EQ(Bank().CurrentStepTempProgress(), 0);
    EXPECT_TRUE(bank->PiggyBankPurchased());
    EXPECT_TRUE(core->IsBuyer());
    EXPECT_EQ(StoreState("pb_1"), sdk::LocalStore::kComplete);
    ASSERT_TRUE(Restart());
    Run(1);
    EXPECT_EQ(CoinsOf(*model), 220);
    EXPECT_EQ(Bank().CurrentStep(), 2);
}

TEST_F(PiggyBankSaleTest, APurchaseStoppedBeforeItsGrantIsPaidAtTheNextStartOnce) {
    ASSERT_TRUE(StartStore());
    FillStepOne(120);
    BuyCurrentStep();
    // The app dies with the payment taken and nothing granted.
    ASSERT_TRUE(Restart());
    Run(1);
    EXPECT_EQ(CoinsOf(*model), 220);
    EXPECT_EQ(Bank().CurrentStep(), 2);
    // In a running session the shown coins outlast the payout for the claim animation. Here they
    // are cleared, since no popup is open to play it.
    EXPECT_EQ(Bank().CurrentStepProgress(), 0) << "a delivery at start plays no claim";
    EXPECT_EQ(Earned("piggy_bank"), 1);
    EXPECT_EQ(Earned("InApp"), 0);
    EXPECT_TRUE(granted->Model->PendingSales().empty());
    ASSERT_TRUE(Restart());
    Run(1);
    EXPECT_EQ(CoinsOf(*model), 220) << "once";
    EXPECT_EQ(Bank().CurrentStep(), 2);
}

// The old and the new bank are both at step 1 with the same product, so neither value can tell
// them apart. The sale must be matched to the bank it was made in.
TEST_F(PiggyBankSaleTest, ASaleDeliveredAfterTheWeekEndedIsPaidAndTheNewBankStays) {
    ASSERT_TRUE(StartStore());
    FillStepOne(120);
    BuyCurrentStep();
    // Before the store answers the week ends and the map starts the next bank.
    clock->now = PiggyUtc(2025, 3, 17, 9);
    EXPECT_EQ(bank->SequenceActions(), std::nullopt);
    ASSERT_EQ(Bank().PlayerStartingDate(), Extensions::ToUnixTimeSeconds(clock->now));
    // The new bank gets its own 30 coins so that a wrong move would show: a payout that moved the
    // bank would reset them to 0.
    Bank().SetCurrentStepTempProgress(30);
    Run(2);
    EXPECT_EQ(CoinsOf(*model), 220) << "the coins sold are paid";
    EXPECT_EQ(Earned("piggy_bank"), 1);
    EXPECT_EQ(Bank().CurrentStep(), 1) << "a sale of another bank moves nothing";
    EXPECT_EQ(Bank().CurrentStepTempProgress(), 30);
    EXPECT_FALSE(bank->PiggyBankPurchased());
    EXPECT_TRUE(log.Contains("pb_1 was delivered for a step the bank has left"));
}

// Here nothing has replaced the ended bank before the delivery, so it still holds the 120 coins
// that were sold. They are paid from the sale and the bank is not moved.
TEST_F(PiggyBankSaleTest, ASaleOfAFinishedBankDeliveredAtStartIsPaidAndMovesNothing) {
    ASSERT_TRUE(StartStore());
    FillStepOne(120);
    BuyCurrentStep();
    clock->now = PiggyUtc(2025, 3, 17, 9);
    ASSERT_TRUE(Restart());
    Run(1);
    EXPECT_EQ(CoinsOf(*model), 220);
    EXPECT_EQ(Bank().CurrentStep(), 1);
    EXPECT_EQ(Bank().CurrentStepTempProgress(), 120) << "the ended bank is left as it was";
    // Starting the next bank drops the unbought paid step, so the same 120 coins are not paid a
    // second time.
    bank->SequenceActions();
    EXPECT_EQ(Bank().CurrentStepTempProgress(), 0) << "then the next bank starts";
    EXPECT_EQ(CoinsOf(*model), 220);
}

TEST_F(PiggyBankSaleTest, ARefusedPayoutStaysPendingAndIsPaidOnceLater) {
    // A balance this far below zero makes the payout fail. The sale must then stay pending in the
    // store, or the player would have paid for coins that never arrive.
    model->ConsumableData() = ConsumableData{{"VirtualCurrency", -1000}};
    ASSERT_TRUE(StartStore());
    FillStepOne(120);
    BuyCurrentStep();
    Run(2);
    EXPECT_EQ(CoinsOf(*model), -1000);
    EXPECT_EQ(Bank().CurrentStep(), 1);
    EXPECT_FALSE(bank->PiggyBankPurchased()) << "no claim for coins never paid";
    EXPECT_EQ(StoreState("pb_1"), sdk::LocalStore::kPending);
    EXPECT_EQ(Earned("piggy_bank"), 0);
    // With a valid balance, the delivery after the restart succeeds: 2000 + 120 makes 2120, and
    // only now does the bank move and the sale complete.
    model->ConsumableData() = ConsumableData{{"VirtualCurrency", 2000}};
    ASSERT_TRUE(Restart());
    Run(1);
    EXPECT_EQ(CoinsOf(*model), 2120);
    EXPECT_EQ(Bank().CurrentStep(), 2);
    EXPECT_EQ(StoreState("pb_1"), sdk::LocalStore::kComplete);
}

TEST_F(PiggyBankSaleTest, AFailureInsideTheHandlerIsLogged) {
    ASSERT_TRUE(StartStore());
    FillStepOne(120);
    // The handler throws while the bank is announcing the reward. The exception must end in the
    // log with its text rather than escape into the store's delivery, and the subscription is held
    // in a local so that it lasts through the purchase.
    auto throwing = bank->OnPiggyBankGiveReward.Subscribe(
        [](const std::string&, const ConsumableData&, const EventListsData&) {
            throw std::runtime_error("relay broke");
        });
    BuyCurrentStep();
    Run(2);
    EXPECT_TRUE(log.Contains("Exception on PiggyBankController OnPurchaseSuccess. relay broke"));
}

// The reverse split: an ordinary coin product adds 1000 through the grant handler as "InApp", and
// the bank neither pays nor moves.
TEST_F(PiggyBankSaleTest, OtherProductsAreNotTheBanks) {
    ASSERT_TRUE(StartStore());
    FillStepOne(120);
    Buy(kCoins);
    Run(1);
    EXPECT_EQ(CoinsOf(*model), 1100) << "the grant handler pays it";
    EXPECT_EQ(Bank().CurrentStep(), 1);
    EXPECT_EQ(Earned("piggy_bank"), 0);
    EXPECT_EQ(Earned("InApp"), 1);
}

}  // namespace
}  // namespace pev
