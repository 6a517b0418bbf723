#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_types.h"
#include "startup/signals/gameplay_signals.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "tutorial/controllers/i_get_current_tutorial.h"
#include "tutorial/definitions/tutorial_multi_steps.h"
#include "tutorial/definitions/tutorial_step_abstract.h"
#include "tutorial/views/hand_icon_controller.h"
#include "tutorial/views/tutorial_popup_parts.h"
#include "tutorial/views/tutorial_sound_middle_man.h"
#include "ui/audio/recording_audio_controller.h"
#include "ui/popup/popup.h"

namespace pev {
namespace {

using engine::GameObject;

// The show routine ends at once, so closing is the only thing that leaves a trace. The counter
// rises per call, which lets a test tell one binding on two buttons (2) from a doubled one (4).
class CountingStep : public TutorialStepAbstract {
  public:
    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences>) override { co_return; }
    void CloseTutorialStep() override { ++closes; }
    int closes = 0;
};

// Hands back whatever pointer was stored last, null included, and does not own it.
class FixedCurrentTutorial : public IGetCurrentTutorial {
  public:
    TutorialAbstract* GetCurrentTutorial() override { return current; }
    TutorialAbstract* current = nullptr;
};

class TutorialViewsTest : public ::testing::Test {
  protected:
    TutorialViewsTest() { engine::RegisterUiTypes(); }

    // A popup view with two tap-to-continue buttons.
    TapToContinueTutorialStepPopupUI* TapView() {
        auto* view = GameObject::CreateUI("TutorialPopupView");
        auto* part = view->AddComponent<TapToContinueTutorialStepPopupUI>();
        for (const char* name : {"Background", "Continue"}) {
            // Each button is a child of the view, so switching the view off takes both buttons
            // with it.
            auto* button =
                GameObject::CreateUI(name, view->transform())->AddComponent<engine::Button>();
            part->tapToContinueButtons.emplace_back(button);
        }
        return part;
    }
    // Every button is pressed once per call, so a step bound to both closes twice.
    static void PressAll(TapToContinueTutorialStepPopupUI& part) {
        for (const auto& button : part.tapToContinueButtons) button->Press();
    }

    test::EngineWorld world;
    test::LogCapture log;
};

TEST_F(TutorialViewsTest, ACloseFunctionBoundTwiceIsCalledOncePerPress) {
    auto* part = TapView();
    CountingStep step;
    CountingStep other;
    part->BindCloseFunction(step);
    // Binding the same step again must add nothing: a second subscription on each of the two
    // buttons would give 4 closes instead of 2. A different step is added beside the first and
    // does not replace it.
    part->BindCloseFunction(step);
    part->BindCloseFunction(other);
    PressAll(*part);
    EXPECT_EQ(step.closes, 2);  // once per button
    EXPECT_EQ(other.closes, 2);
}

// Once the view is disabled its buttons call nothing, whoever had bound them; a popup that
// opens again is bound afresh.
TEST_F(TutorialViewsTest, ADisabledViewsButtonsCallNothing) {
    auto* part = TapView();
    CountingStep step;
    int elsewhere = 0;
    part->BindCloseFunction(step);
    // Subscribed on the button itself, not through BindCloseFunction, so the zero below shows that
    // disabling the view clears every listener and not only those the part added. The returned
    // handle is held for the whole test, so the handler does not fall silent merely because its
    // handle went away.
    auto foreign = part->tapToContinueButtons[0]->onClick.Subscribe([&] { ++elsewhere; });
    part->gameObject()->SetActive(false);
    // Enabled again before the presses; otherwise the zeros could come from inactive buttons
    // rather than from removed listeners.
    part->gameObject()->SetActive(true);
    PressAll(*part);
    EXPECT_EQ(step.closes, 0);
    EXPECT_EQ(elsewhere, 0);

    // The step was already bound before the view was disabled. If the duplicate check still
    // remembered it, this call would add nothing and the count would stay at 0.
    part->BindCloseFunction(step);
    PressAll(*part);
    EXPECT_EQ(step.closes, 2);
}

TEST_F(TutorialViewsTest, TheTapPartIsFoundOnThePopupsViewOnly) {
    CountingStep step;
    Popup popup;
    EXPECT_EQ(step.GetTutorialPopupUI(nullptr), nullptr);
    EXPECT_EQ(step.GetTutorialPopupUI(&popup), nullptr);  // no window
    auto* window = GameObject::CreateUI("Window");
    popup.ObjectInScene = engine::Ref<GameObject>(window);
    // Created ahead of the view, so the view is the window's second child and not its first.
    GameObject::CreateUI("Background", window->transform());
    auto* view = GameObject::CreateUI("View", window->transform());
    EXPECT_EQ(step.GetTutorialPopupUI(&popup), nullptr);  // a view without the part
    auto* part = view->AddComponent<TapToContinueTutorialStepPopupUI>();
    EXPECT_EQ(step.GetTutorialPopupUI(&popup), part);
}

// The soft tutorial's texts replace the authored ones each time the view is enabled; any
// other kind, or none, leaves them.
TEST_F(TutorialViewsTest, OnlyASoftTutorialSetsThePopupTexts) {
    TutorialMultiStepsSoft soft;
    // The soft row expects the key itself on screen, which holds only while these keys have no
    // translation.
    soft.titleKey = "TutorialTitleWithoutTranslation";
    soft.descriptionKey = "TutorialDescriptionWithoutTranslation";
    TutorialMultiStepsHard hard;
    TutorialMultiSteps plain;
    struct Row {
        const char* name;
        TutorialAbstract* current;
        std::string title;
        std::string description;
    };
    const Row rows[] = {
        {"soft", &soft, soft.titleKey, soft.descriptionKey},
        {"hard", &hard, "Authored title", "Authored description"},
        {"plain", &plain, "Authored title", "Authored description"},
        {"none", nullptr, "Authored title", "Authored description"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto getter = std::make_shared<FixedCurrentTutorial>();
        auto* view = GameObject::CreateUI("View");
        // Kept inactive while it is put together. The texts are swapped on enabling, so the text
        // parts, the authored strings and the getter must all be in place before SetActive(true).
        view->SetActive(false);
        auto* texts = view->AddComponent<TutorialPopupDescriptionText>();
        texts->titleText =
            GameObject::CreateUI("Title", view->transform())->AddComponent<engine::Text>();
        texts->descriptionText =
            GameObject::CreateUI("Description", view->transform())->AddComponent<engine::Text>();
        texts->titleText->SetText("Authored title");
        texts->descriptionText->SetText("Authored description");
        texts->Construct(di::Optional<IGetCurrentTutorial>(getter));
        // Stored after Construct, so the view passes only if it asks for the current tutorial when
        // it is enabled instead of capturing it at construction.
        getter->current = row.current;
        view->SetActive(true);
        EXPECT_EQ(texts->titleText->text(), row.title);
        EXPECT_EQ(texts->descriptionText->text(), row.description);
    }
}

TEST_F(TutorialViewsTest, TheHandIconStandsOnItsTargetUntilItIsCleared) {
    auto* hand = GameObject::Create("Hand")->AddComponent<HandIconController>();
    auto* target = GameObject::Create("Ball");
    target->transform()->SetPosition({3, 1, -2});
    hand->SetTargetBallToFollow(target->transform());
    world.RunFrame();
    EXPECT_EQ(hand->transform()->position(), engine::Vector3(3, 1, -2));
    // Clearing the target ends the following but does not move the hand: the ball goes to the
    // origin, a frame runs, and the hand still stands at (3, 1, -2).
    hand->SetTargetBallToFollow(nullptr);
    target->transform()->SetPosition({0, 0, 0});
    world.RunFrame();
    EXPECT_EQ(hand->transform()->position(), engine::Vector3(3, 1, -2));
}

TEST_F(TutorialViewsTest, TheTutorialSoundPlaysOncePerShownPopupUntilDisposed) {
    auto container = di::Container::Create();
    di::SignalBusInstaller::Install(*container);
    di::DeclareSignal<SignalOnTutorialShow>(*container);
    auto audio = std::make_shared<test::RecordingAudioController>();
    container->Bind<AudioController>().FromInstance(std::shared_ptr<AudioController>(audio));
    // Nothing here resolves the listener, so NonLazy is what gets it created during Build and
    // subscribed before the first signal is fired.
    container->BindInterfacesAndSelfTo<TutorialSoundMiddleMan>().AsSingle().NonLazy();
    container->Build();
    auto bus = container->Resolve<di::SignalBus>();
    bus->Fire(SignalOnTutorialShow{});
    EXPECT_EQ(audio->played, (std::vector<std::string>{"UISounds/NewItemInfoPopup"}));
    // Disposal has to take the listener off the bus; otherwise the second signal would add a sound
    // to the emptied list.
    container->Dispose();
    audio->played.clear();
    // The bus outlives the level scene's container.
    bus->Fire(SignalOnTutorialShow{});
    EXPECT_TRUE(audio->played.empty());
}

}  // namespace
}  // namespace pev
