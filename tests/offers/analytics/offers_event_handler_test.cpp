// The offer kinds' analytics: popup open and click, purchase context and free claims.
#include "offers/analytics/offers_event_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/analytics/event_analytic_additional_parameters.h"
#include "offers/offers_test_support.h"
#include "startup/signals/analytics_signals.h"

namespace pev {
namespace {

using Strings = EventListsData::StringList;
using Longs = EventListsData::LongList;

// One bus event, copied so that it can be checked after the sending call has returned. `source`
// stays empty for popup events.
struct Heard {
    std::string kind;
    std::string source;
    Strings strings;
    Longs longs;
};

// Puts the six kinds' handlers between the offer controllers and a signal bus. Tests call the
// `Send...` methods on a controller, the handler turns that into a bus signal, and `Record` keeps
// it in `heard`. The purchase context takes another way: it lands in the static stash read by
// `Context`.
class OffersEventHandlerTest : public test::OffersWorld {
  protected:
    OffersEventHandlerTest() {
        UseRealKinds();
        Boot();
        // This level is the "2" in the expected tiers and the `t2` in product ids such as
        // `co_v1_t2_0`, unless a kind's own model supplies the tier.
        tier->Model->SetTierLevel(2);
        bus->DeclareSignal<IAnalyticPopupEvents::PopupOpen>();
        bus->DeclareSignal<IAnalyticPopupEvents::PopupClick>();
        bus->DeclareSignal<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>();
        // The bus subscriptions are in place before the handlers exist, so no event a handler
        // sends can be missed.
        subs += bus->Subscribe<IAnalyticPopupEvents::PopupOpen>(
            [this](const auto& s) { Record("open", "", s.EventListsData); });
        subs += bus->Subscribe<IAnalyticPopupEvents::PopupClick>(
            [this](const auto& s) { Record("click", "", s.EventListsData); });
        subs += bus->Subscribe<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(
            [this](const auto& s) { Record("earn", s.Source, s.EventListsData); });
        traditionalHandler = std::make_shared<TraditionalEventHandler>(
            bus, tierManager, traditional, traditionalConverter);
        chooseOneHandler = std::make_shared<ChooseOneEventHandler>(bus, tierManager, chooseOne,
                                                                   chooseOneConverter);
        pickOneHandler = std::make_shared<PickOneBuyAllEventHandler>(bus, tierManager, pickOne,
                                                                     pickOneConverter);
        // This handler and the next two also take the kind's own data model, the one the tests
        // change through `grwdm`, `bogtdm` and `epdm` to pick the tier or step.
        growingHandler = std::make_shared<GrowingEventHandler>(bus, tierManager, growing,
                                                               growingConverter, grwdm->Model);
        bogtHandler = std::make_shared<BuyOneGetTwoEventHandler>(bus, tierManager, bogt,
                                                                 bogtConverter, bogtdm->Model);
        enchantedHandler = std::make_shared<EnchantedPathEventHandler>(
            bus, tierManager, enchanted, enchantedConverter, epdm->Model);
        // The stash is static and outlives a fixture, so it is emptied to keep an earlier test's
        // context from being read here.
        EventAnalyticAdditionalParameters::SetAdditionalParameters(EventListsData());
    }
    ~OffersEventHandlerTest() override {
        // The callbacks capture `this`, so they go first. The handlers follow while the
        // controllers inherited from OffersWorld still exist.
        subs.Clear();
        traditionalHandler.reset();
        chooseOneHandler.reset();
        pickOneHandler.reset();
        growingHandler.reset();
        bogtHandler.reset();
        enchantedHandler.reset();
    }
    void Record(const std::string& kind, const std::string& source, const EventListsData& data) {
        // The lists must be present even when they are empty. A failed assertion leaves this
        // function alone, not the test, so nothing is recorded and the size check in the test
        // fails next.
        ASSERT_TRUE(data.Parameters && data.LongParameters && data.DoubleParameters);
        EXPECT_TRUE(data.DoubleParameters->empty());
        heard.push_back({kind, source, *data.Parameters, *data.LongParameters});
    }
    // Builds the expected list in the order the handlers send it, since the comparison is by
    // position. FeatureType comes last, which one test relies on to replace it through `back()`.
    static Strings Popup(const std::string& item, const std::string& source,
                         const std::string& name, const std::string& type,
                         const std::string& tier) {
        return {{"item_id", item}, {"popup_source", source}, {"popup_name", name},
                {"type", type},    {"Tier", tier},           {"FeatureType", "Kind"}};
    }
    static const EventListsData& Context() { return EventAnalyticAdditionalParameters::Stashed(); }

    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    std::shared_ptr<TraditionalEventHandler> traditionalHandler;
    std::shared_ptr<ChooseOneEventHandler> chooseOneHandler;
    std::shared_ptr<PickOneBuyAllEventHandler> pickOneHandler;
    std::shared_ptr<GrowingEventHandler> growingHandler;
    std::shared_ptr<BuyOneGetTwoEventHandler> bogtHandler;
    std::shared_ptr<EnchantedPathEventHandler> enchantedHandler;
    std::vector<Heard> heard;
    SubscriptionBag subs;
};

TEST_F(OffersEventHandlerTest, ChoiceKindsOpenWithEveryPackageAndClickWithTheOneTapped) {
    // An open names all packages in one comma-separated `item_id`, three for this kind and four
    // for pick-one, while a click names the tapped package.
    chooseOne->SendPopupOpenEvent("chooseone_map", "");
    chooseOne->SendPopupClickEvent("chooseone_map", "co_v1_t2_1");
    pickOne->SendPopupOpenEvent("pickonebuyall_lose", "");
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].strings, Popup("co_v1_t2_0,co_v1_t2_1,co_v1_t2_2", "chooseone_map",
                                      "ChooseOne", "inapp", "2"));
    EXPECT_EQ(heard[1].strings, Popup("co_v1_t2_1", "chooseone_map", "ChooseOne", "inapp", "2"));
    EXPECT_EQ(heard[2].strings, Popup("poba_v1_t2_0,poba_v1_t2_1,poba_v1_t2_2,poba_v1_t2_3",
                                      "pickonebuyall_lose", "PickOneBuyAll", "inapp", "2"));
    for (const auto& h : heard) EXPECT_TRUE(h.longs.empty());

    // The context repeats the popup's source, name and tier but has no `item_id` and no `type`.
    chooseOne->SetEventAnalyticAdditionalParameters("chooseone_map");
    EXPECT_EQ(Context().Parameters.value_or(Strings{}), (Strings{{"popup_source", "chooseone_map"},
                                                                 {"popup_name", "ChooseOne"},
                                                                 {"FeatureType", "Kind"},
                                                                 {"Tier", "2"}}));
    // Their claims are paid purchases: no earn event.
    chooseOne->SendEarnVirtualCurrency(ConsumableData{{"VirtualCurrency", 5}});
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(OffersEventHandlerTest, GrowingAndTheEnchantedPathNumberStepsFromOne) {
    // Start tier 3 with order number 1 gives product `grw_v1_t3_1`, Tier "3" instead of the
    // fixture's 2, and step 1 + 1 = 2.
    grwdm->Model->SetCurrentGrowingStartTier(3);
    grwdm->Model->SetCurrentOrderNumber(1);
    growing->SendPopupOpenEvent("growingoffer_start", "");
    growing->SetEventAnalyticAdditionalParameters("growingoffer_start");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].strings,
              Popup("grw_v1_t3_1", "growingoffer_start", "Growing", "inapp", "3"));
    EXPECT_EQ(heard[0].longs, (Longs{{"step", 2}}));
    // The context carries the same number as the popup event, under the key RewardStep instead of
    // `step`.
    EXPECT_EQ(Context().LongParameters.value_or(Longs{}), (Longs{{"RewardStep", 2}}));

    // Event tier 0: free, "0"; the context reports the inner tier.
    epdm->Model->SetCurrentStepProgress(0);
    epdm->Model->SetCurrentEventTier(0);
    epdm->Model->SetCurrentInnerTier(3);
    enchanted->SendPopupOpenEvent("enchantedpath_map", "");
    enchanted->SetEventAnalyticAdditionalParameters("enchantedpath_map");
    enchanted->SendEarnVirtualCurrency(ConsumableData{{"VirtualCurrency", 10}});
    // One growing event, one open and one earn make three. Setting the context sends nothing over
    // the bus.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[1].strings, Popup("", "enchantedpath_map", "EnchantedPath", "free", "0"));
    EXPECT_EQ(heard[1].longs, (Longs{{"step", 1}}));
    EXPECT_EQ(Context().Parameters.value_or(Strings{}),
              (Strings{{"popup_source", "enchantedpath_map"},
                       {"popup_name", "EnchantedPath"},
                       {"FeatureType", "Kind"},
                       {"Tier", "3"}}));
    EXPECT_EQ(heard[2].kind, "earn");
    // A free claim is reported with the kind's name as its source, whereas the paid one below says
    // "InApp".
    EXPECT_EQ(heard[2].source, "EnchantedPath");
    EXPECT_EQ(heard[2].strings,
              (Strings{{"RewardType", "Free"}, {"FeatureType", "Kind"}, {"Tier", "0"}}));
    EXPECT_EQ(heard[2].longs, (Longs{{"RewardStep", 1}}));

    // An event tier above 0 turns the claim into a paid one: tier 2 with progress 3 gives Tier "2"
    // and RewardStep 4.
    epdm->Model->SetCurrentEventTier(2);
    epdm->Model->SetCurrentStepProgress(3);
    enchanted->SendEarnVirtualCurrency(ConsumableData{{"VirtualCurrency", 10}});
    EXPECT_EQ(heard.back().source, "InApp");
    EXPECT_EQ(heard.back().strings,
              (Strings{{"RewardType", "Paid"}, {"FeatureType", "Kind"}, {"Tier", "2"}}));
    EXPECT_EQ(heard.back().longs, (Longs{{"RewardStep", 4}}));
}

TEST_F(OffersEventHandlerTest, TraditionalAndBuyOneGetTwoAndDisposeEndsTheListening) {
    traditional->SendPopupOpenEvent("traditional_start", "");
    // This kind takes its tier from its own stored start tier, so its product is `bogt_v1_t4`
    // while the traditional offer stays at the fixture's tier 2.
    bogtdm->Model->StoreStartTier(4);
    bogt->SendPopupClickEvent("buyonegettwo_map", "");
    bogt->SendEarnVirtualCurrency(ConsumableData{{"VirtualCurrency", 1}});
    ASSERT_EQ(heard.size(), 3u);
    Strings traditionalOpen = Popup("trad_v1_t2", "traditional_start", "Traditional", "inapp", "2");
    // The helper fills in "Kind" as the feature type. The traditional offer reports its own name
    // there, so the last pair is changed.
    traditionalOpen.back().second = "Traditional";
    EXPECT_EQ(heard[0].strings, traditionalOpen);
    EXPECT_EQ(heard[1].strings,
              Popup("bogt_v1_t4", "buyonegettwo_map", "BuyOneGetTwo", "inapp", "4"));
    EXPECT_EQ(heard[2].source, "InApp");
    EXPECT_EQ(heard[2].strings,
              (Strings{{"RewardType", "Paid"}, {"FeatureType", "Kind"}, {"Tier", "4"}}));
    // Without steps in this kind, the long list is present but empty.
    EXPECT_TRUE(heard[2].longs.empty());

    // The controllers keep working after this. Just the handlers stop passing their events on, so
    // the count stays at three.
    traditionalHandler->Dispose();
    bogtHandler->Dispose();
    traditional->SendPopupOpenEvent("traditional_start", "");
    bogt->SendEarnVirtualCurrency(ConsumableData{{"VirtualCurrency", 1}});
    EXPECT_EQ(heard.size(), 3u);
}

}  // namespace
}  // namespace pev
