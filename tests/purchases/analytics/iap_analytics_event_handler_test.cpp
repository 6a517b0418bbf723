/*
 * Buys products through a test store and checks what the purchase reports to three places:
 * attribution tokens, the business event of the game metrics, and the named events of the primary
 * analytics. The fixture creates the analytics handler and the grant on the same controller, so
 * one purchase runs through both and the recorded order shows which acted first. The metrics
 * instance, the active scene name and the stashed extra parameters are global state, which the
 * fixture sets before each test. Services are built in CreateServices and the tests begin with
 * StartStore, so settings that must apply from the start are made before that call.
 */
#include "purchases/analytics/iap_analytics_event_handler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/analytics/event_analytic_additional_parameters.h"
#include "ads_analytics/handlers/virtual_currency_event_handler.h"
#include "foundation/player_data/consumable_item_extensions.h"
#include "foundation/player_data/consumable_names.h"
#include "foundation/time/mocked_now_scope.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/analytics_local.h"
#include "purchases/grant/iap_success_event_handler.h"
#include "purchases/purchase_fixture.h"
#include "startup/scenes/scene_listener.h"

namespace pev {
namespace {

using Strings = EventListsData::StringList;
using Longs = EventListsData::LongList;
using Doubles = EventListsData::DoubleList;

// Analytics subscribed before the grant, as the installer binds them.
class IAPAnalyticsEventHandlerTest : public test::PurchaseFixture {
  protected:
    std::shared_ptr<sdk::LocalGameMetrics> metrics = std::make_shared<sdk::LocalGameMetrics>();
    std::shared_ptr<IAPAnalyticsEventHandler> handler;
    std::shared_ptr<IAPSuccessEventHandler> grant;

    // These values reappear in the expected events: the scene as the cart type, and level 7,
    // revision 2 and sub-level 1 as the level parameters.
    IAPAnalyticsEventHandlerTest() {
        sdk::IGameMetrics::SetInstance(metrics);
        SceneListener::SetActiveSceneName("Map");
        EventAnalyticAdditionalParameters::SetAdditionalParameters(EventListsData());
        core->SetCurrentLevel(7);
        core->SetCurrentLevelRevision(2);
        core->SetCurrentLevelSubLevels(1);
        // Three different tokens make it visible which one is sent; the purchase test expects the
        // first.
        products[0]->SetAttributionTokens({"coins_token", "coins_token_amazon", "coins_token_ios"});
    }
    ~IAPAnalyticsEventHandlerTest() override {
        // The store stops while the metrics instance is still set; only then is the global pointer
        // cleared.
        StopStore();
        sdk::IGameMetrics::SetInstance(nullptr);
        EventAnalyticAdditionalParameters::SetAdditionalParameters(EventListsData());
    }

    void CreateServices() override {
        using Attribution =
            di::WithId<"AttributionAnalyticsEvent", di::Optional<IAttributionAnalyticsEvent>>;
        handler = std::make_shared<IAPAnalyticsEventHandler>(
            di::Optional<IAnalyticsEvent>(primary), controller,
            Attribution(di::Optional<IAttributionAnalyticsEvent>(attribution)), core);
        // The grant gets the same attribution object as the handler, so the tokens of both end up
        // in one list whose order can be compared.
        grant = std::make_shared<IAPSuccessEventHandler>(
            model, di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>>(display), core,
            synchronizer, controller,
            di::WithId<"CurrentInAppRewards", std::shared_ptr<Rewards>>(carrier),
            Attribution(di::Optional<IAttributionAnalyticsEvent>(attribution)), signalBus);
    }
    void DropServices() override {
        // The grant is disposed explicitly before its pointer is dropped; the check covers a call
        // when none has been made.
        if (grant) grant->Dispose();
        grant.reset();
        handler.reset();
    }

    // A missing event fails the test without stopping it, so a static empty event stands in to
    // keep the returned reference valid. The tests fetch events again after clearing the record
    // instead of keeping old references.
    const EventData& Sent(const std::string& name) const {
        const EventData* e = primary->Find(name);
        EXPECT_NE(e, nullptr) << name;
        static const EventData none("none", {}, {}, {});
        return e ? *e : none;
    }
    // Returns the first value under the name. The event must carry integer parameters, since the
    // optional list is dereferenced unchecked; a missing name records a failure and gives -1.
    std::int64_t LongOf(const EventData& e, const std::string& name) const {
        for (const auto& [key, value] : *e.GetEventListsData()->LongParameters)
            if (key == name) return value;
        ADD_FAILURE() << name;
        return -1;
    }
};

TEST(IAPAnalyticsPrice, TheBusinessAmountIsRoundedToTheNearestCent) {
    // 4.99f is stored as about 4.98999977, so cutting off the decimals after multiplying by 100
    // could give 498 where 499 is meant.
    const std::vector<std::pair<float, std::int32_t>> cases = {
        {4.99f, 499},   {0.99f, 99}, {9.99f, 999},  {1.99f, 199},
        {19.99f, 1999}, {0.0f, 0},   {99.99f, 9999}};
    for (const auto& [price, cents] : cases)
        EXPECT_EQ(IAPAnalyticsEventHandler::PriceInCents(price), cents) << price;
}

TEST_F(IAPAnalyticsEventHandlerTest, APurchaseSendsTheTokensTheBusinessEventAndFourEvents) {
    ASSERT_TRUE(StartStore());
    Buy(kCoins);

    // Tokens first (in-app count, product with the store price), then the unique buyer of the
    // grant.
    ASSERT_EQ(attribution->Tokens(),
              (std::vector<std::string>{"in_app_count", "coins_token", "unique_buyer"}));
    // The second token is the product's own. It carries the store's price, which is compared as
    // 1.99 and not as the widened float used in the events below.
    EXPECT_DOUBLE_EQ(attribution->sent[1].LocalizedPrice(), 1.99);
    EXPECT_EQ(attribution->sent[1].IsoCurrencyCode(), "USD");

    const auto* business = metrics->Record().Last("AddBusinessEvent");
    ASSERT_NE(business, nullptr);
    EXPECT_EQ(business->args["currency"], "USD");
    // The business event counts in cents, so 1.99 becomes 199.
    EXPECT_EQ(business->args["amount"], 199);
    EXPECT_EQ(business->args["itemType"], "inApp");
    EXPECT_EQ(business->args["itemId"], kCoins);
    EXPECT_EQ(business->args["cartType"], "Map");

    EXPECT_EQ(primary->Names(), (std::vector<std::string>{"PurchaseSucceedCheck", "purchase",
                                                          "custom_revenue", "custom_revenue_D7"}));
    const EventData& check = Sent("PurchaseSucceedCheck");
    EXPECT_EQ(check.GetEventListsData()->Parameters, (Strings{{"ProductID", kCoins}}));
    EXPECT_EQ(check.GetEventListsData()->LongParameters, (Longs{{"Coin", 1000}}));
    // The list is absent here, not merely empty; the two cases are told apart.
    EXPECT_FALSE(check.GetEventListsData()->DoubleParameters.has_value());

    const EventData& purchase = Sent("purchase");
    EXPECT_EQ(purchase.GetEventListsData()->Parameters,
              (Strings{{"item_id", kCoins}, {"currency", "USD"}}));
    // The level name was not set by the fixture and is reported as 0. The first-purchase flag
    // follows the level values, and comparing the whole list fixes the order as well.
    EXPECT_EQ(purchase.GetEventListsData()->LongParameters, (Longs{{"level", 7},
                                                                   {"RevisionNumber", 2},
                                                                   {"level_name", 0},
                                                                   {"SubLevel", 1},
                                                                   {"FirstTimePurchase", 1}}));
    // 1.99f widened to double is not equal to 1.99, so the expected value takes the same path
    // through float.
    EXPECT_EQ(purchase.GetEventListsData()->DoubleParameters,
              (Doubles{{"price", static_cast<double>(1.99f)}}));

    // The two revenue events differ only in name; their parameters must match completely.
    for (const char* name : {"custom_revenue", "custom_revenue_D7"}) {
        const EventData& revenue = Sent(name);
        EXPECT_EQ(revenue.GetEventListsData()->Parameters,
                  (Strings{{"Source", "inapp"}, {"currency", "USD"}, {"SourceType", kCoins}}));
        EXPECT_EQ(revenue.GetEventListsData()->LongParameters,
                  (Longs{{"level", 7}, {"RevisionNumber", 2}, {"level_name", 0}, {"SubLevel", 1}}));
        EXPECT_EQ(revenue.GetEventListsData()->DoubleParameters,
                  (Doubles{{"value", static_cast<double>(1.99f)}}));
    }

    // The second purchase is no first one.
    primary->sent.clear();
    Buy(kPack);
    EXPECT_EQ(LongOf(Sent("purchase"), "FirstTimePurchase"), 0);
}

TEST_F(IAPAnalyticsEventHandlerTest, ACampaignProductIsReportedAsCampaign) {
    AddProduct<KestrovaIAPPackageProductSO>("campaign_pack", 9.99f, 5000)
        ->SetFields({"campaign_pack", "", ""}, 9.99f, sdk::ProductType::Consumable, true);
    // The store lists the product too, at the same price as the project's own entry: 999 with two
    // decimals is 9.99. Both are in place before the store starts.
    controls.products.push_back({"campaign_pack", Decimal(999, 2), "USD", "Campaign"});
    ASSERT_TRUE(StartStore());
    Buy("campaign_pack");
    const auto* business = metrics->Record().Last("AddBusinessEvent");
    ASSERT_NE(business, nullptr);
    // The same event said "inApp" for the coins product; a campaign product changes the item type,
    // while the amount is still counted in cents.
    EXPECT_EQ(business->args["itemType"], "campaign");
    EXPECT_EQ(business->args["amount"], 999);
}

TEST_F(IAPAnalyticsEventHandlerTest, ATestUsersTokensAreOnlyLogged) {
    core->SetIsTestUser(true);
    ASSERT_TRUE(StartStore());
    Buy(kCoins);
    // Only the grant's unique buyer reaches the back end.
    EXPECT_EQ(attribution->Tokens(), (std::vector<std::string>{"unique_buyer"}));
    // The handler's two tokens appear in the log instead of being sent. The business event and the
    // four primary events are not held back for a test user.
    EXPECT_TRUE(log.Contains("in_app_count"));
    EXPECT_TRUE(log.Contains("coins_token"));
    EXPECT_NE(metrics->Record().Last("AddBusinessEvent"), nullptr);
    EXPECT_EQ(primary->sent.size(), 4u);
}

TEST_F(IAPAnalyticsEventHandlerTest, AFailingAttributionBackEndIsLoggedAndTheRestIsSent) {
    attribution->fails = true;
    ASSERT_TRUE(StartStore());
    Buy(kCoins);
    EXPECT_TRUE(log.Contains("The attribution back end is not initialised"));
    EXPECT_TRUE(log.Contains("attribution SDK not started"));
    EXPECT_NE(metrics->Record().Last("AddBusinessEvent"), nullptr);
    EXPECT_EQ(primary->sent.size(), 4u);
    // The total includes the 1000 coins of the product, so the purchase was granted although
    // attribution failed on the way.
    EXPECT_EQ(CoinsOf(*model), 1100);
}

TEST_F(IAPAnalyticsEventHandlerTest,
       StashedParametersGoWithTheNextPurchaseOnlyAndAFailureDropsThem) {
    ASSERT_TRUE(StartStore());
    // One entry of each kind, so that text, integer and floating-point parameters are each checked
    // for being passed on.
    EventListsData stash(Strings{{"popup_source", "map"}}, Longs{{"step", 3}},
                         Doubles{{"bonus", 0.5}});
    EventAnalyticAdditionalParameters::SetAdditionalParameters(stash);
    stash.Parameters->clear();  // the stash holds copies
    Buy(kCoins);
    const EventData& purchase = Sent("purchase");
    EXPECT_EQ(purchase.GetEventListsData()->Parameters,
              (Strings{{"item_id", kCoins}, {"currency", "USD"}, {"popup_source", "map"}}));
    // Stashed entries are added behind the event's own, which is why the last element is compared.
    EXPECT_EQ(purchase.GetEventListsData()->LongParameters->back(), (Longs::value_type{"step", 3}));
    EXPECT_EQ(purchase.GetEventListsData()->DoubleParameters->back(),
              (Doubles::value_type{"bonus", 0.5}));
    // Only that purchase carries them.
    primary->sent.clear();
    Buy(kPack);
    // Only the item id and the currency are left, so sending the first purchase has used up the
    // stash.
    EXPECT_EQ(Sent("purchase").GetEventListsData()->Parameters->size(), 2u);

    // A failure drops what was stashed and reports the failure.
    EventAnalyticAdditionalParameters::SetAdditionalParameters(stash);
    // The store now answers with a cancellation and is started again before the next purchase.
    controls.answer = sdk::PurchaseAnswer::Cancel;
    ASSERT_TRUE(Restart());
    // Stashed after the restart, so that the failed purchase certainly has something to drop.
    EventAnalyticAdditionalParameters::SetAdditionalParameters(
        EventListsData(Strings{{"popup_source", "offer"}}, Longs{}, Doubles{}));
    primary->sent.clear();
    Buy(kCoins);
    const EventData& failure = Sent("PurchaseFailure");
    const Strings& failed = *failure.GetEventListsData()->Parameters;
    // Exactly three entries: the stashed popup source must not be attached to the failure event.
    ASSERT_EQ(failed.size(), 3u);
    EXPECT_EQ(failed[0].first, "FailureType");
    EXPECT_EQ(failed[1], (Strings::value_type{"ProductID", kCoins}));
    EXPECT_EQ(failed[2].first, "Receipt");
    EXPECT_FALSE(failure.GetEventListsData()->LongParameters.has_value());
    // The stash is emptied but its list still exists, so it can be dereferenced here.
    EXPECT_TRUE(EventAnalyticAdditionalParameters::Stashed().Parameters->empty());

    // Without a current product the id is empty.
    handler->OnPurchaseFailed(nullptr, "UserCancelled", "");
    EXPECT_EQ((*primary->sent.back().GetEventListsData()->Parameters)[1],
              (Strings::value_type{"ProductID", ""}));
}

// A package's unlimited lives are a period of seconds, not an end time: the purchase check and
// the earn event of the same grant report the same seconds.
TEST_F(IAPAnalyticsEventHandlerTest, APackagesUnlimitedLivesReportTheirSecondsInBothEvents) {
    // Time stands still in this scope, so the remaining period read at the end is exactly 3600
    // seconds and not a little less.
    test::MockedNowScope now;
    auto lives = std::make_shared<ConsumableItem>(ConsumableNames::UnlimitedEnergy, 3600);
    lives->SetIsUnlimited(true);
    products[1]->ConsumableDataPackage.ConsumableItems.push_back(lives);
    // The player already owns the item with nothing left on it, so the seconds found afterwards
    // come from this grant.
    auto owned = std::make_shared<ConsumableItem>(ConsumableNames::UnlimitedEnergy, 0);
    owned->SetIsUnlimited(true);
    model->ConsumableData().ConsumableItems.push_back(owned);
    // This second sender writes to the same primary analytics, so its earn events are recorded
    // next to those of the purchase handler. It is created before the purchase in order to hear
    // the grant.
    VirtualCurrencyMapSceneEventHandler earnEvents(primary, core, di::Optional<IConceptDataModel>(),
                                                   signalBus);
    ASSERT_TRUE(StartStore());
    Buy(kPack);

    EXPECT_EQ(Sent("PurchaseSucceedCheck").GetEventListsData()->LongParameters,
              (Longs{{"Coin", 2500}, {"UnlimitedLife", 3600}}));
    std::vector<std::int64_t> earnedLives;
    // The filter keeps earn events whose currency is the unlimited lives, so those for other
    // rewards of the package do not disturb the comparison.
    for (const auto& e : primary->sent) {
        if (e.EventName() != sdk::IMainAnalytics::kEventEarnVirtualCurrency) continue;
        const auto& texts = *e.GetEventListsData()->Parameters;
        const bool isLives =
            std::find(texts.begin(), texts.end(),
                      Strings::value_type{sdk::IMainAnalytics::kParameterVirtualCurrencyName,
                                          "UnlimitedLife"}) != texts.end();
        if (isLives) earnedLives.push_back(LongOf(e, sdk::IMainAnalytics::kParameterValue));
    }
    // Comparing the whole list also shows that the lives were reported once and not twice.
    EXPECT_EQ(earnedLives, std::vector<std::int64_t>{3600});
    // The grant itself started the period from now.
    const auto afterGrant = model->ConsumableData().Item(ConsumableNames::UnlimitedEnergy);
    ASSERT_NE(afterGrant, nullptr);
    EXPECT_EQ(ConsumableItemExtensions::RemainingUnlimitedTimeSeconds(*afterGrant), 3600);
}

TEST_F(IAPAnalyticsEventHandlerTest, ANullProductIsLoggedAndSendsNothing) {
    ASSERT_TRUE(StartStore());
    // The price and currency are valid, so the null product alone has to stop the report. All
    // three targets are checked, since each is reached by its own call.
    handler->OnPurchaseSuccess(nullptr, 1.0, "USD");
    EXPECT_TRUE(log.ContainsExact(IAPAnalyticsEventHandler::kNullProduct));
    EXPECT_TRUE(primary->sent.empty());
    EXPECT_TRUE(attribution->sent.empty());
    EXPECT_EQ(metrics->Record().Last("AddBusinessEvent"), nullptr);
}

}  // namespace
}  // namespace pev
