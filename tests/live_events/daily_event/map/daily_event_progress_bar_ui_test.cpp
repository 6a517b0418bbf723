/*
 * Plays the map's progress bar through whole reward cycles, from the gain shown to the end of the
 * sequence element. Build wires the bar, its fly-in, the element and a rig with two steps;
 * Progress then sets what the bar shows against what the player really has, and Show and
 * StartElement set things going. Frames run until the bar fills, pays the gift and hands it to the
 * reward flight, which lands only when the test calls Land. The element must stay pending until
 * that landing or, after the last step, until the finished popup closes. Two static helpers for
 * text and pace are tested without the fixture.
 */
#include "live_events/daily_event/map/daily_event_progress_bar_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/player_data/consumable_names.h"
#include "live_events/daily_event/daily_event_test_support.h"
#include "live_events/daily_event/map/daily_event_progress_bar_controller.h"
#include "live_events/register_types.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "startup/signals/analytics_signals.h"
#include "ui/popup/popup_rig.h"

namespace pev {
namespace {

using Earned = IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency;

// The reward flight: notes what it is given and lands when the test says so.
class ScriptedFlight : public MultipleInOutController {
  public:
    // Keeps its own copies of the gift and of the callback, as both arrive by reference, and does
    // not call back. This lets a test look at the state while the gifts are still in the air.
    void StartInoutSequence(const ConsumableData& data, engine::Vector3, EndAction& onEnded,
                            std::shared_ptr<InOutControllerReferences>, const std::string& source,
                            int layerOrder) override {
        flown.push_back(data.Copy());
        sources.push_back(source);
        layers.push_back(layerOrder);
        landing = onEnded;
    }
    void Land() {
        // The callback is taken out before it runs, so a second Land does nothing, and a callback
        // that starts another flight can store its own landing without having it wiped.
        auto land = std::exchange(landing, nullptr);
        if (land) land();
    }
    std::vector<ConsumableData> flown;
    std::vector<std::string> sources;
    std::vector<int> layers;
    EndAction landing;
};

std::int64_t Coins(const ConsumableData& data) {
    // A missing item counts as 0, so a result of 0 does not tell an empty wallet from an entry of
    // zero.
    auto item = data.Item(ConsumableNames::VirtualCurrency);
    return item ? item->Amount() : 0;
}

// The map's bar over "redColor" with steps of 10 and 20 (paying 1 and 2 coins, or what a
// case sets), the element it answers, its fly-in (no object template: the items land after
// the waits) and the three daily-event popups as stand-ins. Frames of 0.125 s.
class DailyEventBarTest : public ::testing::Test {
  protected:
    DailyEventBarTest() {
        RegisterLiveEventsTypes();
        for (const std::string name :
             {"Popup_DailyEvent_Target", "Popup_DailyEvent_Finished", "Popup_DailyEvent_Steps"})
            AddPopup(name);
        // Lets the signal be fired even when nobody listens; the subscription below records each
        // one for the tests.
        bus->DeclareSignal<Earned>().OptionalSubscriber();
        earned = bus->Subscribe<Earned>([this](const Earned& e) { signals.push_back(e); });
    }
    ~DailyEventBarTest() override {
        // Finishing the element first leaves no task waiting on the bar. The popups settle before
        // their assets are unloaded, since they are built from them. Element and bar are null
        // unless Build has run.
        if (element) element->FinishTask();
        if (barObject) engine::Object::Destroy(barObject);
        popups.Settle();
        for (const auto& key : keys) engine::AssetLibrary::Instance().Unload(key);
    }

    void AddPopup(const std::string& name) { test::AddStandInPopup(name, keys); }

    // Takes one gift amount for each of the two steps; gifts[i] is not range checked, so a shorter
    // list is not allowed.
    void Build(std::vector<int> gifts = {1, 2}) {
        std::vector<daily_event::EventStep> steps = test::Steps({10, 20});
        for (std::size_t i = 0; i < steps.size(); ++i)
            steps[i].gift =
                ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, gifts[i], -1)};
        std::vector<daily_event::Event> events;
        events.emplace_back("redColor", std::move(steps), test::StartText(0), 1);
        rig.emplace(DailyEventEventData(1, 5, std::move(events)));
        rig->Manage();
        element =
            std::make_shared<DailyEventSequenceStarterNew>(rig->manager, rig->core, popups.manager);
        barObject = engine::GameObject::Create("DailyEventBar");
        // The bar stays inactive while it is wired, so that a test can set the progress before the
        // bar first appears.
        barObject->SetActive(false);
        auto* flyInObject = engine::GameObject::Create("FlyIn", barObject->transform());
        flyIn = flyInObject->AddComponent<DailyEventMapInOutController>();
        parameters.mapInOutWaitDuration = 0.25f;
        parameters.mapInOutDuration = 0.5f;
        flyIn->dailyEventInOutParameters = engine::Ref<DailyEventInOutParameters>(&parameters);
        flyIn->Construct(rig->manager, nullptr);
        bar = barObject->AddComponent<DailyEventProgressBarUI>();
        auto* sliderObject = engine::GameObject::Create("Slider", barObject->transform());
        bar->progressBar =
            engine::Ref<engine::Slider>(sliderObject->AddComponent<engine::Slider>());
        auto* textObject = engine::GameObject::Create("Text", barObject->transform());
        bar->progressText = engine::Ref<engine::Text>(textObject->AddComponent<engine::Text>());
        auto* timeObject = engine::GameObject::Create("Time", barObject->transform());
        bar->remainingTimeText =
            engine::Ref<engine::Text>(timeObject->AddComponent<engine::Text>());
        auto* rewardObject = engine::GameObject::Create("Reward", barObject->transform());
        bar->rewardImage = engine::Ref<engine::Image>(rewardObject->AddComponent<engine::Image>());
        bar->dailyEventMapInOutController = engine::Ref<DailyEventMapInOutController>(flyIn);
        // Refers to the fixture's own flight, which Build leaves out of the object tree so that
        // the test can drive it.
        bar->_multipleInOutController = engine::Ref<MultipleInOutController>(&flight);
        bar->Construct(player, popups.manager, rig->manager, {}, element, bus);
    }
    // The order matters: ResetTempData fixes the first pair as what the bar shows, and the second
    // pair then changes only the live data. Progress(0, 7, 0, 12) shows 7 while the player already
    // has 12.
    void Progress(int shownStep, int shown, int step, int live) {
        auto& d = rig->controller->MutablePlayerData();
        d.currentStep = shownStep;
        d.currentProgress = shown;
        d.hasPopupViewed = true;
        rig->controller->ResetTempData();
        d.currentStep = step;
        d.currentProgress = live;
    }
    void Show() {
        barObject->SetActive(true);
        popups.RunFrames(1);
    }
    void StartElement() { task.emplace(element->StartTaskAsync({})); }
    // Needs StartElement first, because task is empty until then.
    bool ElementEnded() const { return task->Status() != tasks::FrameTaskStatus::Pending; }
    std::string Text() const { return bar->progressText->text(); }
    float Slider() const { return bar->progressBar->value(); }
    // Runs frames until `done` holds, at most `seconds` of game time.
    template <class F>
    bool RunUntil(F done, double seconds = 10.0) {
        // With frames of 0.125 s the default 10 s allows 80 frames. The condition is tested before
        // each frame, so one that already holds costs no time, and once more after the last.
        for (int i = 0; i < static_cast<int>(seconds / test::PopupRig::kFrame); ++i) {
            if (done()) return true;
            popups.RunFrames(1);
        }
        return done();
    }
    // Asks the popup stack, so a popup counts as open only while it is on it.
    bool IsOpen(const char* name) {
        return popups.manager->IsPopupInStack(popups.manager->GetPopupWithGiveName(name));
    }

    test::PopupRig popups;
    std::optional<test::DailyEventRig> rig;
    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::shared_ptr<DailyEventSequenceStarterNew> element;
    DailyEventInOutParameters parameters;
    ScriptedFlight flight;
    engine::GameObject* barObject = nullptr;
    DailyEventMapInOutController* flyIn = nullptr;
    DailyEventProgressBarUI* bar = nullptr;
    Subscription earned;
    std::vector<Earned> signals;
    std::vector<std::string> keys;
    std::optional<tasks::FrameTask<>> task;
};

TEST_F(DailyEventBarTest, AGainOverAStepFillsPulsesPaysOnceAndEndsTheElementWithTheFlight) {
    Build();
    // Shown: step 0 with 7; won 5 more, so the live step 0 holds 12 until the items land.
    Progress(0, 7, 0, 12);
    Show();
    // The bar starts from the shown 7 and not from the live 12.
    EXPECT_EQ(Text(), "7/10");
    EXPECT_FLOAT_EQ(Slider(), 0.7f);
    StartElement();
    ASSERT_FALSE(ElementEnded());

    // The fill stops at the target: 12 is never written against 10, as the surplus belongs to the
    // next step.
    ASSERT_TRUE(RunUntil([&] { return Text() == "10/10"; }));
    EXPECT_EQ(rig->controller->PlayerData().currentStep, 1) << "the items landed: a step up";
    // "2 / 20" with the slider at 0, and the next cycle takes over in the same frame.
    ASSERT_TRUE(RunUntil([&] { return Text().find("20") != std::string::npos; }));
    EXPECT_LT(Slider(), 0.1f) << "the new step starts empty";
    // The gift flies only after the second fill has run, so text and slider are at their final
    // values here.
    ASSERT_TRUE(RunUntil([&] { return !flight.flown.empty(); }));
    EXPECT_EQ(Text(), "2/20");
    // 12 won less the 10 needed leaves 2, and 2 of 20 puts the slider at 0.1.
    EXPECT_NEAR(Slider(), 0.1f, 1e-4f);
    ASSERT_EQ(flight.flown.size(), 1u);
    EXPECT_EQ(Coins(flight.flown[0]), 1) << "the first step's gift";
    EXPECT_EQ(flight.sources[0], "");
    EXPECT_EQ(flight.layers[0], -1);
    EXPECT_EQ(Coins(player->ConsumableData()), 1) << "in the model before the flight";
    ASSERT_EQ(signals.size(), 1u);
    EXPECT_EQ(signals[0].Source, "dailyEvent");
    EXPECT_EQ(
        *signals[0].EventListsData.Parameters,
        (EventListsData::StringList{{"DailyEventName", "redColor"}, {"item_name", "daily_event"}}));
    // The step is reported counting from one: step 0, just completed, is sent as 1.
    EXPECT_EQ(*signals[0].EventListsData.LongParameters,
              (EventListsData::LongList{{"RewardStep", 1}}));
    // Back to 0 because the completed step has been paid.
    EXPECT_EQ(bar->PassedSteps(), 0);

    // 16 frames are 2 s, long enough to show that no timer ends the element in place of the
    // landing.
    popups.RunFrames(16);
    EXPECT_FALSE(ElementEnded()) << "waits for the gifts to land";
    flight.Land();
    popups.RunFrames(2);
    EXPECT_TRUE(ElementEnded());
    EXPECT_EQ(Coins(player->ConsumableData()), 1) << "paid once";
    EXPECT_EQ(rig->model->EventProgress(), 2) << "saved";
}

TEST_F(DailyEventBarTest, TheLastStepPaysThenOpensTheFinishedPopupWhoseCloseEndsTheElement) {
    Build();
    // The last step reaches its target of 20 exactly, so there is neither a surplus nor a next
    // step.
    Progress(1, 15, 1, 20);
    auto* barController = engine::GameObject::Create("BarController");
    auto* visibility = barController->AddComponent<DailyEventProgressBarController>();
    visibility->dailyEventBar = engine::Ref<engine::GameObject>(barObject);
    // Takes the place of Show: the event is open with one step to go, so Construct itself
    // activates the bar.
    visibility->Construct(rig->manager);
    popups.RunFrames(1);
    ASSERT_TRUE(barObject->activeSelf());
    StartElement();
    ASSERT_TRUE(RunUntil([&] { return !flight.flown.empty(); }));
    EXPECT_EQ(Coins(flight.flown[0]), 2);
    EXPECT_EQ(Coins(player->ConsumableData()), 2);
    // The bar is now inactive with the gifts still flying, so the rest of the sequence must not
    // depend on its object being active.
    EXPECT_FALSE(barObject->activeSelf()) << "the event's end hides the bar";
    EXPECT_FALSE(barController->activeSelf());
    EXPECT_FALSE(IsOpen("Popup_DailyEvent_Finished")) << "not before the gifts landed";
    flight.Land();
    popups.Settle();
    EXPECT_TRUE(IsOpen("Popup_DailyEvent_Finished"));
    EXPECT_FALSE(ElementEnded());
    popups.manager->ClosePopup("Popup_DailyEvent_Finished");
    popups.Settle();
    EXPECT_TRUE(ElementEnded());
}

TEST_F(DailyEventBarTest, ARefusedGiftIsLoggedAndStillEndsTheElement) {
    // The first gift is -5 coins, which is refused. The second is never reached, because a total
    // of 12 completes one step only.
    Build({-5, 2});
    Progress(0, 7, 0, 12);
    Show();
    StartElement();
    // No Land is called here: with no flight started, the element has to end by itself.
    ASSERT_TRUE(RunUntil([&] { return ElementEnded(); }));
    EXPECT_TRUE(popups.log.Contains(DailyEventProgressBarUI::kGiveRewardsFailed));
    EXPECT_TRUE(flight.flown.empty()) << "nothing flies";
    EXPECT_EQ(Coins(player->ConsumableData()), 0);
    EXPECT_EQ(bar->PassedSteps(), 1) << "the unpaid step is kept";
}

TEST_F(DailyEventBarTest, AKillDuringTheFlyInRefillsTheBarWithoutGifts) {
    Build();
    // A gain of 3 that stays below the target of 10, so no gift is due with or without the kill.
    Progress(0, 4, 0, 7);
    Show();
    StartElement();
    // Two frames, 0.25 s, start the fly-in but do not let it land.
    popups.RunFrames(2);
    element->KillElement();
    ASSERT_TRUE(RunUntil([&] { return ElementEnded(); }));
    // The spaced form is the one written while the bar fills, so it shows that the refill ran up
    // to the live 7 even though the items never landed.
    EXPECT_EQ(Text(), "7 / 10");
    EXPECT_TRUE(flight.flown.empty());
    EXPECT_EQ(rig->controller->PlayerData().currentStep, 0);
    EXPECT_EQ(Coins(player->ConsumableData()), 0);
}

TEST_F(DailyEventBarTest, TheButtonOpensTheTargetPopupUntilTheFirstStepIsDone) {
    Build();
    auto* buttonObject = engine::GameObject::Create("BarButton");
    buttonObject->AddComponent<engine::Button>();
    auto* button = buttonObject->AddComponent<DailyEventProgressBarButtonListener>();
    button->Construct(popups.manager, rig->manager);
    struct Case {
        int step;
        const char* popup;
    };
    for (const Case& c : {Case{0, "Popup_DailyEvent_Target"}, Case{1, "Popup_DailyEvent_Steps"}}) {
        SCOPED_TRACE(c.popup);
        // The listener was constructed before this change, so it has to read the step at the
        // moment of the click.
        rig->controller->MutablePlayerData().currentStep = c.step;
        button->Button()->onClick.Invoke();
        popups.Settle();
        EXPECT_TRUE(IsOpen(c.popup));
        // Closed before the next case, so each popup is looked for on a stack without the other.
        popups.manager->ClosePopup(c.popup);
        popups.Settle();
    }
}

TEST(DailyEventBarTextTest, TheTimeLeftAndTheCountingPace) {
    // Wraps each key in angle brackets, so the expected texts show which unit was looked up
    // without real translations.
    auto loc = [](const std::string& key) { return "<" + key + ">"; };
    struct Case {
        TimeSpan left;
        const char* text;
    };
    // The largest units in use decide the form. One day and 35 minutes has no full hour beyond the
    // day and reads as 24 hours 35 minutes, while one day and 2 hours reads as days and hours.
    // Under an hour it is minutes and seconds, the seconds without a unit. The second number is
    // padded to two digits.
    for (const Case& c :
         {Case{TimeSpan(1, 0, 35, 0), "24<h> 35<m>"}, Case{TimeSpan(2, 3, 0, 0), "2<d> 03<h>"},
          Case{TimeSpan(0, 0, 59, 8), "59<m> 08"}, Case{TimeSpan(0, 5, 7, 0), "05<h> 07<m>"},
          Case{TimeSpan(1, 2, 0, 0), "1<d> 02<h>"}}) {
        EXPECT_EQ(DailyEventProgressBarUI::RemainingTimeText(c.left, loc), c.text);
    }
    // Counting down from 3 to 2 gives a positive wait, so the size of the difference counts and
    // not its sign.
    EXPECT_FLOAT_EQ(DailyEventProgressBarUI::CountingDelay(3, 2, 0.5f), 2.0f)
        << "a difference of 1: one wait of four durations";
    // Equal values leave no difference to divide by; the result is an eighth of the duration, 0.5
    // / 8 = 0.0625.
    EXPECT_FLOAT_EQ(DailyEventProgressBarUI::CountingDelay(2, 2, 0.5f), 0.0625f);
    // Four durations shared among 8 counts: 4 * 0.5 / 8 = 0.25, so a large gain takes the same 2 s
    // in all as a gain of 1.
    EXPECT_FLOAT_EQ(DailyEventProgressBarUI::CountingDelay(0, 8, 0.5f), 0.25f);
}

}  // namespace
}  // namespace pev
