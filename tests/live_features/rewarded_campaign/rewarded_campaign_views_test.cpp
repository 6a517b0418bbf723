// The rewarded campaign's countdowns, map button, popup analytics and sequence elements.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/player_data/consumable_names.h"
#include "live_features/rewarded_campaign/analytics/campaign_system_events.h"
#include "live_features/rewarded_campaign/map/rewarded_campaign_map_button.h"
#include "live_features/rewarded_campaign/rewarded_campaign_sequence_controllers_new.h"
#include "live_features/rewarded_campaign/rewarded_campaign_test_support.h"
#include "live_features/rewarded_campaign/sequence/rewarded_campaign_sequence_controller.h"
#include "live_features/rewarded_campaign/timers/rewarded_campaign_timers.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"

namespace pev {
namespace {

using test::LocalAt;

class RecordingAnalytics : public IAnalyticsEvent {
  public:
    void SendEvent(const EventData& e) override { names.push_back(e.EventName()); }
    std::vector<std::string> names;
};

// Adds the popup, two more signals and a running controller to the base fixture. At the fixed
// start of Monday 10:00 the morning campaign is open, so each test begins with something to offer.
// Land and Watch play the end of the reward flight and a watched ad without a view or the ad
// service.
class RewardedCampaignViewsTest : public test::RewardedCampaignFixture {
  public:
    RewardedCampaignViewsTest() {
        DefinePopup(true);
        di::DeclareSignal<ICampaignSystem::OnRewardedCampaignWhileActiveDurationChanged>(
            *container);
        di::DeclareSignal<ICampaignSystem::OnRewardedBannerLifeDurationTimerFinished>(*container);
        StartController();
        texts = bus->Subscribe<ICampaignSystem::OnRewardedCampaignWhileActiveDurationChanged>(
            [this](const ICampaignSystem::OnRewardedCampaignWhileActiveDurationChanged& e) {
                shown.push_back(e.TimerText);
            });
        finished = bus->Subscribe<ICampaignSystem::OnRewardedWhileActiveDurationTimerFinished>(
            [this](const auto&) { ++finishes; });
    }
    // The asset library is shared between tests, so the popup's definition is taken out again.
    ~RewardedCampaignViewsTest() override { engine::AssetLibrary::Instance().Unload(kPopupKey); }

    static constexpr const char* kPopupKey = "popups/Popup_RewardedCampaign";
    // Unloading first makes the call work from either state: true replaces the definition, false
    // leaves the popup without one, so that opening it fails.
    static void DefinePopup(bool present) {
        auto& library = engine::AssetLibrary::Instance();
        library.Unload(kPopupKey);
        if (present)
            library.LoadFromJson(
                kPopupKey,
                {{"type", "Popup"}, {"fields", {{"prefab", {{"asset", "tests/popup/View_A"}}}}}});
    }
    std::string Top() const {
        Popup* top = rig.manager->ActivePopup();
        return top ? top->name() : "";
    }
    void Close(const std::string& name) {
        rig.manager->ClosePopup(name);
        rig.Settle();
    }
    void Land() { controller->OnRewardedCampaignInoutComplete(); }
    void Watch() { bus->Fire(ICampaignSystem::OnRewardedCampaignWatched{}); }
    void Second() { rig.RunFrames(8); }  // the rig's frames are an eighth of a second

    Subscription texts;
    Subscription finished;
    std::vector<std::string> shown;
    int finishes = 0;
};

TEST_F(RewardedCampaignViewsTest, TheWindowCountdownShowsEverySecondDownToZeroAndFinishesOnce) {
    // 11:59:57 leaves three seconds of the window, which closes at 12:00.
    clock.SetUtcNow(LocalAt(2, 11, 59).ToUniversalTime().AddSeconds(57));
    auto* object = engine::GameObject::Create("Countdown");
    // The object stays inactive while the timer is added and given its dependencies; activating it
    // afterwards is what makes the timer read the remaining time.
    object->SetActive(false);
    auto* timer = object->AddComponent<RewardedWhileActiveDurationTimer>();
    timer->Construct(bus, controller);
    object->SetActive(true);
    EXPECT_EQ(timer->RemainingTime, 3);
    // Six seconds for a countdown of three: the spare ones show that neither a further text nor a
    // second finish follows zero.
    for (int i = 0; i < 6; ++i) Second();
    EXPECT_EQ(shown, (std::vector<std::string>{"00:03", "00:02", "00:01", "00:00"}));
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(timer->RemainingTime, -1) << "it rests";
    EXPECT_FALSE(controller->IsAnyRewardedCampaignAvailable()) << "the window ended";
}

TEST_F(RewardedCampaignViewsTest, AResumeReadsTheTimeAfresh) {
    auto* object = engine::GameObject::Create("Countdown");
    object->SetActive(false);
    auto* timer = object->AddComponent<RewardedWhileActiveDurationTimer>();
    timer->Construct(bus, controller);
    object->SetActive(true);
    EXPECT_EQ(timer->RemainingTime, 7200);
    // The clock moves without any frame running, so the countdown has no chance to tick; the drop
    // of 600 seconds comes wholly from the resume.
    clock.Advance(TimeSpan::FromMinutes(10));
    rig.world.Runtime().SendApplicationPause(true);
    rig.world.Runtime().SendApplicationPause(false);
    EXPECT_EQ(timer->RemainingTime, 7200 - 600);
}

TEST_F(RewardedCampaignViewsTest, TheLifeCountdownShowsTheCooldownAndTellsTheShopWhenItEnds) {
    bus->Fire(ICampaignSystem::OnRewardedBannerLifeWatched{});
    // The banner's cooldown is 1800 seconds, so 2 are left when the timer starts. The first second
    // run below still shows them, and two more bring it to zero.
    clock.Advance(TimeSpan::FromSeconds(1798));
    int ended = 0;
    Subscription end = bus->Subscribe<ICampaignSystem::OnRewardedBannerLifeDurationTimerFinished>(
        [&](const auto&) { ++ended; });
    auto* object = engine::GameObject::CreateUI("LifeCountdown", nullptr);
    object->SetActive(false);
    auto* text = object->AddComponent<engine::Text>();
    auto* timer = object->AddComponent<RewardedLifeBannerCountdownTimer>();
    timer->timerText = text;
    timer->Construct(bus, controller);
    object->SetActive(true);
    Second();
    EXPECT_EQ(text->text(), "00:02");
    Second();
    Second();
    EXPECT_EQ(text->text(), "00:00");
    EXPECT_EQ(ended, 1);
}

TEST_F(RewardedCampaignViewsTest, TheMapButtonShowsWhileOfferableAndRestartsNothing) {
    auto* root = engine::GameObject::Create("RewardedCampaignMapButton");
    root->SetActive(false);
    auto* button = engine::GameObject::Create("Button");
    button->transform()->SetParent(root->transform());
    button->SetActive(false);
    auto* timerObject = engine::GameObject::Create("Timer");
    timerObject->transform()->SetParent(root->transform());
    auto* timer = timerObject->AddComponent<RewardedWhileActiveDurationTimer>();
    // Switched off beforehand, so that finding it enabled later proves the button controller
    // turned it on.
    timer->SetEnabled(false);
    timer->Construct(bus, controller);
    auto* buttonController = root->AddComponent<RewardedCampaignPopupMapButtonController>();
    buttonController->mapButtonObject = button;
    buttonController->activeTimer = timer;
    buttonController->Construct(controller, bus);
    root->SetActive(true);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(timer->enabled());

    timer->RemainingTime = 42;  // a restart would read the window afresh
    bus->Fire(ICampaignSystem::ControlRewardedCampaignState{});
    EXPECT_EQ(timer->RemainingTime, 42) << "nothing restarted";

    // A campaign with no ad ready cannot be offered, even inside its window; the state signal
    // makes the button check again and hide together with its timer.
    ads->ready = false;
    bus->Fire(ICampaignSystem::ControlRewardedCampaignState{});
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(timer->enabled());
}

TEST_F(RewardedCampaignViewsTest, AMapButtonInjectedAfterItsFirstEnableStillShows) {
    // As on the map: the scene's objects are enabled first and injected afterwards.
    auto* button = engine::GameObject::Create("Button");
    button->SetActive(false);
    auto* timerObject = engine::GameObject::Create("Timer");
    timerObject->transform()->SetParent(button->transform());
    auto* timer = timerObject->AddComponent<RewardedWhileActiveDurationTimer>();
    timer->SetEnabled(false);
    timer->Construct(bus, controller);
    // This object is active from the start, so the component is enabled before it has its fields
    // or dependencies. Nothing can show yet, and Construct has to make up for the missed moment:
    // it brings up the button and takes up the state signal.
    auto* buttonController = engine::GameObject::Create("RewardedCampaignMapButtonController")
                                 ->AddComponent<RewardedCampaignPopupMapButtonController>();
    buttonController->mapButtonObject = button;
    buttonController->activeTimer = timer;
    EXPECT_FALSE(button->activeSelf());
    buttonController->Construct(controller, bus);
    EXPECT_TRUE(button->activeSelf());
    ads->ready = false;
    bus->Fire(ICampaignSystem::ControlRewardedCampaignState{});
    EXPECT_FALSE(button->activeSelf()) << "and it hears the state signal";
}

TEST_F(RewardedCampaignViewsTest, EachOpeningSendsOneOpenEventAndEachClickOneClickEvent) {
    auto analytics = std::make_shared<RecordingAnalytics>();
    auto sender =
        std::make_shared<CampaignSystemEventSender>(core, di::Optional<IAnalyticsEvent>(analytics));
    auto* object = engine::GameObject::CreateUI("Popup", nullptr);
    auto* click = object->AddComponent<engine::Button>();
    auto* behaviour = object->AddComponent<RewardedCampaignSystemEventBehaviour>();
    behaviour->_campaignSystemEventSender = sender;
    behaviour->clickButton = click;
    behaviour->PopupOpenActions(nullptr, "CampaignMorning");
    EXPECT_EQ(analytics->names, std::vector<std::string>{"popup_open"});
    click->onClick.Invoke();
    click->onClick.Invoke();
    EXPECT_EQ(analytics->names,
              (std::vector<std::string>{"popup_open", "popup_click", "popup_click"}));
}

// Both kinds of element, driven the same way: start, then the outcome.
struct ElementDriver {
    std::function<bool()> start;  // false: done at once
    // Counts how often the element has ended. A task can complete only once, so its count stops at
    // 1; the callback kind counts its reports, so there a second ending would show.
    std::function<int()> outcomes;
    std::function<bool()> waiting;
};

class RewardedCampaignElementsTest : public RewardedCampaignViewsTest,
                                     public ::testing::WithParamInterface<bool> {
  public:
    // The current element (GetParam) or the callback one, for the session list.
    ElementDriver Session() {
        // Neither branch starts the element yet, so a test can still arrange its state after this
        // call. The task element is kept alive by current and the lambdas; the component belongs
        // to its game object and is captured as a plain pointer.
        if (GetParam()) {
            auto element = std::make_shared<RewardedCampaignSessionSequenceControllerNew>(
                rig.manager, controller, campaignProvider->Model, bus);
            current = element;
            return {[this, element] {
                        task = element->StartTaskAsync({});
                        rig.Settle();
                        return !task->IsCompleted();
                    },
                    [this] { return task && task->IsCompleted() ? 1 : 0; },
                    [element] { return element->IsWaiting(); }};
        }
        auto* object = engine::GameObject::Create("SessionChain");
        auto* element = object->AddComponent<RewardedCampaignSessionSequenceController>();
        element->Construct(rig.manager, controller, campaignProvider->Model, bus);
        // Set before the start, because a report can come within StartElementSequence itself.
        element->SetReportListener([this](SequenceActions a) { reports.push_back(a); });
        return {[this, element] {
                    element->StartElementSequence();
                    rig.Settle();
                    return reports.empty();
                },
                [this] { return static_cast<int>(reports.size()); },
                [element] { return element->IsWaiting(); }};
    }

    std::shared_ptr<NewSequenceElement> current;
    std::optional<tasks::FrameTask<>> task;
    std::vector<SequenceActions> reports;
};

TEST_P(RewardedCampaignElementsTest, NothingToOfferEndsAtOnceAndHearsNothingLater) {
    // With the flag already set, the campaign's popup has had its showing and the session element
    // has no work to do.
    Saved().SetIsCurrentCampaignPopupShown(true);
    auto element = Session();
    EXPECT_FALSE(element.start());
    EXPECT_EQ(element.outcomes(), 1);
    if (!GetParam()) {
        EXPECT_EQ(reports, std::vector<SequenceActions>{SequenceActions::NoAction});
    }
    // The same popup is opened by hand after the element has ended; an element still listening
    // would take this close for its own.
    rig.manager->OpenPopup("Popup_RewardedCampaign");
    rig.Settle();
    Close("Popup_RewardedCampaign");
    EXPECT_EQ(element.outcomes(), 1) << "a later close of its popup does not reach it";
    EXPECT_FALSE(element.waiting());
}

TEST_P(RewardedCampaignElementsTest, AnotherPopupsCloseDoesNothingAndAClosedPopupCompletes) {
    auto element = Session();
    ASSERT_TRUE(element.start());
    EXPECT_EQ(Top(), "Popup_RewardedCampaign");
    // Opening sets the flag that keeps the session element from offering the popup again, as the
    // test before this one shows.
    EXPECT_TRUE(Saved().IsCurrentCampaignPopupShown());
    // A second popup opens and closes while the element waits, so the wait has to tell its own
    // popup's close from that of another.
    rig.manager->OpenPopup("Popup_A");
    rig.Settle();
    Close("Popup_A");
    EXPECT_EQ(element.outcomes(), 0);
    Close("Popup_RewardedCampaign");
    EXPECT_EQ(element.outcomes(), 1);
    if (!GetParam()) {
        EXPECT_EQ(reports, std::vector<SequenceActions>{SequenceActions::Complete});
    }
}

TEST_P(RewardedCampaignElementsTest, AWatchedAdCompletesOnlyOnceTheFlightHasLanded) {
    auto element = Session();
    ASSERT_TRUE(element.start());
    Watch();
    // The morning campaign's reward is 100 and the player starts with none, so 200 would mean a
    // double grant.
    EXPECT_EQ(Amount(ConsumableNames::VirtualCurrency), 100) << "granted once";
    // After a watched ad two things must have happened, the close and the landing. Here the close
    // comes first and the landing finishes the wait; a further landing must not count again.
    Close("Popup_RewardedCampaign");
    EXPECT_EQ(element.outcomes(), 0) << "the flight is still on its way";
    Land();
    EXPECT_EQ(element.outcomes(), 1);
    Land();
    EXPECT_EQ(element.outcomes(), 1);
}

TEST_P(RewardedCampaignElementsTest, AFlightEndedBeforeTheCloseCompletesAtTheClose) {
    auto element = Session();
    ASSERT_TRUE(element.start());
    Watch();
    // The opposite order: the landing comes while the popup is still open, so it has to be
    // remembered until the close, or the element would go on waiting.
    Land();  // a flight that could not start ends at once
    EXPECT_EQ(element.outcomes(), 0);
    Close("Popup_RewardedCampaign");
    EXPECT_EQ(element.outcomes(), 1);
}

TEST_P(RewardedCampaignElementsTest, APopupThatCannotOpenCompletesAtOnceWithAnError) {
    DefinePopup(false);
    auto element = Session();
    EXPECT_FALSE(element.start());
    EXPECT_EQ(element.outcomes(), 1);
    EXPECT_TRUE(log.Contains(RewardedCampaignPopupWait::kNotOpened));
    // The flag stays clear because the popup did not appear, so a later session element can still
    // offer it.
    EXPECT_FALSE(Saved().IsCurrentCampaignPopupShown());
}

// Bool() runs each test with false, the callback element, and with true, the task element; the
// name function turns these into readable test names.
INSTANTIATE_TEST_SUITE_P(BothRunners, RewardedCampaignElementsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Current" : "Callback";
                         });

TEST_F(RewardedCampaignViewsTest, TheMapElementsKeepToTheOpeningCounter) {
    RewardedCampaignMapSequenceControllerNew element(rig.manager, controller,
                                                     campaignProvider->Model, bus);
    // The counter's limit lies between the two values tried: 11 leaves the element without work
    // and its task done at once, while 10 still gives it something to do.
    Saved().SetGenericRewardedCampaignPopupCloseCounter(11);
    EXPECT_FALSE(element.HasAction());
    EXPECT_TRUE(element.StartTaskAsync({}).IsCompleted());
    Saved().SetGenericRewardedCampaignPopupCloseCounter(10);
    EXPECT_TRUE(element.HasAction());

    auto* object = engine::GameObject::Create("MapChain");
    auto* chain = object->AddComponent<RewardedCampaignMapSequenceController>();
    chain->Construct(rig.manager, controller, campaignProvider->Model, bus);
    std::vector<SequenceActions> reports;
    chain->SetReportListener([&](SequenceActions a) { reports.push_back(a); });
    // At 11 the callback element has no work either, and it reports NoAction within the call,
    // before any frame runs.
    Saved().SetGenericRewardedCampaignPopupCloseCounter(11);
    chain->StartElementSequence();
    EXPECT_EQ(reports, std::vector<SequenceActions>{SequenceActions::NoAction});
}

}  // namespace
}  // namespace pev
