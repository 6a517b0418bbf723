/*
 * Checks the tutorial steps that switch screen controls: focus, the settings button, and the
 * board's input. Most of them act by firing a signal on the bus in the references, and the tests
 * look at the colour or the interactable flag of real elements that listen to it. The step that
 * blocks input instead reaches the input manager through the references, so its tests play taps on
 * a board with an item. Each group of steps runs as a whole tutorial, so going on after a failed
 * step is covered too.
 */
#include "tutorial/steps/tutorial_step_screen_controls.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../gameplay/board/board_scene.h"
#include "../ui/buttons/button_rig.h"
#include "gameplay/board/input_manager.h"
#include "gameplay/loop/game_state_manager.h"
#include "gameplay/topbar/game_top_bar_ui.h"
#include "platform/engine/ui/image.h"
#include "startup/signals/gameplay_signals.h"
#include "startup/signals/match3d_signals.h"
#include "startup/signals/ui_signals.h"
#include "support/board_tap_driver.h"
#include "support/log_capture.h"
#include "tutorial/definitions/tutorial_multi_steps.h"
#include "tutorial/references/vared3a_tutorial_references.h"
#include "ui/buttons/settings/settings_buttons.h"
#include "ui/toolkit/state_modifiers/tutorial_modifiers.h"

namespace pev {
namespace {

using engine::Color;
using engine::GameObject;

// Runs the steps as one tutorial, as the controller does; none of them waits.
void RunTutorial(engine::Behaviour& runner, std::shared_ptr<TutorialReferences> references,
                 const std::vector<TutorialStepAbstract*>& steps) {
    // The tutorial is a local, so its coroutine must be over before this function returns; that is
    // what the check below guards. Tests run several tutorials under this one name and data model,
    // and a finished earlier run does not stop a later one.
    TutorialMultiSteps tutorial;
    tutorial.tutorialName = "ScreenControlsUnderTest";
    for (auto* step : steps) tutorial.tutorialSteps.emplace_back(step);
    const engine::Coroutine run = runner.StartCoroutine(tutorial.ShowTutorial(references));
    EXPECT_TRUE(run.IsDone()) << "the steps act in the frame the tutorial reaches them";
}

class TutorialScreenControlsTest : public ::testing::Test {
  protected:
    // A colour of the element's own, so that a restore to some fixed colour such as white would
    // not pass for a restore to what was there before.
    static constexpr Color kOwn{0.2f, 0.4f, 0.6f, 1.0f};

    TutorialScreenControlsTest() {
        rig.bus->DeclareSignal<SignalEnableSettingsButton>();
        rig.bus->DeclareSignal<IFocusOnTutorialBalls::Focus>();
        rig.bus->DeclareSignal<IFocusOnTutorialBalls::ClearFocus>();
        rig.bus->DeclareSignal<IEnableButtonsEvent::DarkenSettingsButton>();
        references->signalBus = rig.bus;
        references->popupManager = rig.manager;
        references->TutorialDataModel = std::make_shared<TutorialDataModel>();
    }

    // An element with an image and a button, coloured kOwn, carrying modifier T.
    template <class T>
    T* Element(const std::string& name) {
        // The image and the button are added before the modifier, so both are on the object by the
        // time the modifier is created and injected.
        GameObject* go = GameObject::CreateUI(name);
        go->AddComponent<engine::Image>()->SetColor(kOwn);
        go->AddComponent<engine::Button>();
        return rig.container->InstantiateComponent<T>(*go);
    }
    static Color ColourOf(const engine::Component* c) {
        return c->gameObject()->GetComponent<engine::Image>()->color();
    }
    static bool Interactable(const engine::Component* c) {
        return c->gameObject()->GetComponent<engine::Button>()->interactable();
    }

    test::ButtonRig rig;
    std::shared_ptr<Vared3ATutorialReferences> references =
        std::make_shared<Vared3ATutorialReferences>();
};

TEST_F(TutorialScreenControlsTest, FocusTwiceThenClearFocusOnceRestoresEveryElement) {
    auto* image = Element<OnTutorialFocusChangeImageColor>("Image");
    auto* other = Element<OnTutorialFocusChangeImageColor>("OtherImage");
    auto* button = Element<OnTutorialFocusChangeButtonState>("Button");
    TutorialStepFireFocusEvent focus;
    TutorialStepFireClearFocusEvent clear;

    // Focus is fired twice on purpose. A modifier that saved its colour or state on every focus
    // would save the already changed one the second time, and the single clear would then restore
    // the wrong value.
    RunTutorial(*rig.runner, references, {&focus, &focus});
    EXPECT_NE(ColourOf(image), kOwn);
    EXPECT_NE(ColourOf(other), kOwn);
    EXPECT_FALSE(Interactable(button));

    RunTutorial(*rig.runner, references, {&clear});
    EXPECT_EQ(ColourOf(image), kOwn);
    EXPECT_EQ(ColourOf(other), kOwn);
    EXPECT_TRUE(Interactable(button));
}

TEST_F(TutorialScreenControlsTest, TheSettingsButtonIsDarkenedThenBack) {
    auto* settings = Element<OnSettingsButtonDarkenChangeImageColor>("Settings");
    auto* focusOnly = Element<OnTutorialFocusChangeImageColor>("FocusOnly");
    TutorialStepDarkenSettingsButton darken;
    darken.darken = true;
    // Left at its default, darken is off, and that is what brings the colour back.
    TutorialStepDarkenSettingsButton lighten;
    RunTutorial(*rig.runner, references, {&darken});
    EXPECT_NE(ColourOf(settings), kOwn);
    EXPECT_EQ(ColourOf(focusOnly), kOwn) << "only the settings button darkens";
    RunTutorial(*rig.runner, references, {&lighten});
    EXPECT_EQ(ColourOf(settings), kOwn);
}

TEST_F(TutorialScreenControlsTest, TheSettingsAndPauseButtonsFollowTheEnableStep) {
    auto* button = rig.OnNewButton<SettingsGameButtonListener>();
    auto* topBar = GameObject::CreateUI("TopBar")->AddComponent<GameTopBarUI>();
    // The pause button is assigned before Construct hands the bar its bus, so the bar has its
    // button from the first signal on.
    topBar->pauseButton =
        GameObject::CreateUI("Pause", topBar->transform())->AddComponent<engine::Button>();
    topBar->Construct(std::make_shared<GameTopBarUI::LevelEndCarrier>(), nullptr, rig.bus, {});
    // Left at its default, enable is off, so this step disables both buttons. One signal has to
    // reach two separate listeners, the settings button and the top bar.
    TutorialStepEnableSettingsButton off;
    TutorialStepEnableSettingsButton on;
    on.enable = true;
    RunTutorial(*rig.runner, references, {&off});
    EXPECT_FALSE(button->Button()->interactable());
    EXPECT_FALSE(topBar->pauseButton->interactable());
    RunTutorial(*rig.runner, references, {&on});
    EXPECT_TRUE(button->Button()->interactable());
    EXPECT_TRUE(topBar->pauseButton->interactable());
}

TEST_F(TutorialScreenControlsTest, WithoutASignalBusTheStepsLogAndGoOn) {
    references->signalBus.reset();
    TutorialStepFireFocusEvent focus;
    TutorialStepEnableSettingsButton enable;
    // Both steps are in one tutorial, so the second log line can appear only if the first step let
    // the tutorial go on.
    RunTutorial(*rig.runner, references, {&focus, &enable});
    EXPECT_TRUE(rig.log.Contains("TutorialStepFireFocusEvent | No signal bus"));
    EXPECT_TRUE(rig.log.Contains("TutorialStepEnableSettingsButton | No signal bus"));
}

// The board's input, locked and unlocked by the step, against real taps on a real board.
class TutorialBlockGameInputTest : public ::testing::Test, protected test::BoardScene {
  protected:
    // The tap driver needs the camera, which exists already because the BoardScene base is
    // constructed before the members.
    TutorialBlockGameInputTest() : tap(*camera) {
        bus->DeclareSignal<PevSignalFirstInput>();
        firstInputs = bus->Subscribe<PevSignalFirstInput>(
            [this](const PevSignalFirstInput&) { ++firstInputCount; });
        state = GameObject::Create("GameStateManager")->AddComponent<GameStateManager>();
        input = GameObject::Create("InputManager")->AddComponent<InputManager>();
        input->layerMask = GameplayLayers::ItemMask();
        // The shared pointers are built from an empty owner, so they point at the scene's
        // components without owning them and never delete them. The empty Optional means that the
        // input manager has no tutorial controller.
        input->Constructor(bus, std::shared_ptr<GameStateManager>(std::shared_ptr<void>{}, state),
                           std::shared_ptr<CameraHolder>(std::shared_ptr<void>{}, holder),
                           di::Optional<ITutorialController>());
        a = Item("A", {-3, 0.5f, 0});
        Settle();
        state->SetGameState(GameState::Play);
        references->InputManager = engine::Ref<InputManager>(input);
        references->TutorialDataModel = std::make_shared<TutorialDataModel>();
        runner = GameObject::Create("Runner")->AddComponent<engine::Behaviour>();
    }

    void TapA() {
        // The screen point is worked out at each tap from where the item is now. The script has
        // two entries, a press and a release at the same point, and two frames are run to play it.
        const auto at = tap.ScreenPointOf(a->transform()->position());
        engine::Input::PlayPointerScript({{true, at}, {false, at}});
        world.RunFrames(2);
    }

    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    Subscription firstInputs;
    int firstInputCount = 0;
    GameStateManager* state = nullptr;
    InputManager* input = nullptr;
    test::BoardTapDriver tap;
    test::LoggingItem* a = nullptr;
    engine::Behaviour* runner = nullptr;
    // Captures log lines. The inherited log is something else: the list of events that the board's
    // items record, such as "A select".
    test::LogCapture logs;
    std::shared_ptr<Vared3ATutorialReferences> references =
        std::make_shared<Vared3ATutorialReferences>();
};

TEST_F(TutorialBlockGameInputTest, TapsSelectNothingUntilTheInputIsUnblocked) {
    TutorialStepBlockGameInput block;
    block.blockInput = true;
    TutorialStepBlockGameInput unblock;
    RunTutorial(*runner, references, {&block});
    // Two taps are lost here and one follows after the unblock. The log then holds exactly one
    // enter, out and select, so blocked taps are dropped and not kept for later.
    TapA();
    TapA();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(firstInputCount, 0) << "no first input while the board is locked";

    RunTutorial(*runner, references, {&unblock});
    TapA();
    EXPECT_EQ(log, (std::vector<std::string>{"A enter", "A out", "A select"}));
    EXPECT_EQ(firstInputCount, 1);
}

// The map has no board: the step says so and the tutorial goes on.
TEST_F(TutorialBlockGameInputTest, WithoutABoardTheStepOnlyWarns) {
    references->InputManager = {};
    TutorialStepBlockGameInput block;
    block.blockInput = true;
    RunTutorial(*runner, references, {&block});
    // The scene's input manager still exists, but the step knows only the reference, which is
    // empty, so the real input stays enabled.
    EXPECT_TRUE(input->IsInputEnabled());
    EXPECT_TRUE(logs.Contains(TutorialStepBlockGameInput::kNoBoardLog));
}

}  // namespace
}  // namespace pev
