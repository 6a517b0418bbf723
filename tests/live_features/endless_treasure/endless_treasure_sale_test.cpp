// A treasure step sold through the store stand-in: an app that dies before the grant gets
// the step's package at the next start, once, and the chain moves once; a sale delivered
// after its week is paid and leaves the new treasure where it was.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/async/sync_context_util.h"
#include "live_features/endless_treasure/buttons/iap_treasure_button_listener.h"
#include "live_features/endless_treasure/controller/endless_treasure_system_controller.h"
#include "live_features/endless_treasure/endless_treasure_test_support.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/ui_types.h"
#include "purchases/grant/iap_success_event_handler.h"
#include "purchases/purchase_fixture.h"
#include "ui/audio/recording_audio_controller.h"

namespace pev {
namespace {

using test::Utc;

// The catalogue entry, the store's price list and each purchase here share this id, so the product
// alone cannot tell a sale of one week from a sale of the next.
constexpr const char* kStepProduct = "et_0";

// "Three" and "Six" both begin with a purchase step of the product "et_0".
class EndlessTreasureSaleTest : public test::PurchaseFixture {
  protected:
    // Everything a start reads is put in place here, before any StartStore: the schedule file has
    // to be on disk when CreateServices initializes the provider from that path.
    EndlessTreasureSaleTest() {
        SyncContextUtil::Initialize();
        // 9999 is far from the 10 coins the tests expect, so a grant taken from the catalogue
        // entry instead of the step would show at once in the balance.
        auto* product = AddProduct<IAPEndlessTreasureProductSO>(kStepProduct, 1.99f, 9999);
        (void)product;
        controls.products.push_back({kStepProduct, Decimal(199, 2), "USD", "Treasure"});
        EndlessTreasure pair;
        pair.EndlessTreasureDatas.push_back(test::MakeTreasure("Three", "PFRPFPFP", 3));
        pair.EndlessTreasureDatas.push_back(test::MakeTreasure("Six", "PFFPFPFP", 6));
        // An EXPECT, since gtest's fatal assertions cannot be used in a constructor.
        EXPECT_TRUE(
            File::WriteAllText(data.File(EndlessTreasureLiveEventProvider::kPersistentFileName),
                               test::ScheduleText({}, json::Serialize(pair))));
        // Bound as instances, so each provider built by a later start sees the same remote and
        // clock, with whatever time a test has written into the clock meanwhile.
        container->Bind<IRemoteConfig>().FromInstance(remote);
        container->Bind<IDateTimeNowProvider>().FromInstance(clock);
        core->SetCurrentLevel(20);
    }
    // Stopped here and not left to the base: in a base destructor a virtual call would no longer
    // reach this class's DropServices, and the members it disposes would already be gone.
    ~EndlessTreasureSaleTest() override { StopStore(); }

    // What a start of the app builds on top of the store: the grant and the treasure.
    void CreateServices() override {
        // The grant and the treasure's data controller are built over the same purchase
        // controller, so one delivered sale can both pay the player and move the chain.
        grant = std::make_shared<IAPSuccessEventHandler>(
            model, di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>>(display), core,
            synchronizer, controller,
            di::WithId<"CurrentInAppRewards", std::shared_ptr<Rewards>>(carrier),
            di::WithId<"AttributionAnalyticsEvent", di::Optional<IAttributionAnalyticsEvent>>(
                di::Optional<IAttributionAnalyticsEvent>(attribution)),
            signalBus);
        // Built anew at each start, so the week is worked out from the clock as it stands then.
        // The live event and the controllers below need it, hence the order.
        provider = container->Instantiate<EndlessTreasureLiveEventProvider>(
            PathData(EndlessTreasureLiveEventProvider::kPersistentFileName,
                     EndlessTreasureLiveEventProvider::kRemoteConfigKey,
                     EndlessTreasureLiveEventProvider::kResourcesFilePath));
        (void)provider->InitializeAsync();
        liveEvent = std::make_shared<EndlessTreasureLiveEvent>(provider);
        // Only the services are rebuilt. The treasure model is a member that nothing here
        // replaces, so the step progress carries over a Restart.
        treasureData =
            std::make_shared<EndlessTreasureDataController>(liveEvent, treasure, clock, controller);
        system = std::make_shared<EndlessTreasureSystemController>();
        // The purchase controller is passed in so that sales reach the system. The popup manager
        // is left empty and the tutorials initializer null, as these tests open no popup.
        system->Construct(treasureData, treasure, clock, controller, {}, core, liveEvent, nullptr);
    }
    void DropServices() override {
        // Taken down in the reverse order of building, since the system works on the data
        // controller. The pointers are null before the first start and after a drop, so a repeated
        // call does nothing.
        if (system) system->Dispose();
        if (treasureData) treasureData->Dispose();
        if (grant) grant->Dispose();
        system.reset();
        treasureData.reset();
        grant.reset();
    }
    // The purchase step's button: the step's reward, sold under the step's key.
    void BuyCurrentStep() {
        // Read once, so that the reward and the sale key are sure to belong to the same step.
        const std::int32_t position = treasure->CurrentStepProgress();
        controller->OnPurchaseClicked(kStepProduct,
                                      treasureData->GetConsumableDataViaStepOrder(position),
                                      treasureData->SaleKey(position));
    }

    std::shared_ptr<test::FakeRemoteConfig> remote = std::make_shared<test::FakeRemoteConfig>();
    std::shared_ptr<test::TreasureClock> clock = test::MakeTreasureClock();
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<EndlessTreasureDataModel> treasure =
        std::make_shared<EndlessTreasureDataModel>();
    std::shared_ptr<IAPSuccessEventHandler> grant;
    std::shared_ptr<EndlessTreasureLiveEventProvider> provider;
    std::shared_ptr<EndlessTreasureLiveEvent> liveEvent;
    std::shared_ptr<EndlessTreasureDataController> treasureData;
    std::shared_ptr<EndlessTreasureSystemController> system;
};

TEST_F(EndlessTreasureSaleTest, APurchaseIsPaidWithTheStepsRewardAndMovesTheChainOnce) {
    ASSERT_TRUE(StartStore());
    BuyCurrentStep();
    // The fixture's player starts with 100 coins and step 0 pays 10, hence 110 here and still 110
    // after the restart.
    Run(2);
    EXPECT_EQ(CoinsOf(*model), 100 + 10) << "the step's reward, not the catalogue's package";
    EXPECT_EQ(treasure->CurrentStepProgress(), 1);
    ASSERT_TRUE(Restart());
    Run(1);
    EXPECT_EQ(CoinsOf(*model), 110);
    EXPECT_EQ(treasure->CurrentStepProgress(), 1);
}

TEST_F(EndlessTreasureSaleTest, APurchaseStoppedBeforeItsGrantIsDeliveredAtTheNextStartOnce) {
    ASSERT_TRUE(StartStore());
    // No Run follows the purchase, so the restart comes before the grant has had its turn.
    BuyCurrentStep();
    // The app dies with the payment taken and nothing granted.
    ASSERT_TRUE(Restart());
    Run(1);
    EXPECT_EQ(CoinsOf(*model), 110);
    EXPECT_EQ(treasure->CurrentStepProgress(), 1);
    // Once paid, the sale is no longer pending, and the second restart must leave both the balance
    // and the progress alone.
    EXPECT_TRUE(granted->Model->PendingSales().empty());
    ASSERT_TRUE(Restart());
    Run(1);
    EXPECT_EQ(CoinsOf(*model), 110) << "once";
    EXPECT_EQ(treasure->CurrentStepProgress(), 1);
}

TEST_F(EndlessTreasureSaleTest, ASaleDeliveredAfterItsWeekIsPaidAndTheNewTreasureStays) {
    ASSERT_TRUE(StartStore());
    ASSERT_EQ(treasureData->GetActiveTreasureKey(), "Three");
    BuyCurrentStep();
    // The next start is in the next week: "Six" begins with the same product.
    clock->now = Utc(2025, 3, 17, 9);
    // The clock is moved before the restart because the new services choose their treasure from
    // it: 09:00 is an hour past the Monday 08:00 change of week.
    ASSERT_TRUE(Restart());
    Run(1);
    ASSERT_EQ(treasureData->GetActiveTreasureKey(), "Six");
    EXPECT_EQ(CoinsOf(*model), 110) << "the package sold is paid";
    // Step 0 of "Six" sells "et_0" too, so a match by product alone would have moved the chain to
    // 1. The sale carries the key of "Three".
    EXPECT_EQ(treasure->CurrentStepProgress(), 0) << "a sale of another week moves nothing";
}

// Connectivity as the test says.
class TreasureConnection : public INetworkConnectionChecker {
  public:
    // Nothing in this class raises the event, so a change of online is noticed only by code that
    // asks CanConnect again.
    EventSink<bool> CanConnectChanged() override { return changed_.AsSink(); }
    bool CanConnect() override { return online; }
    bool online = true;

  private:
    Event<bool> changed_;
};

// Adds real buttons to the store: a press goes through the listener to the purchase controller,
// and Run then delivers the sale as in the tests above.
class IAPTreasureButtonTest : public EndlessTreasureSaleTest {
  protected:
    IAPTreasureButtonTest() {
        engine::RegisterUiTypes();
        runtime->AttachTo(app.Loop());
    }
    ~IAPTreasureButtonTest() override {
        // The services are dropped while the UI runtime still exists. The base destructor stops
        // the store again and finds the service pointers already empty.
        StopStore();
        runtime.reset();
    }
    // Call it after StartStore, since system, treasureData and the controller's sales exist only
    // from then on. The dependencies are set inside AddComponent, before the step and the click
    // listener are given.
    IAPTreasureButtonListener* MakeBuy(std::int32_t position, bool current) {
        auto* object = engine::GameObject::CreateUI("Buy");
        object->AddComponent<engine::Button>();
        auto* listener =
            object->AddComponent<IAPTreasureButtonListener>([&](IAPTreasureButtonListener& l) {
                l.Construct({}, di::Optional<IAPController<PlayerData>>(controller), flyText,
                            system, treasureData, treasure, audio,
                            di::Optional<INetworkConnectionChecker>(connection));
            });
        listener->SetEndlessTreasureStepDataModel(treasureData->GetStepViaStepsOrder(position));
        listener->SetOnClickListener(current, position);
        return listener;
    }

    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    std::shared_ptr<TreasureConnection> connection = std::make_shared<TreasureConnection>();
    std::shared_ptr<test::RecordingAudioController> audio =
        std::make_shared<test::RecordingAudioController>();
    // Made with an empty object reference, so a request for text ends in the kNoTemplate log
    // entry, which the tests take as the sign that text was asked for.
    std::shared_ptr<FlyTextProvider> flyText =
        std::make_shared<FlyTextProvider>(engine::Ref<engine::GameObject>());
};

TEST_F(IAPTreasureButtonTest, OnlineItBuysTheStepsRewardUnderItsKeyAndReportsTheClick) {
    ASSERT_TRUE(StartStore());
    std::vector<EventListsData> parameters;
    auto stashed = system->OnSetEventAnalyticAdditionalParametersAction.Subscribe(
        [&](const EventListsData& d) { parameters.push_back(d); });
    int clicks = 0;
    auto clicked = system->OnEndlessTreasurePopupClickAction.Subscribe(
        [&](const EventListsData&) { ++clicks; });
    auto* buy = MakeBuy(0, true);
    buy->Button()->Press();
    // Checked before any Run: the press itself must record the sale and its key, or an app that
    // died now would have nothing to deliver later.
    ASSERT_NE(granted->Model->FindSale(kStepProduct), nullptr);
    EXPECT_EQ(granted->Model->FindSale(kStepProduct)->SaleKey, treasureData->SaleKey(0));
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(parameters.size(), 1u);
    // Positions count from 0 and reports from 1, so position 0 is reported as 1.
    EXPECT_EQ(*parameters[0].LongParameters, (EventListsData::LongList{{"RewardStep", 1}}));
    Run(2);
    EXPECT_EQ(CoinsOf(*model), 110);
    EXPECT_EQ(treasure->CurrentStepProgress(), 1);
}

TEST_F(IAPTreasureButtonTest, OfflineOnlyTheTextAndALaterStepTheTextAndTheShake) {
    ASSERT_TRUE(StartStore());
    connection->online = false;
    auto* buy = MakeBuy(0, true);
    buy->Button()->Press();
    Run(2);
    EXPECT_EQ(store->Ledger().size(), 0u) << "nothing bought";
    EXPECT_TRUE(log.ContainsExact(FlyTextProvider::kNoTemplate)) << "the text was asked for";
    EXPECT_TRUE(audio->played.empty()) << "no shake offline";

    connection->online = true;
    // Position 3 of "PFRPFPFP" is also a purchase step, but the chain stands at 0, so the button
    // is refused for its place and not for its kind.
    auto* later = MakeBuy(3, false);
    later->Button()->Press();
    Run(2);
    EXPECT_EQ(store->Ledger().size(), 0u);
    EXPECT_EQ(audio->played, (std::vector<std::string>{"EndlessTreasureSounds/PadlockWobble"}));
}

}  // namespace
}  // namespace pev
