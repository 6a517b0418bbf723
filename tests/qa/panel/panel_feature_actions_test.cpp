// The panel's operations on the banners, the daily event's kind, the rewarded campaigns and
// the offers, through the panel itself where it picks the argument.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "levelend/hard_levels/hard_levels_base_so.h"
#include "live_events/daily_event/daily_event_test_support.h"
#include "offers/banners/banners_system_controller.h"
#include "offers/core/offer_system_controller.h"
#include "offers/offers_test_support.h"
#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/input_field.h"
#include "qa/panel/actions/campaign_test_actions.h"
#include "qa/panel/actions/daily_event_test_actions.h"
#include "qa/panel/actions/feature_test_actions.h"
#include "qa/test_panel/test_popup_manager.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

// A panel injected from a container of the test's own services.
class PanelOperationsTest : public ::testing::Test {
  protected:
    // Builds the panel on the first call and returns the same one afterwards. Injection happens in
    // that first call, so a test binds its services before it touches the panel.
    TestPopupManager& Panel() {
        if (!panel) {
            panel = engine::GameObject::Create("TestPopup")->AddComponent<TestPopupManager>();
            container->Inject(*panel);
        }
        return *panel;
    }
    // Creates a new object on every call; the test assigns the result to the panel's field itself.
    engine::InputField* Field(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::InputField>();
    }

    test::EngineWorld world;
    std::shared_ptr<di::Container> container = di::Container::Create();
    // Null until the first Panel() call, which is how that call knows it has to build and inject.
    TestPopupManager* panel = nullptr;
};

TEST_F(PanelOperationsTest, EachBannerButtonForcesItsPairOfTypeAndPrice) {
    auto banners = std::make_shared<BannersSystemController>(std::make_shared<BannersDataModel>(),
                                                             std::make_shared<HardLevelsBaseSO>());
    // Bound before the loop, since the first press builds the panel from this container.
    container->Bind<BannersSystemController>().FromInstance(banners);
    struct Case {
        // A member pointer without arguments: the pair has to come from the panel's own handler,
        // not from the test.
        void (TestPopupManager::*press)();
        BannerTypeModel expected;
    };
    const Case cases[] = {
        {&TestPopupManager::SetNormalLowBanner, {BannersType::Normal, BannersPriceType::LowPrice}},
        {&TestPopupManager::SetNormalBigBanner, {BannersType::Normal, BannersPriceType::HighPrice}},
        {&TestPopupManager::SetHardLevelLowBanner,
         {BannersType::HardLevel, BannersPriceType::LowPrice}},
        {&TestPopupManager::SetHardLevelBigBanner,
         {BannersType::HardLevel, BannersPriceType::HighPrice}},
        {&TestPopupManager::SetVeryHardLevelLowBanner,
         {BannersType::VeryHardLevel, BannersPriceType::LowPrice}},
        {&TestPopupManager::SetVeryHardLevelBigBanner,
         {BannersType::VeryHardLevel, BannersPriceType::HighPrice}},
    };
    // One controller serves all rows, so each press must replace the pair forced by the row before
    // it.
    for (const Case& c : cases) {
        SCOPED_TRACE(BannersTypeName(c.expected.BannerType) + std::string(" ") +
                     BannersPriceTypeName(c.expected.PriceType));
        (Panel().*c.press)();
        EXPECT_TRUE(banners->IsTestPairForced());
        EXPECT_EQ(banners->GetCurrentBannerTypeModel(), c.expected);
    }
}

TEST_F(PanelOperationsTest, WithoutTheirServicesTheBannerAndCampaignButtonsChangeNothing) {
    test::LogCapture log;
    // The container is empty, yet the panel can be injected; each press ends in a log line about
    // its absent service.
    Panel().SetHardLevelBigBanner();
    Panel().OpenMorningRewardedCampaign();
    EXPECT_TRUE(log.Contains("No banner system in this scene"));
    EXPECT_TRUE(log.Contains("No rewarded campaign in this scene"));
}

TEST_F(PanelOperationsTest, TheDailyEventTypeFollowsTheTypedIndexInMemoryOnly) {
    test::DailyEventRig rig;  // the clock in event A, "redColor"
    rig.Manage();
    // Must come before the next line, where the first Panel() call injects the panel.
    container->Bind<DailyEventManager>().FromInstance(rig.manager);
    Panel().dailyEventTypeInputField = engine::Ref<engine::InputField>(Field("Type"));
    auto& controller = *rig.controller;
    int refreshes = 0;
    // Two separate signals are counted: a refresh of the running event's view, expected after an
    // accepted index, and a change of the data model, which would mean that the new kind was
    // stored.
    Subscription refreshed = controller.TestPopupDataChanged().Subscribe([&] { ++refreshes; });
    int saves = 0;
    Subscription saved =
        rig.model->OnChanged([&](DailyEventDataModel&, const DailyEventDataModel&) { ++saves; });
    test::LogCapture log;

    struct Case {
        const char* text;
        const char* type;  // the running event's kind afterwards
        bool refreshed;
        const char* error;  // null: none
    };
    // 0 and 6 are the ends of the range, 7 and -1 lie just outside. The order matters: the "0" row
    // leaves "redColor", and the three refused rows after it must keep it.
    const Case cases[] = {
        {"1", "blueColor", true, nullptr},
        {"6", "propeller", true, nullptr},
        {"0", "redColor", true, nullptr},
        {"7", "redColor", false, "7 is no event type (0 to 6)"},
        {"-1", "redColor", false, "-1 is no event type (0 to 6)"},
        {"blue", "redColor", false, "was not in a correct format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log.Clear();
        // Cleared per row, so an accepted index must refresh exactly once and a refused one not at
        // all. `saves` is never cleared and covers the whole test.
        refreshes = 0;
        Panel().dailyEventTypeInputField->SetText(c.text);
        // Without an argument the panel reads the index from the input field; the overload called
        // after the loop takes it directly.
        Panel().SetDailyEventType();
        EXPECT_EQ(controller.CurrentEventRef().eventTypeString, c.type);
        EXPECT_EQ(refreshes, c.refreshed ? 1 : 0);
        if (c.error)
            EXPECT_TRUE(log.Contains(c.error));
        else
            EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    }
    Panel().SetDailyEventType(3);
    // Only the kind changed: the steps, their gifts and the dates stay, nothing was saved.
    const daily_event::Event& event = controller.CurrentEventRef();
    EXPECT_EQ(event.eventTypeString, "purpleColor");
    // Stops the test if the count differs, because the next lines read the step at index 2.
    ASSERT_EQ(event.eventSteps.size(), 3u);
    EXPECT_EQ(event.eventSteps[2].targetAmount, 30);
    EXPECT_EQ(event.eventSteps[2].gift[ConsumableNames::VirtualCurrency]->Amount(), 3);
    EXPECT_EQ(event.StartDate(), test::DayD(0));
    // The following event keeps its own kind, so the change reached the running event alone.
    EXPECT_EQ(controller.NextEvent().eventTypeString, "blueColor");
    EXPECT_EQ(saves, 0);

    // In the schedule's gap there is no event to change.
    rig.clock->now = test::DayD(2.5);
    log.Clear();
    // Index 1 was accepted earlier, so the refusal here comes from the date and not from the
    // number.
    Panel().SetDailyEventType(1);
    EXPECT_TRUE(log.Contains("No daily event runs now"));
    EXPECT_EQ(controller.CurrentEventRef().eventTypeString, daily_event::Event::kBlankType);
}

// The offers of one run with the panel's offer action over them.
class PanelOfferTest : public test::OffersWorld {
  protected:
    PanelOfferTest() {
        // Indexing by name is enough to make an entry in `probes`; it is done in the constructor
        // so that the entries exist before Boot.
        for (const char* name : OfferKindNames::InPriority) probes[name];
    }
    // Runs Boot first, then builds the hub and the actions over the same models and holder. What
    // an action writes can therefore be read back through the fixture's own members.
    void BootWithPanelActions() {
        Boot();
        hub = std::make_shared<OfferSystemController>(nullptr, tierManager, handler, odm->Model);
        auto container = di::Container::Create();
        container->Bind<TierDataModel>().FromInstance(tier->Model);
        container->Bind<ActiveOfferHolder>().FromInstance(holder);
        container->Bind<OfferSystemController>().FromInstance(hub);
        actions = container->Instantiate<FeatureTestActions>();
    }

    std::shared_ptr<OfferSystemController> hub;
    std::shared_ptr<FeatureTestActions> actions;
};

TEST_F(PanelOfferTest, TheTierIsSetThenTheNamedKindRunsAndTheMapButtonIsRebuilt) {
    BootWithPanelActions();
    int rebuilt = 0;
    // Subscribed after the boot, so only rebuilds caused by the actions below are counted.
    Subscription button = hub->OnOfferTestPopupButtonClickedAction([&] { ++rebuilt; });
    // The run must start on another kind, or finding Growing active later would not show a switch.
    ASSERT_EQ(ActiveName(), OfferKindNames::Traditional);

    actions->SetCurrentOffer(OfferKindNames::Growing, "3");
    EXPECT_EQ(tier->Model->TierLevel(), 3);
    EXPECT_EQ(ActiveName(), OfferKindNames::Growing);
    EXPECT_EQ(rebuilt, 1);

    // A name that is no offer kind: the tier is set, then the action stops with an error.
    log.Clear();
    // The tier goes from 3 to 2 although the name fails, so it is written before the name is
    // resolved. The active offer and the rebuild count stay as they were.
    actions->SetCurrentOffer("NoSuchController", "2");
    EXPECT_EQ(tier->Model->TierLevel(), 2);
    EXPECT_TRUE(log.Contains("'NoSuchController' is not an offer kind"));
    EXPECT_EQ(ActiveName(), OfferKindNames::Growing);
    EXPECT_EQ(rebuilt, 1);

    // A tier outside 1 to 4 changes nothing at all.
    log.Clear();
    // ChooseOne is a valid kind, so the tier alone causes the refusal, and the 2 from the step
    // before remains.
    actions->SetCurrentOffer(OfferKindNames::ChooseOne, "5");
    EXPECT_EQ(tier->Model->TierLevel(), 2);
    EXPECT_EQ(ActiveName(), OfferKindNames::Growing);
    EXPECT_TRUE(log.Contains("Tier 5 is not a tier"));
    EXPECT_EQ(rebuilt, 1);
}

}  // namespace
}  // namespace pev
