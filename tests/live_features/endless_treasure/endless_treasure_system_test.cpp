/*
 * Drives the treasure's controller, map introduction, buttons and reminders over a popup stack,
 * with the clock and the level set by the tests. Boot writes the tutorials, starts the schedule
 * and builds the system, so sequence elements, buttons and reminders are made only after it; Wire
 * and WireFree add the signal bus and the recorders. A claim goes from a button press through the
 * click report and the grant to the model's progress and the shift signal. The tests read the
 * outcome from the model, the top popup and the recorders, mostly after Settle has let the popup
 * work finish.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/lifecycle/signal_application_pause.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/settings_data_model.h"
#include "live_features/endless_treasure/buttons/endless_treasure_event_handler.h"
#include "live_features/endless_treasure/buttons/free_treasure_button_listener.h"
#include "live_features/endless_treasure/controller/endless_treasure_system_controller.h"
#include "live_features/endless_treasure/endless_treasure_sequence_controllers_new.h"
#include "live_features/endless_treasure/endless_treasure_test_support.h"
#include "live_features/endless_treasure/notification/local_notification_endless_treasure.h"
#include "platform/base/time_zone.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/ui/ui_types.h"
#include "purchases/purchase_fixture.h"
#include "startup/ads/i_ads_controller.h"
#include "startup/signals/analytics_signals.h"
#include "startup/signals/event_data.h"
#include "tutorial/containers/tutorials_container_remote.h"
#include "ui/audio/recording_audio_controller.h"
#include "ui/notifications/recording_notification_center.h"
#include "ui/popup/popup_rig.h"

namespace pev {
namespace {

using test::Utc;

// These names serve twice: with "popups/" in front they are asset keys, and alone they are the
// names that the popup manager opens, closes and reports.
constexpr const char* kScreen3 = "Screen_EndlessTreasure3x";
constexpr const char* kScreen6 = "Screen_EndlessTreasure6x";
constexpr const char* kComplete = "Popup_EndlessTreasurePurchaseCompleteMultiple_Simple";

// The weekly "Three" of Tuesday 2025-03-11 over a real popup stack with stand-ins for the
// treasure's popups; "Endless" opens on the level the test writes.
class EndlessTreasureSystemTest : public test::TreasureScheduleFixture {
  protected:
    EndlessTreasureSystemTest() {
        for (const char* name : {kScreen3, kScreen6, kComplete}) {
            const std::string key = std::string("popups/") + name;
            engine::AssetLibrary::Instance().Unload(key);
            engine::AssetLibrary::Instance().LoadFromJson(
                key,
                {{"type", "Popup"}, {"fields", {{"prefab", {{"asset", "tests/popup/View_A"}}}}}});
            keys.push_back(key);
        }
        // One above the level 15 at which Boot's default tutorials list "Endless", so the treasure
        // is available unless a test lowers the level.
        core->SetCurrentLevel(16);
    }
    ~EndlessTreasureSystemTest() override {
        // The elements were built on the system, so they are disposed before it. The system may be
        // null, because it is made only in Boot.
        for (auto& element : elements) element->Dispose();
        if (system) system->Dispose();
        for (const auto& key : keys) engine::AssetLibrary::Instance().Unload(key);
    }

    // May run more than once in a test. It hands on the model that is in place at that moment, so
    // a test that wants fresh progress replaces the model before calling it.
    void Boot(
        const std::string& tutorials =
            R"({"version": 1, "tutorialsRemoteData": [{"level": 15, "tutorials": ["Endless"]}]})",
        const std::string& schedule = test::ScheduleText()) {
        // The file must be written before the initializer runs, since this is the path it is given
        // for its persistent data.
        ASSERT_TRUE(File::WriteAllText(
            data.File(TutorialsContainerRemoteInitializer::kPersistentFileName), tutorials));
        tutorialsInitializer = container->Instantiate<TutorialsContainerRemoteInitializer>(
            PathData(TutorialsContainerRemoteInitializer::kPersistentFileName,
                     TutorialsContainerRemoteInitializer::kRemoteConfigKey,
                     TutorialsContainerRemoteInitializer::kResourcesFilePath));
        (void)tutorialsInitializer->InitializeAsync();
        // Start comes before Construct because the system is handed the controller and the live
        // event that belong to this schedule.
        Start(schedule);
        system = std::make_shared<EndlessTreasureSystemController>();
        system->_coroutineRunner = engine::Ref<CoroutineRunner>(rig.runner);
        system->Construct(controller, model, clock, nullptr, rig.manager, core, liveEvent,
                          tutorialsInitializer);
        // The counter and the subscription are renewed together, so the count covers only the
        // system made by the latest Boot.
        mapButtonUpdates = 0;
        updates =
            system->UpdateEndlessTreasureMapButtonAction.Subscribe([this] { ++mapButtonUpdates; });
    }
    // An empty string stands for no open popup, which lets the tests compare the result in one
    // step.
    std::string Top() const {
        Popup* top = rig.manager->ActivePopup();
        return top ? top->name() : "";
    }
    void Open(const std::string& name) {
        rig.manager->OpenPopup(name, true);
        // Opening is not finished when OpenPopup returns. Settling here means that the next popup
        // opened goes on top of this one.
        rig.Settle();
    }
    std::shared_ptr<IAPControllerBase::Product> Product(const std::string& id) {
        auto product = std::make_shared<IAPControllerBase::Product>();
        // One id fills all three parts of the product id, so a purchase matches a step whichever
        // part is compared.
        product->SetFields(ProductID{id, id, id}, 1.99f);
        return product;
    }

    test::PopupRig rig;
    std::vector<std::string> keys;
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<TutorialsContainerRemoteInitializer> tutorialsInitializer;
    std::shared_ptr<EndlessTreasureSystemController> system;
    std::vector<std::shared_ptr<EndlessTreasureSequenceControllerBaseNew>> elements;
    int mapButtonUpdates = 0;
    Subscription updates;
};

TEST_F(EndlessTreasureSystemTest, AvailableFromTheLevelOfEndlessOrFromTheFirstWhenUnlisted) {
    struct Case {
        const char* name;
        std::string tutorials;
        int level;
        bool available;
    };
    const std::string at5 =
        R"({"version": 1, "tutorialsRemoteData": [{"level": 5, "tutorials": ["Endless"]}]})";
    // The list is valid but names another feature. With "Endless" absent there is no level to wait
    // for, so level 1 is enough.
    const std::string unlisted =
        R"({"version": 1, "tutorialsRemoteData": [{"level": 5, "tutorials": ["WinStreak"]}]})";
    for (const Case& c : {Case{"below", at5, 4, false}, Case{"at", at5, 5, true},
                          Case{"unlisted", unlisted, 1, true}}) {
        SCOPED_TRACE(c.name);
        // Each case sets its level before Boot. The boundary belongs to the available side: 4 is
        // below 5 and refused, 5 is accepted.
        core->SetCurrentLevel(c.level);
        Boot(c.tutorials);
        EXPECT_EQ(system->IsAnyEndlessTreasureAvailable(), c.available);
        EXPECT_EQ(system->CanTutorialPopupShown(), c.available);
    }
}

TEST_F(EndlessTreasureSystemTest, OnlyAPurchaseOfTheCurrentStepMovesTheProgress) {
    Boot();
    model->SetCurrentStepProgress(2);  // the purchase step "et_2"
    // "et_4" is a real step of the chain but not the current one, so buying it must neither
    // advance the progress nor jump to that step.
    system->OnPurchaseSuccess(Product("et_4"), 1.99, "USD");
    EXPECT_EQ(model->CurrentStepProgress(), 2) << "another product";
    system->OnPurchaseSuccess(Product("et_2"), 1.99, "USD");
    EXPECT_EQ(model->CurrentStepProgress(), 3);

    model->SetCurrentStepProgress(2);
    // Level 3 is below the required 15. The product now matches the step, so availability alone
    // holds the progress back.
    core->SetCurrentLevel(3);
    system->OnPurchaseSuccess(Product("et_2"), 1.99, "USD");
    EXPECT_EQ(model->CurrentStepProgress(), 2) << "unavailable";
}

TEST_F(EndlessTreasureSystemTest, ARestoreOfTheCurrentStepMovesTheProgressAndNoTreasureIsLogged) {
    Boot();
    model->SetCurrentStepProgress(2);
    // A restore goes through the data controller and not the system, yet it follows the same rule:
    // the product must be that of the current step.
    controller->OnRestoreSucceeded(ConsumableData{}, "et_4", true);
    EXPECT_EQ(model->CurrentStepProgress(), 2);
    controller->OnRestoreSucceeded(ConsumableData{}, "et_2", true);
    EXPECT_EQ(model->CurrentStepProgress(), 3);

    // One minute before the weekly change at 08:00. Starting afresh at this time leaves the
    // controller without a treasure, so the restore has no step to compare with.
    clock->now = Utc(2025, 3, 17, 7, 59);
    model = std::make_shared<EndlessTreasureDataModel>();
    Start(test::ScheduleText());
    // Cleared after Start, so that the line found below was written by the restore itself.
    log.Clear();
    controller->OnRestoreSucceeded(ConsumableData{}, "et_2", true);
    EXPECT_EQ(model->CurrentStepProgress(), 0);
    EXPECT_TRUE(log.Contains("Exception on EndlessTreasureDataController OnRestoreSuccess."));
}

TEST_F(EndlessTreasureSystemTest, TheEndOfTheActiveTimeClosesTheTreasurePopupsFromTheTop) {
    struct Case {
        const char* name;
        std::vector<std::string> open;
        std::string topAfter;
    };
    // Closing works down from the top and stops at the first popup that is not the treasure's.
    // With the screen and the purchase popup open, both go and nothing is left; with the screen
    // over Popup_A, only the screen goes.
    for (const Case& c :
         {Case{"the screen", {kScreen3}, ""},
          Case{"purchase complete over the screen", {kScreen3, kComplete}, ""},
          Case{"another popup stays", {kScreen3, "Popup_A"}, "Popup_A"},
          Case{"a treasure popup over another stops there", {"Popup_A", kScreen3}, "Popup_A"}}) {
        SCOPED_TRACE(c.name);
        // The rig is shared by the cases, so the popups left by the previous one are closed before
        // the next stack is built.
        rig.manager->CloseAllPopups();
        rig.Settle();
        // Both are set before Boot: a new model drops the progress of the last case, and the clock
        // returns to a time when "Three" runs.
        model = std::make_shared<EndlessTreasureDataModel>();
        clock->now = Utc(2025, 3, 11, 10);
        Boot();
        for (const auto& name : c.open) Open(name);
        // Some progress is needed here, or the zero expected after the change would prove nothing.
        model->SetCurrentStepProgress(3);
        // The time reaches the change first, and then the timer's callback is called by hand. The
        // same call must close the popups, switch to "Six" and report one update of the map
        // button.
        clock->now = Utc(2025, 3, 17, 8);
        system->OnEndlessTreasureWhileActiveDurationTimerFinished();
        rig.Settle();
        rig.Settle();
        EXPECT_EQ(Top(), c.topAfter);
        EXPECT_EQ(mapButtonUpdates, 1);
        EXPECT_EQ(controller->GetActiveTreasureKey(), "Six");
        EXPECT_EQ(model->CurrentStepProgress(), 0);
    }
}

TEST_F(EndlessTreasureSystemTest, ThePopupFollowsTheLayoutAndFallsBackToTheDefaultAddress) {
    Boot();
    EXPECT_EQ(system->GetCurrentEndlessPopup()->name(), kScreen3);
    clock->now = Utc(2025, 3, 17, 8);
    // Moving the clock changes nothing by itself. The controller has to choose its treasure again
    // before the popup can follow it.
    controller->InitEndlessTreasureEndlessPart();
    EXPECT_EQ(system->GetCurrentEndlessPopup()->name(), kScreen6);

    // A dated event whose map lacks the six-window key: the default event's popup.
    EndlessTreasure six;
    // A treasure of six windows is paired with a map that only has the key for three, which forces
    // the lookup to fail.
    six.EndlessTreasureDatas.push_back(test::MakeTreasure("Leaves", "FPFP", 6));
    model = std::make_shared<EndlessTreasureDataModel>();
    Boot(R"({"version": 1, "tutorialsRemoteData": []})",
         test::ScheduleText({test::DatedEvent(
             "2025-03-10 00:00:00", "2025-03-30 00:00:00", six,
             {{"keyData", {"Screen_EndlessTreasure3x"}}, {"valueData", {"Missing"}}})}));
    // The log is cleared after Boot, so the exception text must come from the lookup on the next
    // line. The failure is logged and still yields a usable popup.
    log.Clear();
    EXPECT_EQ(system->GetCurrentEndlessPopup()->name(), kScreen6);
    EXPECT_TRUE(log.Contains("GetPopupWithGiveName  ET Exception"));
}

TEST_F(EndlessTreasureSystemTest, AnalyticsListsCarryTheOneBasedStepAndTheSource) {
    Boot();
    // Progress counts from zero. The item id keeps that number, "et_4", while the step sent to
    // analytics is 4 + 1 = 5.
    model->SetCurrentStepProgress(4);
    std::vector<EventListsData> opened, clicked, extra;
    auto a = system->OnEndlessTreasurePopupOpenAction.Subscribe(
        [&](const EventListsData& d) { opened.push_back(d); });
    auto b = system->OnEndlessTreasurePopupClickAction.Subscribe(
        [&](const EventListsData& d) { clicked.push_back(d); });
    auto e = system->OnSetEventAnalyticAdditionalParametersAction.Subscribe(
        [&](const EventListsData& d) { extra.push_back(d); });
    system->IsPopupSourceMap = true;
    system->SendPopupOpenEvent();
    system->SendPopupClickEvent();
    system->SetEventAnalyticAdditionalParameters();
    // The order is part of the check, because the lists are compared entry by entry and other
    // tests read the source at index 3.
    const EventListsData::StringList strings{{"type", "inapp"},
                                             {"item_id", "et_4"},
                                             {"rewarded_name", ""},
                                             {"popup_source", "et_map"},
                                             {"FeatureType", "Three"}};
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(*opened[0].Parameters, strings);
    EXPECT_EQ(*opened[0].LongParameters, (EventListsData::LongList{{"step", 5}}));
    ASSERT_EQ(clicked.size(), 1u);
    // Opening and clicking must carry equal data, so only the opened event is spelled out.
    EXPECT_EQ(clicked[0], opened[0]);
    ASSERT_EQ(extra.size(), 1u);
    // The additional parameters are a shorter list with their own key for the step, "RewardStep"
    // in place of "step".
    EXPECT_EQ(*extra[0].Parameters,
              (EventListsData::StringList{{"popup_source", "et_map"}, {"FeatureType", "Three"}}));
    EXPECT_EQ(*extra[0].LongParameters, (EventListsData::LongList{{"RewardStep", 5}}));
    // Step 1 is the rewarded one in this chain, so the type changes from "inapp". With the map
    // flag off, the source becomes the tutorial.
    model->SetCurrentStepProgress(1);
    system->IsPopupSourceMap = false;
    EXPECT_EQ(system->GetPopupEventsStringParameters()[0].second, "rewarded");
    EXPECT_EQ(system->GetPopupEventsStringParameters()[3].second, "et_tutorial");
}

TEST_F(EndlessTreasureSystemTest, TheRewardedWaitStartsOnceAfterAWatchedStep) {
    Boot();
    // A duration of zero means no wait, so no finish time may be stored.
    system->ControlAndSetRewardedUnixTime(0);
    EXPECT_EQ(model->CurrentRewardedStepFinishUtcUnixSeconds(), 0);
    system->ControlAndSetRewardedUnixTime(60);
    // The expected finish is taken before the clock moves. The later calls must leave it alone, or
    // the wait would be extended each time.
    const std::int64_t finish = clock->UtcNowTimestamp() + 60;
    EXPECT_EQ(model->CurrentRewardedStepFinishUtcUnixSeconds(), finish);
    EXPECT_FALSE(model->CurrentRewardedStepWatched());
    system->ControlAndSetRewardedUnixTime(60);
    // The clock passes the finish without a claim. Another call must not start a second wait even
    // now.
    clock->now = clock->now.AddSeconds(120);
    system->ControlAndSetRewardedUnixTime(60);
    EXPECT_EQ(model->CurrentRewardedStepFinishUtcUnixSeconds(), finish) << "not yet claimed";
    // The remaining time is not held at zero: 60 seconds of wait less 120 elapsed gives -60.
    EXPECT_EQ(system->GetRewardedEndlessTreasureDuration(), -60);
}

// The introduction in the map sequences.
class EndlessTreasureIntroductionTest : public EndlessTreasureSystemTest {
  protected:
    // Takes the system and the model as they are now, so it must follow Boot. The element is kept
    // in the list so that the fixture's destructor disposes it.
    template <class T>
    std::shared_ptr<T> Make() {
        auto element = std::make_shared<T>(rig.manager, system, model);
        elements.push_back(element);
        return element;
    }
};

TEST_F(EndlessTreasureIntroductionTest, BelowTheLevelNothingOpens) {
    // One level short of the 15 at which "Endless" is listed.
    core->SetCurrentLevel(14);
    Boot();
    auto element = Make<EndlessTreasureSessionSequenceControllerNew>();
    EXPECT_FALSE(element->HasAction());
    // Started although it has no action: the task must still complete, or a sequence that awaits
    // it would hang.
    auto task = element->StartTaskAsync({});
    rig.Settle();
    EXPECT_EQ(task.Status(), tasks::FrameTaskStatus::Succeeded);
    EXPECT_EQ(Top(), "");
}

TEST_F(EndlessTreasureIntroductionTest, TheFirstArrivalOpensOnceAndOnlyItsCloseCompletes) {
    Boot();
    std::vector<EventListsData> opened;
    auto s = system->OnEndlessTreasurePopupOpenAction.Subscribe(
        [&](const EventListsData& d) { opened.push_back(d); });
    // Set to the map on purpose. The introduction has to overwrite it before the open event is
    // sent, which the source read from index 3 shows.
    system->IsPopupSourceMap = true;
    auto element = Make<EndlessTreasureSessionSequenceControllerNew>();
    ASSERT_TRUE(element->HasAction());
    auto task = element->StartTaskAsync({});
    rig.Settle();
    EXPECT_EQ(Top(), kScreen3);
    EXPECT_TRUE(model->IsEndlessTreasureTutorialPopupShown());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ((*opened[0].Parameters)[3].second, "et_tutorial");

    // Closing a popup that lies over the treasure raises the same kind of close event. The task
    // has to compare the popup and keep waiting.
    Open("Popup_A");
    rig.manager->ClosePopup("Popup_A");
    rig.Settle();
    EXPECT_EQ(task.Status(), tasks::FrameTaskStatus::Pending) << "another popup's close";
    rig.manager->ClosePopup(kScreen3);
    rig.Settle();
    EXPECT_EQ(task.Status(), tasks::FrameTaskStatus::Succeeded);

    // A different element over the same model. It has nothing to do because the shown flag lives
    // in the model and not in the element.
    auto later = Make<EndlessTreasureMapSequenceControllerNew>();
    EXPECT_FALSE(later->HasAction());
    auto again = later->StartTaskAsync({});
    rig.Settle();
    EXPECT_EQ(again.Status(), tasks::FrameTaskStatus::Succeeded);
    EXPECT_EQ(Top(), "") << "opened once";
}

TEST_F(EndlessTreasureIntroductionTest, APopupThatCannotOpenCompletesAtOnce) {
    Boot();
    engine::AssetLibrary::Instance().Unload(std::string("popups/") + kScreen3);
    // The key still exists but holds an asset that is no popup, so opening fails. The fixture
    // already lists this key and unloads it at the end.
    engine::AssetLibrary::Instance().LoadFromJson(std::string("popups/") + kScreen3,
                                                  {{"type", "TextAsset"}, {"fields", {}}});
    auto element = Make<EndlessTreasureSessionSequenceControllerNew>();
    log.Clear();
    // No popup means that no close will ever come, so the task must end by itself. The shown flag
    // stays false because it records a real opening.
    auto task = element->StartTaskAsync({});
    rig.Settle();
    EXPECT_EQ(task.Status(), tasks::FrameTaskStatus::Succeeded);
    EXPECT_TRUE(log.Contains("could not be opened"));
    EXPECT_FALSE(model->IsEndlessTreasureTutorialPopupShown()) << "it may open another time";
}

// The map button and the purchase-complete popup's button, and the handler between the
// treasure's events and analytics.
class EndlessTreasureButtonsTest : public EndlessTreasureSystemTest {
  protected:
    // Boot has to come first, since the handler is given the system. The signals are declared
    // before anything subscribes to them or fires them.
    void Wire() {
        Boot();
        bus->DeclareSignal<IAnalyticPopupEvents::PopupOpen>();
        bus->DeclareSignal<IAnalyticPopupEvents::PopupClick>();
        opens = bus->Subscribe<IAnalyticPopupEvents::PopupOpen>(
            [this](const IAnalyticPopupEvents::PopupOpen& e) {
                opened.push_back(e.EventListsData);
            });
        // The token sits in the shared recorder, so a test can change it later and the handler
        // will see the new value at the next send.
        attribution->tokens.Rewarded_Show_EndlessTreasure = "ettok1";
        handler.Construct(
            di::WithId<"AttributionAnalyticsEvent", di::Optional<IAttributionAnalyticsEvent>>(
                di::Optional<IAttributionAnalyticsEvent>(attribution)),
            system, bus, engine::Ref<CoroutineRunner>(rig.runner));
    }
    // This runs before the base destructor, so the handler lets go of the system before the system
    // is disposed.
    ~EndlessTreasureButtonsTest() override { handler.Dispose(); }
    // The engine button goes on the object first, because the listener works with the button
    // beside it. The callback passes in the dependencies while the listener is being added.
    template <class T, class F>
    T* Button(F construct) {
        auto* object = engine::GameObject::CreateUI("Button");
        object->AddComponent<engine::Button>();
        return object->AddComponent<T>([&](T& listener) { construct(listener); });
    }

    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    std::shared_ptr<test::RecordingAttribution> attribution =
        std::make_shared<test::RecordingAttribution>();
    EndlessTreasureEventHandler handler;
    std::vector<EventListsData> opened;
    Subscription opens;
};

TEST_F(EndlessTreasureButtonsTest, TheMapButtonOpensTheTreasureReportedFromTheMap) {
    Wire();
    auto* button = Button<EndlessTreasureMapButtonListener>(
        [&](EndlessTreasureMapButtonListener& l) { l.Construct(rig.manager, system); });
    button->Button()->Press();
    rig.Settle();
    EXPECT_EQ(Top(), kScreen3);
    // The press has to set the source before the popup opens. The flag starts out otherwise, and
    // the event recorded below must already say "et_map".
    EXPECT_TRUE(system->IsPopupSourceMap);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ((*opened[0].Parameters)[3],
              (std::pair<std::string, std::string>{"popup_source", "et_map"}));
}

TEST_F(EndlessTreasureButtonsTest, ThePurchaseCompleteButtonShiftsOnlyAfterItsPopupClosed) {
    Wire();
    Open(kScreen3);
    // Opened over the treasure screen, so that the close uncovers that screen and the shift has
    // something to act on.
    Open(kComplete);
    int shifts = 0;
    auto shifted = system->AfterEndlessTreasureStepClaimedAction.Subscribe([&] { ++shifts; });
    bool closedFirst = false;
    auto closing = rig.manager->PopupClosed().Subscribe([&](Popup* popup) {
        // Takes a snapshot at the moment of the close: true only if no shift had happened by then.
        // It starts as false, so a popup that never closes fails the test too.
        if (popup && popup->name() == kComplete) closedFirst = shifts == 0;
    });
    auto* button = Button<PurchaseEndlessTreasureCompleteSimpleButtonListener>(
        [&](PurchaseEndlessTreasureCompleteSimpleButtonListener& l) { l.Construct(system); });
    button->Button()->Press();
    // The press only begins the close. The shift waits for the popup to be gone, which takes the
    // frames that Settle runs.
    EXPECT_EQ(shifts, 0) << "not before the close";
    rig.Settle();
    EXPECT_EQ(shifts, 1);
    EXPECT_TRUE(closedFirst);
    EXPECT_EQ(Top(), kScreen3);
}

TEST_F(EndlessTreasureButtonsTest, AWatchedAdSendsItsTokenOnceAndAnEmptyOneIsLogged) {
    Wire();
    system->OnEndlessTreasureRewardedWatched();
    EXPECT_EQ(attribution->Tokens(), (std::vector<std::string>{"ettok1"}));
    attribution->tokens.Rewarded_Show_EndlessTreasure = "";
    // Cleared so that the search below finds only the complaint about the empty token. The empty
    // token is logged and counted as sent, which makes two.
    log.Clear();
    system->OnEndlessTreasureRewardedWatched();
    EXPECT_EQ(attribution->Tokens().size(), 2u) << "sent all the same";
    EXPECT_TRUE(log.Contains(" token is equals ''"));
}

// The free step's button over the model of the player's consumables.
class FreeTreasureButtonTest : public EndlessTreasureButtonsTest {
  protected:
    FreeTreasureButtonListener* MakeFree(std::int32_t position, bool current) {
        auto* button = Button<FreeTreasureButtonListener>([&](FreeTreasureButtonListener& l) {
            // All buttons of a test share one lock object, so hiding it affects each of them.
            l.lockObjectAnimationParent = engine::Ref<engine::GameObject>(lockParent);
            l.Construct(player, bus, model, flyText, controller, system, audio);
        });
        // The step's data goes in before the click listener, which then ties the button to the
        // position and to whether it is the current one.
        button->SetEndlessTreasureStepDataModel(controller->GetStepViaStepsOrder(position));
        button->SetOnClickListener(current, position);
        return button;
    }
    std::int64_t Coins() const {
        // The player starts without any coins entry, so a missing item counts as zero and not as
        // an error.
        auto item = player->ConsumableData().Item("VirtualCurrency");
        return item ? item->Amount() : 0;
    }
    void WireFree() {
        Wire();
        bus->DeclareSignal<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>();
        earnedSub = bus->Subscribe<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(
            [this](const IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency& e) {
                earned.push_back(e.EventListsData);
            });
        clicks = system->OnEndlessTreasurePopupClickAction.Subscribe(
            [this](const EventListsData& d) { clicked.push_back(d); });
        // Counts how often the chain was told to move on, which must happen once for a claim and
        // not at all for a refusal.
        shifted = system->AfterEndlessTreasureStepClaimedAction.Subscribe([this] { ++shifts; });
    }

    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::shared_ptr<test::RecordingAudioController> audio =
        std::make_shared<test::RecordingAudioController>();
    // Built on an empty reference, so a request for a text leaves a log line that the tests can
    // look for.
    std::shared_ptr<FlyTextProvider> flyText =
        std::make_shared<FlyTextProvider>(engine::Ref<engine::GameObject>());
    engine::GameObject* lockParent = engine::GameObject::Create("Lock");
    std::vector<EventListsData> earned, clicked;
    int shifts = 0;
    Subscription earnedSub, clicks, shifted;
};

TEST_F(FreeTreasureButtonTest, AClaimAtFourReportsStepFiveGrantsOnceAndMovesOn) {
    WireFree();
    model->SetCurrentStepProgress(3);  // "FRPF...": step 3 is free and pays 40 coins
    auto* free = MakeFree(3, true);
    free->Button()->Press();
    // The second press comes with no frame between, so the first must already have closed the
    // claim by the time it returns. A second grant would make 80 coins.
    free->Button()->Press();
    EXPECT_EQ(Coins(), 40) << "a double tap grants once";
    EXPECT_EQ(model->CurrentStepProgress(), 4);
    EXPECT_EQ(shifts, 1);
    ASSERT_EQ(clicked.size(), 1u);
    // The click was built while the progress was still 3, so it reports 3 + 1 = 4. Sent after the
    // move, it would say 5.
    EXPECT_EQ(*clicked[0].LongParameters, (EventListsData::LongList{{"step", 4}}));
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ(*earned[0].Parameters,
              (EventListsData::StringList{{"RewardType", "Free"}, {"FeatureType", "Three"}}));
    EXPECT_EQ(*earned[0].LongParameters, (EventListsData::LongList{{"RewardStep", 4}}));
    EXPECT_FALSE(free->AvailableToClaim());
    EXPECT_FALSE(free->Button()->interactable());
}

TEST_F(FreeTreasureButtonTest, ARefusedGrantSendsTheClickOnlyAndLeavesTheStepClaimable) {
    WireFree();
    // A negative balance anywhere makes every transaction refuse its change.
    player->ConsumableData().ConsumableItems.push_back(
        std::make_shared<ConsumableItem>("GPBooster1", -1));
    auto* free = MakeFree(0, true);
    free->Button()->Press();
    EXPECT_EQ(Coins(), 0);
    // This fixes the order of a claim. The click goes out first, then the grant is tried, and only
    // a successful grant leads to the earned event, the new progress and the shift.
    EXPECT_EQ(clicked.size(), 1u) << "the click was reported before the grant";
    EXPECT_TRUE(earned.empty());
    EXPECT_EQ(model->CurrentStepProgress(), 0);
    EXPECT_EQ(shifts, 0);
    // The button must stay open after a refusal, so that the player can try the same step again.
    EXPECT_TRUE(free->AvailableToClaim());
}

TEST_F(FreeTreasureButtonTest, ALaterStepOrAStaleOneRefusesWithTextAndAShakeOnlyWhileTheLockShows) {
    WireFree();
    // Position 3 while the progress is 0. The press is answered with a text and a wobble of the
    // lock, and nothing is granted.
    auto* later = MakeFree(3, false);
    later->Button()->Press();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(model->CurrentStepProgress(), 0);
    // The fly text was asked for (this rig's provider has no instantiator, so it says so).
    EXPECT_TRUE(log.ContainsExact(FlyTextProvider::kNoTemplate));
    EXPECT_EQ(audio->played, (std::vector<std::string>{"EndlessTreasureSounds/PadlockWobble"}));
    lockParent->SetActive(false);
    // Cleared because the first press already logged the same line, which would satisfy the check
    // below without the second press doing anything.
    log.Clear();
    later->Button()->Press();
    EXPECT_EQ(audio->played.size(), 1u) << "a hidden lock does not wobble";
    EXPECT_TRUE(log.ContainsExact(FlyTextProvider::kNoTemplate)) << "the text still shows";

    // A button told "current" for a position the chain has left does not claim.
    auto* stale = MakeFree(3, true);
    stale->Button()->Press();
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(clicked.empty());
}

// An ad service whose rewarded answer comes when the test gives it, as a watched video does.
class TreasureAds : public IAdsController {
  public:
    void ShowInterstitialAds(std::function<void()>, std::function<void()> onFailed,
                             const std::string&, const std::string&) override {
        // Interstitials are not part of these tests, so a request fails at once and the caller is
        // not left waiting.
        if (onFailed) onFailed();
    }
    bool IsRewardedAdReady(const std::string&) override { return ready; }
    void ShowRewardedAds(std::function<void()> onClaimReward, std::function<void()> onClaimFail,
                         const std::string&, const std::string& tag) override {
        // The tag is recorded once for each request, which makes the size of the list the number
        // of ads shown. The two callbacks are kept until a test calls one, and a new request
        // replaces them.
        tags.push_back(tag);
        reward = std::move(onClaimReward);
        fail = std::move(onClaimFail);
    }
    bool ready = true;
    std::vector<std::string> tags;
    std::function<void()> reward;
    std::function<void()> fail;
};

class RewardedTreasureButtonTest : public FreeTreasureButtonTest {
  protected:
    RewardedTreasureButtonListener* MakeRewarded(std::int32_t position, bool current) {
        // The ad service is bound before the rewarded controller is created through the container,
        // since that is where the controller gets it from.
        container->Bind<IAdsController>().FromInstance(ads);
        auto* object = engine::GameObject::CreateUI("Watch");
        auto* claim = object->AddComponent<engine::Button>();
        auto* controller_ = container->InstantiateComponent<RewardedButtonController>(*object);
        auto* listener = object->AddComponent<RewardedTreasureButtonListener>(
            [&](RewardedTreasureButtonListener& l) {
                // The references are filled in before Construct, as they would be on a finished
                // prefab.
                l.rewardedButtonController = engine::Ref<RewardedButtonController>(controller_);
                l.claimButton = engine::Ref<engine::Button>(claim);
                l.Construct(player, bus, model, flyText, controller, system, audio);
            });
        listener->SetEndlessTreasureStepDataModel(controller->GetStepViaStepsOrder(position));
        listener->SetOnClickListener(current, position);
        return listener;
    }
    std::shared_ptr<TreasureAds> ads = std::make_shared<TreasureAds>();
};

TEST_F(RewardedTreasureButtonTest, AWatchedAdClaimsOnceWatchedFlagFirstAndTokenOnce) {
    WireFree();
    model->SetCurrentStepProgress(1);  // the rewarded step, 20 coins
    // Starts as false so that the switch to true is a real change and is seen by the observer
    // below.
    model->SetCurrentRewardedStepWatched(false);
    std::vector<std::string> order;
    auto watched =
        model->OnChanged([&](EndlessTreasureDataModel& m, const EndlessTreasureDataModel& old) {
            if (m.CurrentRewardedStepWatched() != old.CurrentRewardedStepWatched())
                order.push_back("watched");
            if (m.CurrentStepProgress() != old.CurrentStepProgress()) order.push_back("progress");
        });
    auto* watch = MakeRewarded(1, true);
    watch->claimButton->Press();
    ASSERT_EQ(ads->tags, (std::vector<std::string>{"EndlessTreasureRewarded"}));
    // The press alone pays nothing; the reward waits for the ad's callback.
    EXPECT_EQ(Coins(), 0) << "nothing before the answer";
    // A copy is called twice, so the second success reaches the listener even if the stored
    // callback is replaced. The 20 coins, the token and the earned event must each count once.
    auto answer = ads->reward;
    answer();
    answer();  // a second success of the same ad
    EXPECT_EQ(Coins(), 20);
    EXPECT_EQ(model->CurrentStepProgress(), 2);
    EXPECT_EQ(order, (std::vector<std::string>{"watched", "progress"}));
    EXPECT_EQ(attribution->Tokens(), (std::vector<std::string>{"ettok1"}));
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ((*earned[0].Parameters)[0].second, "Rewarded");
    EXPECT_FALSE(watch->claimButton->interactable());
}

TEST_F(RewardedTreasureButtonTest, AFailedOrMissingAdChangesNothingAndKeepsTheClaim) {
    WireFree();
    model->SetCurrentStepProgress(1);
    auto* watch = MakeRewarded(1, true);
    watch->claimButton->Press();
    // The ad was shown but not completed. The listener has to release the claim again, or the next
    // press could not ask for another ad.
    ads->fail();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(model->CurrentStepProgress(), 1);
    ads->ready = false;
    // With no ad ready, the request must not reach the service, so the tags still hold only the
    // first press.
    watch->claimButton->Press();
    EXPECT_EQ(ads->tags.size(), 1u) << "no ad shown";
    EXPECT_TRUE(watch->AvailableToClaim());
    EXPECT_TRUE(attribution->Tokens().empty());
}

// Reminders of the next weekly treasure, from a Monday 08:00 UTC finish.
class EndlessTreasureReminderTest : public EndlessTreasureSystemTest {
  protected:
    // Each call builds a new system and reminder over the current model. The content is filled in
    // before Construct, so the reminder finds its id and texts ready.
    void Make() {
        Boot();
        settings->SetNotification(true);
        content.NotificationID = 4700;
        content.NotificationBases = {
            {"Notification_EndlessTreasure_Title_1", "Notification_EndlessTreasure_Message_1"}};
        bus->DeclareSignal<SignalApplicationPause>();
        notification = std::make_unique<LocalNotificationEndlessTreasure>(
            engine::Ref<LocalNotificationContentBaseSo>(&content));
        notification->Construct(center, bus, core, model, settings, clock, controller,
                                tutorialsInitializer);
    }
    ~EndlessTreasureReminderTest() override {
        // Null if the test never reached Make. Disposed here, ahead of the base destructor that
        // disposes the system.
        if (notification) notification->Dispose();
    }
    // The delay asked for, from the clock's now.
    std::string At(const DateTime& target, int id) const {
        return std::to_string(id) + "@" +
               std::to_string(test::UnixOf(target) - clock->UtcNowTimestamp());
    }

    std::shared_ptr<SettingsDataModel> settings = std::make_shared<SettingsDataModel>();
    std::shared_ptr<test::RecordingNotificationCenter> center =
        std::make_shared<test::RecordingNotificationCenter>();
    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    LocalNotificationContentBaseSo content;
    std::unique_ptr<LocalNotificationEndlessTreasure> notification;
};

TEST_F(EndlessTreasureReminderTest, SixHoursAfterTheFinishAndAWeekLaterByTimeZone) {
    struct Case {
        const char* name;
        int offsetHours;
        DateTime first;
    };
    // The finish at 08:00 UTC plus six hours is 14:00 UTC. At UTC+3 that is already 17:00 local
    // time and stays. At UTC it would be 14:00 local, so the reminder moves on to 17:00. Both
    // cases end at the same local hour.
    for (const Case& c :
         {Case{"UTC+3", 3, Utc(2025, 3, 17, 14)}, Case{"UTC", 0, Utc(2025, 3, 17, 17)}}) {
        SCOPED_TRACE(c.name);
        // The override lasts for one pass of the loop, so the next case starts from the normal
        // zone.
        TimeZoneOverrideScope zone(TimeSpan::FromHours(c.offsetHours));
        center->scheduled.clear();
        center->cancels.clear();
        model = std::make_shared<EndlessTreasureDataModel>();
        Make();
        bus->Fire(SignalApplicationPause{true});
        // One pause asks for two reminders seven days apart. The second takes the next id, 4700 +
        // 1.
        EXPECT_EQ(center->scheduled,
                  (std::vector<std::string>{At(c.first, 4700), At(c.first.AddDays(7), 4701)}));
        // Coming back to the app withdraws both, so none appears while the player is in the game.
        bus->Fire(SignalApplicationPause{false});
        EXPECT_EQ(center->cancels, (std::vector<int>{4700, 4701}));
        // The bus is shared by the cases. A reminder left subscribed would answer the next pause
        // as well and double the list.
        notification->Dispose();
    }
}

// Four reasons are tried in turn. The switch and the level are restored before the next one, so
// each pause has a single cause for staying silent, and the one check at the end covers them all.
TEST_F(EndlessTreasureReminderTest, NoneWhenSwitchedOffBelowTheLevelOrWithoutAWeeklyFinish) {
    Make();
    settings->SetNotification(false);
    bus->Fire(SignalApplicationPause{true});
    settings->SetNotification(true);
    core->SetCurrentLevel(14);
    bus->Fire(SignalApplicationPause{true});
    core->SetCurrentLevel(16);
    model->SetCurrentDefaultFinishUtcUnixSeconds(0);
    bus->Fire(SignalApplicationPause{true});
    // 40000 seconds is a little over eleven hours, so six hours after this finish is past as well.
    // The reminder a week later must not be scheduled by itself either.
    model->SetCurrentDefaultFinishUtcUnixSeconds(clock->UtcNowTimestamp() - 40000);
    bus->Fire(SignalApplicationPause{true});
    EXPECT_TRUE(center->scheduled.empty());
}

}  // namespace
}  // namespace pev
