/*
 * Runs the popup and waiting steps in real tutorials and checks in which frame each one lets the
 * next begin. The fixture joins a popup rig, which supplies the manager, the runner and the frame
 * counter, with a container that supplies the signal bus, the tutorial sound and the injection of
 * content. A test usually lists the steps under test with a marking step last, starts them on the
 * rig's runner, and moves time on by running frames. The tutorial, the steps and the rig must all
 * stay alive until the run is done.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../ui/popup/popup_rig.h"
#include "platform/di/container.h"
#include "platform/di/injectable_registry.h"
#include "platform/di/signal_bus.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/input.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/time.h"
#include "startup/signals/gameplay_signals.h"
#include "tutorial/definitions/tutorial_multi_steps.h"
#include "tutorial/references/vared3a_tutorial_references.h"
#include "tutorial/steps/package_tutorial_step.h"
#include "tutorial/steps/tutorial_step_popups.h"
#include "tutorial/steps/tutorial_step_waits.h"
#include "tutorial/views/tutorial_popup_parts.h"
#include "tutorial/views/tutorial_sound_middle_man.h"
#include "ui/audio/recording_audio_controller.h"
#include "ui/views/level_popup_views.h"

namespace pev {
namespace {

using test::PopupRig;

// Records the frame in which the tutorial reached it.
class MarkStep : public TutorialStepAbstract {
  public:
    // Takes a pointer, so the frame is read when the step runs and not when it is built. The
    // counter must outlive the step.
    explicit MarkStep(const int* frame) : frame_(frame) {}
    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences>) override {
        reachedAt.push_back(*frame_);
        // The co_return is what makes this function a coroutine; there is nothing to wait for, so
        // the next step starts in the same frame.
        co_return;
    }
    void CloseTutorialStep() override {}
    std::vector<int> reachedAt;

  private:
    const int* frame_;
};

// Holds the tutorial until the test opens it.
class GateStep : public TutorialStepAbstract {
  public:
    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences>) override {
        // The condition reads the member through this, so a test opens the gate by setting open
        // and then running a frame. The step must stay alive as long as the wait does.
        co_yield engine::WaitUntil([this] { return open; });
    }
    void CloseTutorialStep() override {}
    bool open = false;
};

// Gives the top popup's view continue buttons, as a tutorial popup's view has.
class AddContinueButtonsStep : public TutorialStepAbstract {
  public:
    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override {
        // Needs an open popup, so it has to stand after the open step, and before the wait step,
        // which looks for the buttons when it starts.
        Popup* top = references->popupManager->ActivePopup();
        engine::GameObject* view = top->PopupTransformInScene()->gameObject();
        auto* part = view->AddComponent<TapToContinueTutorialStepPopupUI>();
        button = engine::GameObject::CreateUI("TapToContinue", view->transform())
                     ->AddComponent<engine::Button>();
        part->tapToContinueButtons.emplace_back(button);
        co_return;
    }
    void CloseTutorialStep() override {}
    engine::Button* button = nullptr;
};

// A component of the tutorial content that shows whether the copy was injected.
class ContentProbe : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "TutorialStepsTestContentProbe";
    // The container calls this when it injects the component. In a copy that was created without
    // injection the pointer stays null, which is what the content test looks for.
    void Construct(std::shared_ptr<di::SignalBus> bus) { injected = std::move(bus); }
    std::shared_ptr<di::SignalBus> injected;
};

class TutorialStepsTest : public ::testing::Test {
  protected:
    static constexpr const char* kContentKey = "tests/tutorial/Content";
    static constexpr const char* kWithParentKey = "popups/Popup_TestWithContentParent";

    TutorialStepsTest() {
        // A function-local static runs its initializer once per process, so the component type is
        // registered a single time however many tests build this fixture.
        static const bool registered = [] {
            di::RegisterComponent<ContentProbe>(ContentProbe::kTypeName);
            return true;
        }();
        static_cast<void>(registered);
        engine::RegisterRenderingTypes();  // the shipped popup's sprites
        DefineAssets();
        di::SignalBusInstaller::Install(*container);
        di::DeclareSignal<SignalOnTutorialShow>(*container);
        container->Bind<AudioController>().FromInstance(std::shared_ptr<AudioController>(audio));
        // NonLazy makes Build create the sound listener although no test resolves it. Without
        // that, nothing would be listening when an open step announces itself, and no sound would
        // be played.
        container->BindInterfacesAndSelfTo<TutorialSoundMiddleMan>().AsSingle().NonLazy();
        container->Build();
        references->popupManager = rig.manager;
        references->signalBus = container->Resolve<di::SignalBus>();
        // The steps create their content through this container, so the content's components get
        // the same signal bus as the references hold.
        references->instantiator = container;
        references->TutorialDataModel = std::make_shared<TutorialDataModel>();
        references->playerData = std::make_shared<PlayerData>();
    }
    ~TutorialStepsTest() override {
        // Time scale and the asset library are shared by the whole process, so what a test changed
        // there is put back here, even when one of its assertions ended it early.
        engine::Time::SetTimeScale(1.0f);
        container->Dispose();
        for (const char* key : {kContentKey, kWithParentKey, "tests/tutorial/View_WithParent"})
            engine::AssetLibrary::Instance().Unload(key);
    }

    void DefineAssets() {
        const nlohmann::json rect = {{"type", "RectTransform"},
                                     {"fields", nlohmann::json::object()}};
        auto& library = engine::AssetLibrary::Instance();
        library.LoadFromJson(
            kContentKey,
            {{"type", "ObjectTemplate"},
             {"root",
              {{"name", "Content"}, {"components", {rect, {{"type", ContentProbe::kTypeName}}}}}}});
        // The content parent sits inside Popup_Container, the sub-container. The popup therefore
        // offers both places, and the content test can tell which of them the step prefers.
        const nlohmann::json parent = {
            {"name", "ContentParent"},
            {"components", {rect, {{"type", TutorialPopupContentParentReferencer::kTypeName}}}}};
        const nlohmann::json sub = {
            {"name", "Popup_Container"}, {"components", {rect}}, {"children", {parent}}};
        library.LoadFromJson(
            "tests/tutorial/View_WithParent",
            {{"type", "ObjectTemplate"},
             {"root", {{"name", "View_WithParent"}, {"components", {rect}}, {"children", {sub}}}}});
        // The popup names its view by asset key, and the view is loaded first so that the key can
        // be resolved.
        library.LoadFromJson(
            kWithParentKey,
            {{"type", "Popup"},
             {"fields", {{"prefab", {{"asset", "tests/tutorial/View_WithParent"}}}}}});
    }

    // Runs the steps as one tutorial on the app-wide runner, as the controller does.
    engine::Coroutine Run(const std::vector<TutorialStepAbstract*>& steps) {
        // The tutorial is a member because its coroutine goes on over later frames, after Run has
        // returned. A new Run destroys the previous tutorial, so start one only when the last has
        // finished.
        tutorial = std::make_unique<TutorialMultiSteps>();
        tutorial->tutorialName = "StepsUnderTest";
        for (auto* step : steps) tutorial->tutorialSteps.emplace_back(step);
        return rig.runner->StartCoroutine(tutorial->ShowTutorial(references));
    }
    // The limit keeps a wait that never ends from hanging the test. It returns quietly when the
    // limit is reached, so the caller has to check the run or the mark afterwards.
    void RunFramesUntil(const engine::Coroutine& run, int maxFrames = 100) {
        for (int i = 0; i < maxFrames && !run.IsDone(); ++i) rig.RunFrames(1);
    }
    Popup* PopupA() { return rig.Get("A"); }

    PopupRig rig{true};
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<test::RecordingAudioController> audio =
        std::make_shared<test::RecordingAudioController>();
    std::shared_ptr<Vared3ATutorialReferences> references =
        std::make_shared<Vared3ATutorialReferences>();
    std::unique_ptr<TutorialMultiSteps> tutorial;
    // Shares the rig's counter, which Mark sets back to zero, so recorded frames count from the
    // last Mark.
    MarkStep mark{&rig.frame};
};

// The popup opens, its buttons are bound, the wait ends when one is pressed and the popup
// has closed; the next step starts only after the close animation.
TEST_F(TutorialStepsTest, OpenThenWaitForButtonsEndsAfterAPressAndTheClose) {
    TutorialStepOpenPopup open;
    open.popupToOpen = engine::Ref<Popup>(PopupA());
    AddContinueButtonsStep buttons;
    TutorialStepWaitForButtonsPressedAndClosePopup wait;
    wait.popupToClose = engine::Ref<Popup>(PopupA());
    int finished = 0;
    // Subscribed before the early CloseTutorialStep call, so the count would also show an event
    // raised by that call. It must still be 0 after the real press and reach 1 only with the
    // close.
    auto onFinished = wait.OnTutorialStepFinished().Subscribe([&] { ++finished; });
    // A press before the step started: it clears the flag when it starts.
    wait.CloseTutorialStep();

    rig.Mark();
    engine::Coroutine run = Run({&open, &buttons, &wait, &mark});
    EXPECT_EQ(rig.manager->ActivePopup(), PopupA()) << "the open step ends at once";
    // Six frames without a press: were the flag from the early call still set, the wait would have
    // ended in one of them.
    rig.RunFrames(6);
    EXPECT_TRUE(mark.reachedAt.empty());
    EXPECT_FALSE(run.IsDone());

    ASSERT_NE(buttons.button, nullptr);
    buttons.button->Press();
    const int pressedAt = rig.frame;
    EXPECT_EQ(finished, 0) << "the close is still to come";
    RunFramesUntil(run);
    ASSERT_TRUE(run.IsDone());
    ASSERT_EQ(mark.reachedAt.size(), 1u);
    // The press comes at frame 6, so the mark may not appear before frame 10.
    EXPECT_GE(mark.reachedAt[0], pressedAt + 4) << "the pop-out lasts four frames";
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(rig.manager->IsPopupInStack(PopupA()));
    const auto names = rig.Names();
    EXPECT_NE(std::find(names.begin(), names.end(), "Closed(A)"), names.end());
    // A tutorial that ran to its end is entered in the shown list under its name.
    EXPECT_TRUE(references->TutorialDataModel->HasShownGivenTutorial("StepsUnderTest"));
}

TEST_F(TutorialStepsTest, APopupWithoutContinueButtonsIsClosedAndTheTutorialGoesOn) {
    TutorialStepOpenPopup open;
    open.popupToOpen = engine::Ref<Popup>(PopupA());
    TutorialStepWaitForButtonsPressedAndClosePopup wait;
    wait.popupToClose = engine::Ref<Popup>(PopupA());
    // With no button to press the wait could never end, so the step closes the popup itself, logs
    // the reason and lets the next step start.
    engine::Coroutine run = Run({&open, &wait, &mark});
    RunFramesUntil(run);
    EXPECT_TRUE(run.IsDone());
    EXPECT_EQ(mark.reachedAt.size(), 1u);
    EXPECT_TRUE(
        rig.log.Contains(TutorialStepWaitForButtonsPressedAndClosePopup::kNoContinueButtonsLog));
    EXPECT_FALSE(rig.manager->IsPopupInStack(PopupA()));
}

// The shipped tutorial popup, through a manager that serves its view: its continue button
// ends the wait once it has become pressable, and when nobody presses it the popup closes
// itself after its wait, taking its buttons along; the tutorial must not wait on for them.
TEST_F(TutorialStepsTest, TheShippedTutorialPopupEndsTheWaitByItsButtonOrByItsOwnClose) {
    auto views = di::Container::Create();
    // The manager takes the container in its constructor, so it can be bound into it only
    // afterwards. It reuses the rig's popup parent, background and runner, and takes the rig
    // manager's place in the references, so that the steps work on it.
    auto manager = std::make_shared<PopupManager>(
        rig.installer->_popupParent, rig.installer->_background,
        engine::Ref<CoroutineRunner>(rig.runner), views, references->signalBus);
    views->Bind<PopupManager>().FromInstance(manager);
    references->popupManager = manager;
    Popup* shipped = manager->GetPopupWithGiveName(level_popups::kTutorial);
    ASSERT_NE(shipped, nullptr);
    TutorialStepOpenPopup open;
    open.popupToOpen = engine::Ref<Popup>(shipped);
    TutorialStepWaitForButtonsPressedAndClosePopup wait;
    wait.popupToClose = engine::Ref<Popup>(shipped);
    // Both passes use the same popup and the same wait step, so the second also shows that the
    // first pass's press does not count again.
    for (const bool press : {true, false}) {
        SCOPED_TRACE(press ? "pressed" : "left alone");
        // Cleared on every pass, because the checks at the end ask whether this pass alone logged
        // the unpressed close.
        rig.log.Clear();
        engine::Coroutine run = Run({&open, &wait, &mark});
        TapToContinueTutorialStepPopupUI* part = wait.GetTutorialPopupUI(shipped);
        ASSERT_NE(part, nullptr);
        ASSERT_EQ(part->tapToContinueButtons.size(), 1u);
        rig.RunFrames(24);  // three seconds: the button has become pressable
        EXPECT_FALSE(run.IsDone());
        if (press) part->tapToContinueButtons[0]->Press();
        // 200 frames are 25 seconds, which leaves the popup time to close by itself when nobody
        // presses.
        RunFramesUntil(run, 200);
        EXPECT_TRUE(run.IsDone());
        EXPECT_FALSE(manager->IsPopupInStack(shipped));
        EXPECT_EQ(
            rig.log.Contains(TutorialStepWaitForButtonsPressedAndClosePopup::kClosedUnpressedLog),
            !press);
        EXPECT_FALSE(rig.log.Contains(
            TutorialStepWaitForButtonsPressedAndClosePopup::kNoContinueButtonsLog));
    }
    // The manager and its container hold each other, so the test disposes of both itself; the
    // fixture's destructor knows nothing of them.
    manager->Dispose();
    views->Dispose();
}

TEST_F(TutorialStepsTest, OnlyTheCloseOfTheAwaitedPopupAfterTheStartEndsTheWait) {
    // Closed before the step started.
    static_cast<void>(rig.manager->OpenPopup(PopupA()));
    rig.Settle();
    static_cast<void>(rig.manager->ClosePopup(PopupA()));
    rig.Settle();

    TutorialStepWaitForPopupClose wait;
    // The wait starts with the popup already closed, so it must watch for a close still to come
    // and not ask whether the popup is open.
    wait.tutorialPopup = engine::Ref<Popup>(PopupA());
    engine::Coroutine run = Run({&wait, &mark});
    rig.RunFrames(3);
    EXPECT_FALSE(run.IsDone()) << "a close before the start does not count";

    static_cast<void>(rig.manager->OpenPopup(rig.Get("B")));
    rig.Settle();
    static_cast<void>(rig.manager->ClosePopup(rig.Get("B")));
    rig.Settle();
    EXPECT_FALSE(run.IsDone()) << "another popup's close does not count";

    // Opened again and then closed, now while the step is waiting: this is the one close of the
    // three that counts.
    static_cast<void>(rig.manager->OpenPopup(PopupA()));
    rig.Settle();
    static_cast<void>(rig.manager->ClosePopup(PopupA()));
    RunFramesUntil(run);
    EXPECT_TRUE(run.IsDone());
}

// How long each wait lasts, in frames of an eighth of a second.
TEST_F(TutorialStepsTest, TheWaitsLastTheirTime) {
    struct Row {
        const char* name;
        std::function<TutorialStepAbstract*()> make;
        int frames;
    };
    // The steps are declared outside the table and the rows only return their addresses, so each
    // outlives the run that uses it.
    TutorialStepDelay zero;
    TutorialStepDelay negative;
    negative.waitForSeconds = -2.0f;
    TutorialStepDelay longer;
    longer.waitForSeconds = 1.5f;
    TutorialStepClosePopup refused;  // B is not the top
    refused.popup = engine::Ref<Popup>(rig.Get("B"));
    // A is opened so that B is not on top and the manager refuses to close it.
    static_cast<void>(rig.manager->OpenPopup(PopupA()));
    rig.Settle();
    // A frame lasts an eighth of a second, so 1.5 s is 1.5 * 8 = 12 frames. A zero or negative
    // delay and a refused close still take one frame; none of them ends in the frame it started
    // in.
    const Row rows[] = {
        {"delay 0", [&] { return &zero; }, 1},
        {"delay below 0", [&] { return &negative; }, 1},
        {"delay 1.5 s", [&] { return &longer; }, 12},
        {"refused close", [&] { return &refused; }, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mark.reachedAt.clear();
        // Counting starts again at zero for each row, so the recorded frame is the length of the
        // wait.
        rig.Mark();
        engine::Coroutine run = Run({row.make(), &mark});
        RunFramesUntil(run);
        ASSERT_EQ(mark.reachedAt.size(), 1u);
        EXPECT_EQ(mark.reachedAt[0], row.frames);
    }
    EXPECT_TRUE(rig.log.Contains("You tried to close 'Popup_B'"));
    EXPECT_EQ(rig.manager->ActivePopup(), PopupA());
}

TEST_F(TutorialStepsTest, ADelayIsScaledTimeAndStandsStillAtTimeScaleZero) {
    TutorialStepDelay delay;
    delay.waitForSeconds = 1.5f;
    engine::Time::SetTimeScale(0.0f);
    engine::Coroutine run = Run({&delay, &mark});
    // Forty frames would be five seconds at normal scale, well over the 1.5 s asked for, yet none
    // of it counts.
    rig.RunFrames(40);
    EXPECT_FALSE(run.IsDone());
    engine::Time::SetTimeScale(1.0f);
    rig.Mark();
    RunFramesUntil(run);
    ASSERT_EQ(mark.reachedAt.size(), 1u);
    // Exactly 12 frames after the scale returns to 1: the wait had its full length left, so the
    // frozen frames took nothing from it.
    EXPECT_EQ(mark.reachedAt[0], 12);
}

TEST_F(TutorialStepsTest, AClosingPopupEndsTheCloseStepWithItsRoutine) {
    static_cast<void>(rig.manager->OpenPopup(PopupA()));
    rig.Settle();
    TutorialStepClosePopup close;
    close.popup = engine::Ref<Popup>(PopupA());
    rig.Mark();
    // The step waits for the close routine itself, so the mark comes only after the four frames of
    // the pop-out.
    engine::Coroutine run = Run({&close, &mark});
    RunFramesUntil(run);
    ASSERT_EQ(mark.reachedAt.size(), 1u);
    EXPECT_GE(mark.reachedAt[0], 4) << "after the pop-out";
    EXPECT_FALSE(rig.manager->IsPopupInStack(PopupA()));
}

TEST_F(TutorialStepsTest, ATapCountsFromTheFrameTheStepStartsIn) {
    GateStep gate;
    TutorialStepWaitForTapAnywhere tap;
    // The gate holds the tap step back while the first press arrives, so that press belongs to a
    // frame in which the step was not yet waiting.
    engine::Coroutine run = Run({&gate, &tap, &mark});
    // A tap before the step started.
    engine::Input::InjectPointerDown({10, 10});
    rig.RunFrames(1);
    engine::Input::InjectPointerUp({10, 10});
    // The gate opens with only a release pending. The tap step starts in these frames and sees no
    // new press, so it must still be waiting.
    gate.open = true;
    rig.RunFrames(3);
    EXPECT_FALSE(run.IsDone());

    // A tap in the step's first frame.
    GateStep gate2;
    TutorialStepWaitForTapAnywhere tap2;
    MarkStep mark2{&rig.frame};
    engine::Input::InjectPointerDown({10, 10});
    rig.RunFrames(1);
    EXPECT_TRUE(run.IsDone()) << "the first tap ends the first wait";
    engine::Input::InjectPointerUp({10, 10});
    rig.RunFrames(1);

    engine::Coroutine second = Run({&gate2, &tap2, &mark2});
    rig.RunFrames(2);
    // The gate opens and the press arrives before the same frame. The step starts in that frame
    // and has to notice the press at once, so the mark carries the same frame number.
    gate2.open = true;
    engine::Input::InjectPointerDown({10, 10});
    rig.RunFrames(1);
    const int tappedIn = rig.frame;
    EXPECT_TRUE(second.IsDone());
    ASSERT_EQ(mark2.reachedAt.size(), 1u);
    EXPECT_EQ(mark2.reachedAt[0], tappedIn);
    // Pointer input is shared by the process, so the press is released and a frame is run to leave
    // none for the next test.
    engine::Input::InjectPointerUp({10, 10});
    rig.RunFrames(1);
}

// The content lands under the content parent when the view has one, else under the
// sub-container, and its components are injected.
TEST_F(TutorialStepsTest, TheTutorialContentLandsInThePopupInjected) {
    auto content = engine::AssetLibrary::Instance().Load<engine::ObjectTemplate>(kContentKey);
    ASSERT_NE(content, nullptr);
    struct Row {
        const char* name;
        Popup* popup;
        const char* parentName;
    };
    // The first popup has a marked content parent inside its sub-container, the second has only
    // the sub-container, so the two rows cover the choice and the fallback.
    const Row rows[] = {
        {"content parent", rig.manager->GetPopupWithGiveName("Popup_TestWithContentParent"),
         "ContentParent"},
        {"sub-container", PopupA(), "Popup_Container"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.popup, nullptr);
        TutorialStepOpenPopup open;
        open.popupToOpen = engine::Ref<Popup>(row.popup);
        open.tutorialContentTemplate = engine::Ref<const engine::ObjectTemplate>(content);
        // No frame is run before the checks: the open step ends at once, and the content must
        // already be in the view by then.
        engine::Coroutine run = Run({&open});
        EXPECT_TRUE(run.IsDone());
        auto* probe = row.popup->ObjectInScene->GetComponentInChildren<ContentProbe>();
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->transform()->parent()->gameObject()->name(), row.parentName);
        // Being the same bus as in the references shows that the content was created through the
        // fixture's container.
        EXPECT_EQ(probe->injected, references->signalBus);
        static_cast<void>(rig.manager->ClosePopup(row.popup));
        rig.Settle();
    }
}

TEST_F(TutorialStepsTest, AnAdditiveOpenLeavesThePopupBelowVisible) {
    static_cast<void>(rig.manager->OpenPopup(PopupA()));
    rig.Settle();
    struct Row {
        bool additive;
        bool belowVisible;
    };
    // A stays open below during both rows, and B is closed at the end of each, so the second row
    // starts from the same stack as the first.
    for (const Row row : {Row{true, true}, Row{false, false}}) {
        SCOPED_TRACE(row.additive ? "additive" : "normal");
        TutorialStepOpenPopup open;
        open.popupToOpen = engine::Ref<Popup>(rig.Get("B"));
        open.openAdditive = row.additive;
        static_cast<void>(Run({&open}));
        rig.Settle();
        EXPECT_EQ(rig.manager->ActivePopup(), rig.Get("B"));
        EXPECT_EQ(rig.Window("A")->activeSelf(), row.belowVisible);
        static_cast<void>(rig.manager->ClosePopup(rig.Get("B")));
        rig.Settle();
    }
}

TEST_F(TutorialStepsTest, OnlyTheGamesOpenStepPlaysTheTutorialSound) {
    TutorialStepOpenPopup game;
    game.popupToOpen = engine::Ref<Popup>(PopupA());
    PackageTutorialStep<TutorialStepOpenPopup> package;
    package.popupToOpen = engine::Ref<Popup>(rig.Get("B"));
    int started = 0;
    auto onStarted = package.OnTutorialStepStarted().Subscribe([&] { ++started; });
    // The package step runs first, while the list of played sounds is still empty. The started
    // count shows that it did run, so the silence is not that of a step that never began.
    static_cast<void>(Run({&package}));
    EXPECT_TRUE(audio->played.empty());
    EXPECT_EQ(started, 1);
    static_cast<void>(Run({&game}));
    // Comparing the whole list shows that the game's step plays the sound once and that the
    // package step added nothing.
    EXPECT_EQ(audio->played, (std::vector<std::string>{"UISounds/NewItemInfoPopup"}));
}

// Authored tutorials name either kind; both load as the same step.
TEST_F(TutorialStepsTest, BothKindsLoadFromTheirAuthoredNames) {
    auto& library = engine::AssetLibrary::Instance();
    const nlohmann::json fields = {{"openAdditive", true}, {"openBackground", false}};
    library.LoadFromJson("tests/tutorial/GameOpen",
                         {{"type", "TutorialStepOpenPopup"}, {"fields", fields}});
    // The prefix in the type name selects the package kind. It loads through the same C++ type as
    // the game's step and differs in whether it announces the tutorial.
    library.LoadFromJson("tests/tutorial/PackageOpen",
                         {{"type", "Pevrona.TutorialStepOpenPopup"}, {"fields", fields}});
    library.LoadFromJson("tests/tutorial/PackageDelay", {{"type", "Pevrona.TutorialStepDelay"},
                                                         {"fields", {{"waitForSeconds", 0.5}}}});
    auto game = library.Load<TutorialStepOpenPopup>("tests/tutorial/GameOpen");
    auto package = library.Load<TutorialStepOpenPopup>("tests/tutorial/PackageOpen");
    auto delay = library.Load<TutorialStepDelay>("tests/tutorial/PackageDelay");
    ASSERT_TRUE(game && package && delay);
    EXPECT_TRUE(game->FiresTutorialShow());
    EXPECT_FALSE(package->FiresTutorialShow());
    EXPECT_TRUE(package->openAdditive);
    EXPECT_FALSE(package->openBackground);
    EXPECT_FLOAT_EQ(delay->waitForSeconds, 0.5f);
    // These keys belong to this test alone and the fixture does not unload them, so the test does
    // it.
    for (const char* key :
         {"tests/tutorial/GameOpen", "tests/tutorial/PackageOpen", "tests/tutorial/PackageDelay"})
        library.Unload(key);
}

}  // namespace
}  // namespace pev
