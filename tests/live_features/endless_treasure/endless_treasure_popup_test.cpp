/*
 * Tests the popup that shows a window of three or six treasure steps and shifts it by one step
 * after a claim. Boot starts the schedule, fills the container and builds the step templates; Open
 * then clones a popup from them, so Boot comes first, and a test that starts at another step sets
 * the progress before Open. A claim is a raised progress in the shared model followed by
 * AfterEndlessTreasureStepClaimed, which starts the shift. Time passes through the frames that the
 * tests run, so durations are counted in frames and not measured.
 */
#include "live_features/endless_treasure/popup/endless_treasure_popup_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/fly_text/fly_text_provider.h"
#include "foundation/models/core_data_model.h"
#include "live_features/endless_treasure/buttons/free_treasure_button_listener.h"
#include "live_features/endless_treasure/buttons/iap_treasure_button_listener.h"
#include "live_features/endless_treasure/controller/endless_treasure_system_controller.h"
#include "live_features/endless_treasure/endless_treasure_test_support.h"
#include "live_features/endless_treasure/steps/endless_treasure_step_ui.h"
#include "live_features/endless_treasure/timers/endless_treasure_timers.h"
#include "live_features/register_types.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/animation/animation_types.h"
#include "platform/engine/object_template.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/skeleton/skeleton_animation.h"
#include "ui/audio/recording_audio_controller.h"
#include "ui/popup/popup_rig.h"

namespace pev {
namespace {

using test::Utc;

// Keys as the recording controller lists them in `played`; Played compares whole strings. The two
// layouts differ in their cover sound and share the unlock sound.
constexpr const char* kCoverSound3 = "EndlessTreasureSounds/x3Blind";
constexpr const char* kCoverSound6 = "EndlessTreasureSounds/x6LeavesScatter";
constexpr const char* kUnlockSound = "EndlessTreasureSounds/PadlockUnlock";

// Three: F R(60 s) P F(covered) F P F F; Six: F F R(3600 s) P F(covered) R(30 s) R(0) P; the
// fifth step of Three forbids closing.
EndlessTreasure CoveredPair() {
    EndlessTreasure treasure;
    // Each letter is one step, counted from zero like the step progress. In FRPFFPFF index 1 is
    // the R, index 3 the covered F, and index 4 the step that forbids closing, which the tests
    // call step 4.
    auto three = test::MakeTreasure("Three", "FRPFFPFF", 3);
    three.TreasureDataModelList[1].BeforeItBeginsDuration = 60;
    three.TreasureDataModelList[3].IsItCovered = true;
    three.TreasureDataModelList[4].DontShowTheCloseButton = true;
    // The R at index 6 gets no duration here, which gives the tests a rewarded step that has
    // nothing to wait for.
    auto six = test::MakeTreasure("Six", "FFRPFRRP", 6);
    six.TreasureDataModelList[2].BeforeItBeginsDuration = 3600;
    six.TreasureDataModelList[5].BeforeItBeginsDuration = 30;
    six.TreasureDataModelList[4].IsItCovered = true;
    treasure.EndlessTreasureDatas.push_back(std::move(three));
    treasure.EndlessTreasureDatas.push_back(std::move(six));
    return treasure;
}

// The treasure's popup built in memory from step templates of the three kinds, with covers
// on the recording skeletal player, under a frame clock of an eighth of a second.
class EndlessTreasurePopupTest : public test::TreasureScheduleFixture {
  protected:
    EndlessTreasurePopupTest() {
        // Done before a template exists, because the step and popup templates are built from these
        // component types.
        engine::RegisterRenderingTypes();
        engine::RegisterAnimationTypes();
        skeleton::RegisterSkeletonTypes();
        // The comma expression runs the registration and yields true. As the initialiser of a
        // static it runs once per process, however many tests construct the fixture, while the
        // three calls above run for each one.
        static const bool registered = (RegisterLiveFeaturesTypes(), true);
        (void)registered;
    }
    ~EndlessTreasurePopupTest() override {
        // `system` stays null until Boot has run, so a test that ends before that must not reach
        // Dispose. The system is disposed before the container it is bound in.
        if (system) system->Dispose();
        container->Dispose();
    }

    // Call it once per test and before Open: it appends to `templates`, and Open takes the step
    // type from the position in that list.
    void Boot(bool six = false) {
        if (six) {
            // A player whose "Three" week has ended gets "Six".
            clock->now = Utc(2025, 3, 18, 10);
            model->SetCurrentDefaultKey("Three");
            model->SetCurrentDefaultFinishUtcUnixSeconds(test::UnixOf(Utc(2025, 3, 17, 8)));
        }
        // The clock and the finished key have to be set by now, because they decide whether
        // "Three" or "Six" becomes the active treasure.
        Start(test::ScheduleText({}, json::Serialize(CoveredPair())));
        system = std::make_shared<EndlessTreasureSystemController>();
        // The system's coroutines go to the rig's runner, so they advance with the frames that the
        // tests run.
        system->_coroutineRunner = engine::Ref<CoroutineRunner>(rig.runner);
        auto core = std::make_shared<CoreDataModel>();
        core->SetCurrentLevel(16);
        system->Construct(controller, model, clock, nullptr, rig.manager, core, liveEvent, nullptr);
        auto& c = *container;
        // The container hands out the very objects the fixture keeps, so a test can change the
        // model or read the recorded sounds and be sure the cloned views use the same ones.
        c.Bind<EndlessTreasureDataController>().FromInstance(controller);
        c.Bind<EndlessTreasureDataModel>().FromInstance(model);
        c.Bind<EndlessTreasureSystemController>().FromInstance(system);
        c.Bind<AudioController>().FromInstance(audio);
        c.Bind<PlayerData>().FromInstance(player);
        c.Bind<di::SignalBus>().FromInstance(bus);
        c.Bind<FlyTextProvider>().FromInstance(flyText);
        // The order has to match the enum's values from zero: Open casts the index of a template
        // back to EndlessTreasureStepType.
        for (auto type : {EndlessTreasureStepType::Free, EndlessTreasureStepType::Rewarded,
                          EndlessTreasureStepType::IAP})
            templates.push_back(StepTemplate(type));
    }

    // Adds a named child holding one component and returns the component. With active false the
    // object is switched off before the component is added, so it does not start out active.
    template <class T>
    static T* Part(const char* name, engine::GameObject& parent, bool active = true) {
        auto* object = engine::GameObject::CreateUI(name, parent.transform());
        object->SetActive(active);
        return object->AddComponent<T>();
    }

    // Builds one step in the scene, wires it, turns it into a template and destroys the original.
    // The branches fill the parts that belong to one kind and set `view`; the parts shared by the
    // kinds are then assigned through that base pointer.
    std::unique_ptr<engine::ObjectTemplate> StepTemplate(EndlessTreasureStepType type) {
        auto* root = engine::GameObject::CreateUI("Step");
        EndlessTreasureStepUIBase* view = nullptr;
        auto* claim = engine::GameObject::CreateUI("Claim", root->transform());
        auto* button = claim->AddComponent<engine::Button>();
        // Stays null for a paid step, which gets no cover object, so Cover() is of use for free
        // and rewarded steps.
        skeleton::RecordingSkeletonAnimation* cover = nullptr;
        if (type != EndlessTreasureStepType::IAP)
            cover = Part<skeleton::RecordingSkeletonAnimation>("Cover", *root);
        if (type == EndlessTreasureStepType::Free) {
            auto* free = root->AddComponent<EndlessTreasureFreeStepUI>();
            free->endlessTreasureButtonListener = claim->AddComponent<FreeTreasureButtonListener>();
            free->endlessTreasureButtonListener->_button = button;
            free->coveredSkeletonGraphic = cover;
            view = free;
        } else if (type == EndlessTreasureStepType::Rewarded) {
            auto* rewarded = root->AddComponent<EndlessTreasureRewardedStepUI>();
            auto* listener = claim->AddComponent<RewardedTreasureButtonListener>();
            listener->claimButton = button;
            rewarded->endlessTreasureButtonListener = listener;
            rewarded->coveredSkeletonGraphic = cover;
            auto* timer = Part<RewardedEndlessTreasureTimer>("Timer", *root);
            // Off in the template, so a timer found enabled in a test was switched on by the step
            // itself.
            timer->SetEnabled(false);
            rewarded->rewardedEndlessTreasureTimer = timer;
            // The claim object doubles as the watch button and starts visible, while its grey
            // counterpart starts hidden. A test that finds them the other way round has seen the
            // view switch them.
            rewarded->videoRewardButton = claim;
            rewarded->greyVideoRewardButton =
                Part<engine::Image>("Grey", *root, false)->gameObject();
            rewarded->timerText = Part<engine::Text>("WaitText", *root);
            rewarded->watchIcon = Part<engine::Image>("WatchIcon", *root, false)->gameObject();
            view = rewarded;
        } else {
            auto* paid = root->AddComponent<EndlessTreasureIAPStepUI>();
            paid->endlessTreasureButtonListener = claim->AddComponent<IAPTreasureButtonListener>();
            paid->endlessTreasureButtonListener->_button = button;
            view = paid;
        }
        // The lock starts visible and the tick hidden, so a hidden lock in a test is the view's
        // own doing.
        view->lockObjectAnimator = Part<engine::Animator>("Lock", *root);
        view->stepBg = root->AddComponent<engine::Image>();
        view->claimButtonObject = claim;
        view->tickObject = Part<engine::Image>("Tick", *root, false)->gameObject();
        view->claimButton = button;
        // The template is taken after the last field is assigned, because clones get what the
        // object held at this moment. The original is then destroyed so that it does not stay in
        // the scene beside them.
        auto made = engine::ObjectTemplate::FromObject(*root);
        engine::Object::Destroy(root);
        return made;
    }

    // The popup as the stack would make it: its window cloned through the container.
    template <class Popup>
    Popup* Open(float wait = 0.9f) {
        auto* root = engine::GameObject::CreateUI("Screen");
        auto* popup = root->AddComponent<Popup>();
        popup->StepGroupTransform = Part<engine::Image>("Steps", *root)->transform();
        // Seven places, one more than the six windows, run downwards in steps of 200 from y = 0 to
        // y = -1200. The gaps let a position check tell neighbouring places apart.
        for (int k = 0; k <= 6; ++k) {
            auto* place = engine::GameObject::CreateUI("Place", root->transform())->transform();
            place->SetPosition({0.0f, -200.0f * k, 0.0f});
            popup->StepTransformList.emplace_back(place);
        }
        popup->endlessTreasurePopupCloseButtonObject =
            Part<engine::Button>("CloseButton", *root)->gameObject();
        // The popup borrows the templates; the fixture's list owns them and has to keep them while
        // the popup can still create steps.
        for (std::size_t i = 0; i < templates.size(); ++i)
            popup->treasurePopupModelList.push_back(
                {static_cast<EndlessTreasureStepType>(i), templates[i].get()});
        // The popup gets the address of the fixture's own timings, so the object must outlive it.
        // The wait is set here and the other durations keep their defaults.
        timings.WaitBeforeMoveDuration = wait;
        popup->durationHelper = &timings;
        auto made = engine::ObjectTemplate::FromObject(*root);
        engine::Object::Destroy(root);
        // Kept in the fixture so that the template lives on after Open returns.
        windows.push_back(std::move(made));
        auto* window = container->InstantiatePrefab(*windows.back());
        // One frame lets the new window set itself up before a test reads its steps.
        rig.RunFrames(1);
        return window->GetComponent<Popup>();
    }

    // Lists the steps in window order. A missing view counts as -1, so it keeps its place in the
    // list and shows up in a comparison instead of crashing it.
    static std::vector<std::int32_t> Progresses(const EndlessTreasureWindowsPopupUI& popup) {
        std::vector<std::int32_t> progresses;
        for (const auto& view : popup.stepUIBaseList)
            progresses.push_back(view ? view->StepProgress() : -1);
        return progresses;
    }
    static bool LockShown(const EndlessTreasureStepUIBase& view) {
        return view.lockObjectAnimator->gameObject()->activeSelf();
    }
    // The argument true includes inactive objects, so a hidden cover is found as well and can be
    // checked for being hidden.
    static skeleton::RecordingSkeletonAnimation* Cover(const EndlessTreasureStepUIBase& view) {
        return view.gameObject()->GetComponentInChildren<skeleton::RecordingSkeletonAnimation>(
            true);
    }
    // At a sixtieth of a second per frame, the tolerance of 0.2 s in the duration checks is 12
    // frames.
    static constexpr double kTick = 1.0 / 60.0;
    // Frames of a sixtieth of a second; the seconds run.
    double Run(int frames) {
        for (int i = 0; i < frames; ++i) rig.world.RunFrame(kTick);
        return frames * kTick;
    }
    // Frames until the shift has ended; the seconds it took.
    double RunShift(const EndlessTreasurePopupUIBase& popup) {
        // The limit of 20 s, about 1200 frames, keeps a shift that does not end from hanging the
        // test. The returned time then fails the duration check, since the longest expected shift
        // is 4.5 s.
        double seconds = 0;
        while (popup.IsShifting() && seconds < 20) seconds += Run(1);
        return seconds;
    }
    // Claims the current step as its listener would and counts the seconds of the shift.
    double ClaimAndShift(EndlessTreasurePopupUIBase& popup) {
        // The progress is raised before the event, because the shift takes its incoming step from
        // the new value. Starting at 0 with three windows, the progress becomes 1 and the incoming
        // step is 1 + 2 = 3.
        model->SetCurrentStepProgress(model->CurrentStepProgress() + 1);
        system->AfterEndlessTreasureStepClaimed();
        return RunShift(popup);
    }
    std::size_t Played(const std::string& sound) const {
        return static_cast<std::size_t>(
            std::count(audio->played.begin(), audio->played.end(), sound));
    }

    // Declared first and therefore destroyed last of these members, so the system, templates and
    // windows are released while the rig still exists.
    test::PopupRig rig;
    std::shared_ptr<EndlessTreasureSystemController> system;
    std::shared_ptr<test::RecordingAudioController> audio =
        std::make_shared<test::RecordingAudioController>();
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    std::shared_ptr<FlyTextProvider> flyText =
        std::make_shared<FlyTextProvider>(engine::Ref<engine::GameObject>());
    std::vector<std::unique_ptr<engine::ObjectTemplate>> templates;
    std::vector<std::unique_ptr<engine::ObjectTemplate>> windows;
    // Popups point at this object, which is why it is a member and not a local of Open.
    EndlessTreasureShiftAnimationDurationHelper timings;
};

TEST_F(EndlessTreasurePopupTest, OpeningAtFourOfSixShowsFourToNineWithOnlyTheFirstClaimable) {
    Boot(true);
    model->SetCurrentStepProgress(4);
    auto* popup = Open<EndlessTreasureSixLayoutPopupUI>();
    // "Six" lists steps 0 to 7, so the window from 4 already takes 8 and 9 from beyond the list.
    ASSERT_EQ(Progresses(*popup), (std::vector<std::int32_t>{4, 5, 6, 7, 8, 9}));
    const auto& colours = controller->GetActiveEndlessTreasureStepBgColorsList();
    for (std::size_t k = 0; k < 6; ++k) {
        const auto& view = *popup->stepUIBaseList[k];
        EXPECT_EQ(view.stepBg->color(), colours[k]) << k;
        EXPECT_EQ(LockShown(view), k != 0) << k;
        EXPECT_EQ(view.transform()->position(), popup->StepTransformList[k]->position()) << k;
    }
    // The view's class tells the kind of step: index 4 of FFRPFRRP is F and index 5 is R. The cast
    // gives null for another kind, hence the assertions before use.
    auto* first = dynamic_cast<EndlessTreasureFreeStepUI*>(popup->stepUIBaseList[0].Get());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->endlessTreasureButtonListener->AvailableToClaim());
    auto* later = dynamic_cast<EndlessTreasureRewardedStepUI*>(popup->stepUIBaseList[1].Get());
    ASSERT_NE(later, nullptr) << "step 5 is rewarded";
    EXPECT_FALSE(later->endlessTreasureButtonListener->AvailableToClaim());
    // Step 4 is covered, but the current step keeps the template's cover.
    EXPECT_TRUE(Cover(*first)->gameObject()->activeSelf());
    EXPECT_FALSE(Cover(*later)->gameObject()->activeSelf()) << "step 5 is not covered";
    EXPECT_TRUE(popup->endlessTreasurePopupCloseButtonObject->activeSelf());
}

TEST_F(EndlessTreasurePopupTest, ALaterCoveredStepShowsItsCoverAndTheCloseButtonFollowsTheStep) {
    Boot();
    model->SetCurrentStepProgress(2);
    auto* popup = Open<EndlessTreasureThreeLayoutPopupUI>();
    ASSERT_EQ(Progresses(*popup), (std::vector<std::int32_t>{2, 3, 4}));
    EXPECT_TRUE(Cover(*popup->stepUIBaseList[1])->gameObject()->activeSelf()) << "step 3";
    // Step 4, which forbids closing, is already on screen as the third window, yet the button
    // stays: the rule looks at the current step and not at the visible ones.
    EXPECT_TRUE(popup->endlessTreasurePopupCloseButtonObject->activeSelf());
    model->SetCurrentStepProgress(4);
    // The progress was changed without a claim event, so the button has to be refreshed by hand.
    popup->ControlCloseButtonState();
    EXPECT_FALSE(popup->endlessTreasurePopupCloseButtonObject->activeSelf())
        << "step 4 forbids closing";
}

TEST_F(EndlessTreasurePopupTest, ThreeWindowsUnlockBeforeTheMoveAndColoursFollowTheWindows) {
    Boot();
    model->SetCurrentStepProgress(2);
    auto* popup = Open<EndlessTreasureThreeLayoutPopupUI>();
    // A Ref turns false once its object is destroyed, so it can be tested after the shift, where a
    // raw pointer would dangle.
    engine::Ref<EndlessTreasureStepUIBase> claimed = popup->stepUIBaseList[0];
    // Sounds from the opening are dropped, so the counts below belong to the shift.
    audio->played.clear();
    model->SetCurrentStepProgress(3);
    system->AfterEndlessTreasureStepClaimed();
    EXPECT_TRUE(popup->IsShifting());
    // The claim hid the close button of a step that allows it: step 3 allows it.
    EXPECT_TRUE(popup->endlessTreasurePopupCloseButtonObject->activeSelf());
    // Six frames are 0.1 s, well inside the first wait of 0.9 s: the unlock has played but no view
    // has moved yet.
    double seconds = Run(6);
    // Unlocked where it stands, before it moves.
    EXPECT_EQ(Played(kUnlockSound), 1u);
    EXPECT_EQ(Played(kCoverSound3), 1u);
    // The claimed view has already left the list, so index 0 is the former second view, still
    // standing at place 1.
    auto* second = popup->stepUIBaseList[0].Get();
    EXPECT_EQ(second->transform()->position(), popup->StepTransformList[1]->position());
    system->AfterEndlessTreasureStepClaimed();  // a second event while the views move
    seconds += RunShift(*popup);
    // The time includes the six frames above. 1.8 s matches two waits of 0.9 s, one for each view
    // that stays.
    EXPECT_NEAR(seconds, 1.8, 0.2);
    Run(12);  // the moves take a tenth of a second longer than the wait after them
    EXPECT_FALSE(claimed) << "the claimed view is gone";
    ASSERT_EQ(Progresses(*popup), (std::vector<std::int32_t>{3, 4, 5}))
        << "one shift only, the incoming step is the new progress + 2";
    const auto& colours = controller->GetActiveEndlessTreasureStepBgColorsList();
    // With three windows the colour belongs to the place: the view that moves from place 1 to
    // place 0 takes on colours[0].
    for (std::size_t k = 0; k < 3; ++k) {
        const auto& view = *popup->stepUIBaseList[k];
        EXPECT_EQ(view.stepBg->color(), colours[k]) << k;
        EXPECT_EQ(view.transform()->position(), popup->StepTransformList[k]->position()) << k;
        EXPECT_TRUE(view.claimButton->interactable()) << k;
    }
    EXPECT_EQ(popup->stepUIBaseList[2]->transform()->localScale().x, 0.9f);
    auto* first = dynamic_cast<EndlessTreasureFreeStepUI*>(popup->stepUIBaseList[0].Get());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->endlessTreasureButtonListener->AvailableToClaim());

    // The next claim makes step 4 current, which forbids closing: hidden before the shift.
    model->SetCurrentStepProgress(4);
    // No frame is run before the check, so the button has to be hidden within this call.
    system->AfterEndlessTreasureStepClaimed();
    EXPECT_FALSE(popup->endlessTreasurePopupCloseButtonObject->activeSelf());
}

TEST_F(EndlessTreasurePopupTest, SixWindowsMoveInTurnUnlockAfterTheMoveAndKeepTheirColours) {
    Boot(true);
    model->SetCurrentStepProgress(4);
    auto* popup = Open<EndlessTreasureSixLayoutPopupUI>();
    const auto& colours = controller->GetActiveEndlessTreasureStepBgColorsList();
    audio->played.clear();
    model->SetCurrentStepProgress(5);
    system->AfterEndlessTreasureStepClaimed();
    double seconds = Run(6);
    EXPECT_EQ(Played(kUnlockSound), 0u) << "no unlock before the first move";
    seconds += RunShift(*popup);
    // 4.5 s matches five waits of 0.9 s for the five views that stay, as they move one after
    // another.
    EXPECT_NEAR(seconds, 4.5, 0.2);
    Run(12);
    EXPECT_EQ(Played(kUnlockSound), 1u);
    EXPECT_EQ(Played(kCoverSound6), 1u);
    // Past the eight listed steps the incoming one (5 + 5) comes from the endless tail.
    ASSERT_EQ(Progresses(*popup), (std::vector<std::int32_t>{5, 6, 7, 8, 9, 10}));
    // With six windows a view keeps the colour of the place it came from: step 5 moved from place
    // 1 to place 0 and still has colours[1].
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_EQ(popup->stepUIBaseList[k]->stepBg->color(), colours[k + 1]) << k;
    // The incoming step takes the colour of the last place, so after this shift the last two views
    // both have colours[5].
    EXPECT_EQ(popup->stepUIBaseList[5]->stepBg->color(), colours[5]);
    for (std::size_t k = 0; k < 6; ++k)
        EXPECT_EQ(popup->stepUIBaseList[k]->transform()->position(),
                  popup->StepTransformList[k]->position())
            << k;
    // The later steps moved while locked: their covers shook, hidden or not.
    EXPECT_EQ(Cover(*popup->stepUIBaseList[1])->Played(1),
              (std::vector<std::string>{"ShakeCoverObject"}));
}

TEST_F(EndlessTreasurePopupTest, AZeroWaitLastsOneFrame) {
    Boot();
    auto* popup = Open<EndlessTreasureThreeLayoutPopupUI>(0.0f);
    const double seconds = ClaimAndShift(*popup);
    // Eight frames are about 0.13 s. A zero wait may still give up a frame, but the shift must go
    // on and end.
    EXPECT_LE(seconds, 8 * kTick);
    EXPECT_FALSE(popup->IsShifting());
    EXPECT_EQ(Progresses(*popup), (std::vector<std::int32_t>{1, 2, 3}));
}

TEST_F(EndlessTreasurePopupTest, PastTheListThreeWindowsTakeTheIncomingStepFromTheTail) {
    Boot();
    // "Three" also has eight listed steps, so 6 and 7 come from the list and 8 from the tail.
    // After the claim the incoming step is 7 + 2 = 9.
    model->SetCurrentStepProgress(6);  // the last two listed steps and one of the tail
    auto* popup = Open<EndlessTreasureThreeLayoutPopupUI>();
    ASSERT_EQ(Progresses(*popup), (std::vector<std::int32_t>{6, 7, 8}));
    ClaimAndShift(*popup);
    ASSERT_EQ(Progresses(*popup), (std::vector<std::int32_t>{7, 8, 9}));
    const auto& tail = controller->GetStepViaStepsOrder(9);
    auto* incoming = popup->stepUIBaseList[2].Get();
    ASSERT_NE(incoming, nullptr);
    // The test does not fix the kind of a tail step, so it asks the controller and compares two
    // booleans: the view is a free one exactly when step 9 is free.
    EXPECT_EQ(tail.EndlessTreasureStepType == EndlessTreasureStepType::Free,
              dynamic_cast<EndlessTreasureFreeStepUI*>(incoming) != nullptr);
    EXPECT_TRUE(LockShown(*incoming));
}

// The rewarded views as the player sees them.
TEST_F(EndlessTreasurePopupTest, RewardedStepsWaitShowTheirWaitAndSwitchTogetherAtItsEnd) {
    Boot(true);
    model->SetCurrentStepProgress(2);  // six from 2: R(3600) P F R(30) R(0) P
    auto* popup = Open<EndlessTreasureSixLayoutPopupUI>();
    // Gives null when the step at that window is of another kind, which the assertion below
    // catches before the pointers are used.
    auto rewarded = [&](std::size_t k) {
        return dynamic_cast<EndlessTreasureRewardedStepUI*>(popup->stepUIBaseList[k].Get());
    };
    // Windows 0, 3 and 4 hold steps 2, 5 and 6, whose waits are 3600 s, 30 s and none.
    auto* current = rewarded(0);
    auto* waiting = rewarded(3);
    auto* ready = rewarded(4);
    ASSERT_TRUE(current && waiting && ready);
    // Current with its wait left: grey button and the timer; lock and cover hidden.
    EXPECT_TRUE(current->greyVideoRewardButton->activeSelf());
    EXPECT_FALSE(current->videoRewardButton->activeSelf());
    EXPECT_TRUE(current->rewardedEndlessTreasureTimer->enabled());
    EXPECT_FALSE(LockShown(*current));
    EXPECT_TRUE(current->watchIcon->activeSelf());
    // The running wait is that of the current step; the 30 s of step 5 do not replace it.
    EXPECT_EQ(system->GetRewardedEndlessTreasureDuration(), 3600);
    // A later step with a wait shows it still; one without shows the watch button but refuses.
    EXPECT_TRUE(waiting->greyVideoRewardButton->activeSelf());
    EXPECT_EQ(waiting->timerText->text(),
              EndlessTreasureExtensions::GetFormattedTimerStringWithDays(30));
    EXPECT_FALSE(waiting->rewardedEndlessTreasureTimer->enabled());
    EXPECT_TRUE(LockShown(*waiting));
    EXPECT_TRUE(ready->videoRewardButton->activeSelf());
    EXPECT_FALSE(ready->endlessTreasureButtonListener->AvailableToClaim());

    // Called directly in place of running an hour of frames. The event reaches the later waiting
    // step too, so it changes its button and loses its lock together with the current one.
    system->OnEndlessTreasureRewardedDurationTimerFinished();
    for (auto* view : {current, waiting}) {
        EXPECT_TRUE(view->videoRewardButton->activeSelf());
        EXPECT_FALSE(view->greyVideoRewardButton->activeSelf());
        EXPECT_FALSE(LockShown(*view));
    }
    EXPECT_FALSE(current->rewardedEndlessTreasureTimer->enabled());
    EXPECT_TRUE(current->endlessTreasureButtonListener->AvailableToClaim());
    // What a step looks like does not decide whether it can be claimed: this one now shows the
    // watch button without a lock, but it is not the current step and still refuses.
    EXPECT_FALSE(waiting->endlessTreasureButtonListener->AvailableToClaim());
    EXPECT_FALSE(ready->endlessTreasureButtonListener->AvailableToClaim());
}

TEST_F(EndlessTreasurePopupTest, ALaterRewardedStepOfAnHourShowsGreyAndTheHourAsStillText) {
    Boot(true);
    // The progress is left at its start, so the current step is a free one and the rewarded step
    // sits at window 2.
    auto* popup = Open<EndlessTreasureSixLayoutPopupUI>();  // from 0: step 2 waits 3600 s
    auto* later = dynamic_cast<EndlessTreasureRewardedStepUI*>(popup->stepUIBaseList[2].Get());
    ASSERT_NE(later, nullptr);
    EXPECT_TRUE(later->greyVideoRewardButton->activeSelf());
    EXPECT_FALSE(later->videoRewardButton->activeSelf());
    // 3600 s is one hour, 00 minutes and 00 seconds. With the timer off, the text stands still and
    // does not count down.
    EXPECT_EQ(later->timerText->text(), "01:00:00");
    EXPECT_FALSE(later->rewardedEndlessTreasureTimer->enabled());
    EXPECT_TRUE(LockShown(*later));
    EXPECT_LE(system->GetRewardedEndlessTreasureDuration(), 0) << "no wait starts for it";
}

}  // namespace
}  // namespace pev
