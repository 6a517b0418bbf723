/*
 * Checks what a store purchase or restore does to a player's coins, buyer flag and analytics
 * token. The hooks build and drop one handler around the fixture's shared objects; Buy, Restart
 * and Run then drive the store while the tests read the results. A purchase credits model at once
 * and leaves display behind, whereas a restore delivered at startup credits both. A refused grant
 * leaves the delivery pending in the store, so a later start can deliver it.
 */
#include "purchases/grant/iap_success_event_handler.h"

#include <gtest/gtest.h>

#include <memory>

#include "purchases/purchase_fixture.h"

namespace pev {
namespace {

class IAPSuccessEventHandlerTest : public test::PurchaseFixture {
  protected:
    std::shared_ptr<IAPSuccessEventHandler> handler;

    // Both balances are PlayerData, so the id wrapper is what keeps display from being taken for
    // model.
    void CreateServices() override {
        handler = std::make_shared<IAPSuccessEventHandler>(
            model, di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>>(display), core,
            synchronizer, controller,
            di::WithId<"CurrentInAppRewards", std::shared_ptr<Rewards>>(carrier),
            di::WithId<"AttributionAnalyticsEvent", di::Optional<IAttributionAnalyticsEvent>>(
                di::Optional<IAttributionAnalyticsEvent>(attribution)),
            signalBus);
    }
    // The null check covers a call with no handler built. Dispose is what cuts the handler off
    // from purchases, which the automatic restore test relies on.
    void DropServices() override {
        if (handler) handler->Dispose();
        handler.reset();
    }
};

TEST_F(IAPSuccessEventHandlerTest, APurchaseCommitsThePackageOnceAndMarksTheBuyer) {
    ASSERT_TRUE(StartStore());
    Buy(kCoins);
    // The player starts with 100, so 100 + 1000 gives 1100 here, and the 2500 of kPack later gives
    // 3600.
    EXPECT_EQ(CoinsOf(*model), 1100);
    EXPECT_EQ(CoinsOf(*display), 100);  // follows when the popup is confirmed
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ(earned[0].Source, "InApp");
    EXPECT_EQ(earned[0].ConsumableData.Item("VirtualCurrency")->Amount(), 1000);
    EXPECT_EQ(CarrierCoins(), 1000);
    EXPECT_EQ(attribution->Tokens(), (std::vector<std::string>{"unique_buyer"}));
    EXPECT_TRUE(core->IsBuyer());
    EXPECT_TRUE(log.ContainsExact("Added data package successfully."));
    EXPECT_EQ(StoreState(kCoins), sdk::LocalStore::kComplete);

    // A second purchase: a buyer already, no second unique-buyer token.
    Buy(kPack);
    EXPECT_EQ(CoinsOf(*model), 3600);
    EXPECT_EQ(earned.size(), 2u);
    // The carrier holds the last purchase only: 2500, not 1000 + 2500.
    EXPECT_EQ(CarrierCoins(), 2500);
    EXPECT_EQ(attribution->Tokens(), (std::vector<std::string>{"unique_buyer"}));

    // Nothing is granted again after a restart.
    ASSERT_TRUE(Restart());
    Run(2);
    EXPECT_EQ(CoinsOf(*model), 3600);
    EXPECT_EQ(earned.size(), 2u);
}

TEST_F(IAPSuccessEventHandlerTest, ARefusedGrantEmptiesTheCarrierAndStaysPending) {
    AddProduct<KestrovaIAPSingleProductSO>("debt", 0.99f, -5000);
    controls.products.push_back({"debt", Decimal(99, 2), "USD", "Debt"});
    ASSERT_TRUE(StartStore());
    Buy(kCoins);
    ASSERT_EQ(CarrierCoins(), 1000);

    // Granting -5000 would take 1100 to -3900. The grant is refused whole, with model and earned
    // left as they were.
    Buy("debt");
    EXPECT_EQ(CoinsOf(*model), 1100);
    EXPECT_EQ(earned.size(), 1u);
    // The complete popup must not show the coins of the purchase before.
    ASSERT_NE(carrier->Data, nullptr);
    EXPECT_TRUE(carrier->Data->ConsumableItems.empty());
    EXPECT_EQ(StoreState("debt"), sdk::LocalStore::kPending);
    EXPECT_TRUE(log.Contains("could not be committed; the purchase stays pending"));
    EXPECT_TRUE(core->IsBuyer());
}

TEST_F(IAPSuccessEventHandlerTest, TheFirstRefusedPurchaseStillSendsTheUniqueBuyer) {
    AddProduct<KestrovaIAPSingleProductSO>("debt", 0.99f, -5000);
    controls.products.push_back({"debt", Decimal(99, 2), "USD", "Debt"});
    ASSERT_TRUE(StartStore());
    // No earlier purchase has set the flag or sent the token here, so both must come from the
    // refused one.
    Buy("debt");
    EXPECT_TRUE(earned.empty());
    EXPECT_EQ(attribution->Tokens(), (std::vector<std::string>{"unique_buyer"}));
    EXPECT_TRUE(core->IsBuyer());
}

TEST_F(IAPSuccessEventHandlerTest, AnAutomaticRestoreReachesModelAndDisplayAtOnce) {
    // The first run's grant is refused, so the delivery stays pending in the store.
    ASSERT_TRUE(StartStore());
    // With the handler disposed nothing grants the 1000 coins, and the temporary subscriber's
    // refusal is what keeps the delivery pending.
    handler->Dispose();
    auto refuse = controller->OnPurchaseSucceededAction().Subscribe(
        [this](const IAPControllerBase::ProductPtr&, double, const std::string&) {
            controller->ReportGrantRefused();
        });
    Buy(kCoins);
    refuse.Reset();
    ASSERT_EQ(StoreState(kCoins), sdk::LocalStore::kPending);
    ASSERT_EQ(CoinsOf(*model), 100);
    // Clears the carrier so that the null check at the end shows the restore put nothing into it.
    carrier->ResetData();

    // The next start delivers it on its own: a restore.
    ASSERT_TRUE(Restart());
    Run(2);
    EXPECT_EQ(CoinsOf(*model), 1100);
    EXPECT_EQ(CoinsOf(*display), 1100);
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ(earned[0].Source, "InApp");
    EXPECT_TRUE(core->IsBuyer());
    EXPECT_EQ(carrier->Data, nullptr);
    EXPECT_TRUE(attribution->Tokens().empty());
    EXPECT_TRUE(log.ContainsExact("Added data package from store automatically"));
    EXPECT_EQ(StoreState(kCoins), sdk::LocalStore::kComplete);
}

TEST_F(IAPSuccessEventHandlerTest, ARestoreTheStoreWasAskedForCommitsTheModelOnly) {
    ASSERT_TRUE(StartStore());
    // Called directly, without going through the store: 100 + 40 gives 140 in model while display
    // keeps its 100.
    handler->OnRestoreSucceededAction(ConsumableData{{"VirtualCurrency", 40}}, kCoins, false);
    EXPECT_EQ(CoinsOf(*model), 140);
    EXPECT_EQ(CoinsOf(*display), 100);
    EXPECT_TRUE(core->IsBuyer());
    EXPECT_EQ(earned.size(), 1u);

    // A refused restore sets the buyer flag and grants nothing.
    core->SetIsBuyer(false);
    handler->OnRestoreSucceededAction(ConsumableData{{"VirtualCurrency", -1000}}, kCoins, true);
    EXPECT_EQ(CoinsOf(*model), 140);
    EXPECT_EQ(CoinsOf(*display), 100);
    EXPECT_TRUE(core->IsBuyer());
    EXPECT_EQ(earned.size(), 1u);
}

}  // namespace
}  // namespace pev
