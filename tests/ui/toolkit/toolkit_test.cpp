/*
 * Tests small interface helpers: click listeners on buttons, a navigator over a list of values, a
 * countdown text and the conversion of positions between two cameras. The button tests share one
 * journal, into which both the listeners and the recording audio controller write, so a single
 * vector shows what happened and in which order. The navigator tests compare index, text and both
 * button flags as one value. The timer and camera tests need no shared setup and create their own
 * world.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/time_spent/time_span_provider_behaviour.h"
#include "platform/di/container.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "ui/audio/audio_controller.h"
#include "ui/audio/recording_audio_controller.h"
#include "ui/toolkit/abstract_button_listener.h"
#include "ui/toolkit/generic_timer.h"
#include "ui/toolkit/ui_and_world_camera_pos_exchanger.h"
#include "ui/toolkit/value_navigator_ui.h"

namespace pev {
namespace {

using engine::GameObject;

// The listeners are created by the container and get the journal through this pointer. It is set
// only while a ToolkitTest exists, and they use it without a null check, so a click outside that
// fixture would dereference null.
std::vector<std::string>* gJournal = nullptr;

class PlayButton : public AbstractButtonListener {
  protected:
    void OnClickListener() override { gJournal->push_back("click"); }
};

class ThrowingButton : public AbstractButtonListener {
  protected:
    void OnClickListener() override { throw std::runtime_error("handler failed"); }
};

// Adds only its own listener: a silent button.
class SilentButton : public AbstractButtonListener {
  protected:
    // Replaces the base Awake without calling it. Adding the click listener is all that happens,
    // so no click sound is attached.
    void Awake() override { AddClickListener(); }
    void OnClickListener() override { gJournal->push_back("silent click"); }
};

// Refuses activation, as the life button does while lives are full.
class RefusingButton : public AbstractButtonListener {
  public:
    // The empty override makes activation do nothing, while TryDeActivateButton is inherited
    // unchanged.
    void TryActivateButton() override {}

  protected:
    void OnClickListener() override {}
};

class ToolkitTest : public ::testing::Test {
  protected:
    // The body runs after the members are initialized, so journal already exists when its address
    // is taken. Audio must be bound before a listener is instantiated.
    ToolkitTest() {
        gJournal = &journal;
        container->Bind<AudioController>().FromInstance(audio);
    }
    ~ToolkitTest() override {
        container->Dispose();
        gJournal = nullptr;
    }

    // The button is added first, so the listener finds it on the same object when it is created.
    template <class T>
    T* ListenerOnNewButton() {
        GameObject* go = GameObject::CreateUI("Button");
        go->AddComponent<engine::Button>();
        return container->InstantiateComponent<T>(*go);
    }

    // Declared before audio, which is given its address, and so destroyed after it.
    std::vector<std::string> journal;
    test::EngineWorld world;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<test::RecordingAudioController> audio =
        std::make_shared<test::RecordingAudioController>(&journal);
};

TEST_F(ToolkitTest, OneClickRunsTheHandlerOnceAndThenTheClickSoundOnce) {
    auto* listener = ListenerOnNewButton<PlayButton>();
    listener->Button()->Press();
    // Comparing the whole vector checks the count and the order together: the handler first, then
    // the sound.
    EXPECT_EQ(journal, (std::vector<std::string>{"click", "UISounds/buttonSound"}));
}

TEST_F(ToolkitTest, AFailingHandlerNoLongerSilencesTheClickSound) {
    test::LogCapture log;
    auto* listener = ListenerOnNewButton<ThrowingButton>();
    listener->Button()->Press();
    EXPECT_EQ(journal, (std::vector<std::string>{"UISounds/buttonSound"}));
    // The exception does not leave Press. It is logged once, and the sound that follows the
    // handler is still played.
    EXPECT_EQ(log.Count(engine::LogType::Exception), 1);
}

TEST_F(ToolkitTest, ASubclassThatAddsOnlyItsListenerIsSilentAndANonInteractableButtonIsQuiet) {
    auto* silent = ListenerOnNewButton<SilentButton>();
    silent->Button()->Press();
    EXPECT_EQ(journal, (std::vector<std::string>{"silent click"}));

    // Emptied so that the silent button's entry does not hide whether the second button wrote
    // something.
    journal.clear();
    auto* play = ListenerOnNewButton<PlayButton>();
    play->TryDeActivateButton();
    play->Button()->Press();
    EXPECT_TRUE(journal.empty());
}

TEST_F(ToolkitTest, ARefusingSubclassStaysOffWhileDeactivationAlwaysWorks) {
    auto* refusing = ListenerOnNewButton<RefusingButton>();
    refusing->TryDeActivateButton();
    // Deactivated first, so a flag that is still false afterwards proves that the activation was
    // refused.
    refusing->TryActivateButton();
    EXPECT_FALSE(refusing->GetInteractable());

    auto* play = ListenerOnNewButton<PlayButton>();
    play->TryDeActivateButton();
    EXPECT_FALSE(play->GetInteractable());
    play->TryActivateButton();
    EXPECT_TRUE(play->GetInteractable());
    EXPECT_EQ(play->Button(), play->GetComponent<engine::Button>());
}

class NavigatorTest : public ::testing::Test {
  protected:
    // Builds the two buttons and the text as children, then adds the navigator with a setup
    // callback that fills its references, mode and values as part of AddComponent.
    ValueNavigatorUi* Navigator(NavigationMode mode, std::vector<std::string> values) {
        GameObject* go = GameObject::CreateUI("Navigator");
        auto* prev = GameObject::CreateUI("Prev", go->transform())->AddComponent<engine::Button>();
        auto* next = GameObject::CreateUI("Next", go->transform())->AddComponent<engine::Button>();
        auto* text = GameObject::CreateUI("Text", go->transform())->AddComponent<engine::Text>();
        return go->AddComponent<ValueNavigatorUi>([&](ValueNavigatorUi& n) {
            n.prevBtn = engine::Ref<engine::Button>(prev);
            n.nextBtn = engine::Ref<engine::Button>(next);
            n.text = engine::Ref<engine::Text>(text);
            n.mode = mode;
            n.values = values;
        });
    }
    // Everything a user can see of the navigator. The defaulted comparison lets one EXPECT_EQ
    // check all four fields.
    struct Seen {
        int index;
        std::string text;
        bool prevOn;
        bool nextOn;
        bool operator==(const Seen&) const = default;
    };
    static Seen SeenOf(const ValueNavigatorUi& n) {
        return {n.Index(), n.text->text(), n.prevBtn->interactable(), n.nextBtn->interactable()};
    }

    test::EngineWorld world;
};

TEST_F(NavigatorTest, MovesClampOrWrapAndTheButtonsFollow) {
    struct Case {
        NavigationMode mode;
        int from;
        bool next;
        Seen expected;
    };
    // Values a, b, c have the indexes 0 to 2. In Clamp mode a step past an end stays there and the
    // button towards that end is off. In Loop mode next from 2 gives 0, previous from 0 gives 2,
    // and both buttons stay on.
    const Case cases[] = {
        {NavigationMode::Clamp, 2, true, {2, "c", true, false}},
        {NavigationMode::Clamp, 0, false, {0, "a", false, true}},
        {NavigationMode::Clamp, 0, true, {1, "b", true, true}},
        {NavigationMode::Loop, 2, true, {0, "a", true, true}},
        {NavigationMode::Loop, 0, false, {2, "c", true, true}},
    };
    for (const Case& c : cases) {
        auto* n = Navigator(c.mode, {"a", "b", "c"});
        n->SetIndex(c.from);
        if (c.next)
            n->SelectNext();
        else
            n->SelectPrev();
        EXPECT_EQ(SeenOf(*n), c.expected) << "mode " << static_cast<int>(c.mode) << " from "
                                          << c.from << (c.next ? " next" : " prev");
    }
}

TEST_F(NavigatorTest, NewValuesGoBackToTheFirstAndAnUnknownSelectKeepsTheIndex) {
    auto* n = Navigator(NavigationMode::Clamp, {"a", "b", "c"});
    n->Select("c");
    EXPECT_EQ(n->Index(), 2);
    // Matching is case-sensitive: "C" is not found, and the index stays at 2 instead of falling
    // back to 0.
    n->Select("C");
    EXPECT_EQ(n->Index(), 2);
    // The old index 2 lies outside the new list of two, so the index goes back to 0, where
    // previous is off and next is on.
    n->SetValues({"x", "y"});
    EXPECT_EQ(SeenOf(*n), (Seen{0, "x", false, true}));
    // Runs the function over the values in place and keeps the index: "x" at index 0 becomes "x!".
    n->UpdateValues([](const std::string& v) { return v + "!"; });
    EXPECT_EQ(n->Value(), "x!");
}

TEST_F(NavigatorTest, WithNoValuesNothingIsShownBothButtonsAreOffAndNothingThrows) {
    // An empty list has no valid index in either mode, and wrapping by a count of zero would be a
    // division by zero. The index is still reported as 0, with an empty text.
    for (NavigationMode mode : {NavigationMode::Clamp, NavigationMode::Loop}) {
        auto* n = Navigator(mode, {});
        EXPECT_NO_THROW(n->SelectNext());
        EXPECT_NO_THROW(n->SelectPrev());
        EXPECT_EQ(SeenOf(*n), (Seen{0, "", false, false}));
        EXPECT_EQ(n->Value(), "");
    }
}

// Reads its field at each call, so a test can change the time after the timer was set up.
class FixedSource : public TimeSpanProviderBehaviour {
  public:
    TimeSpan value;
    TimeSpan Time() const override { return value; }
};

TEST(GenericTimerTest, ANegativeSourceTimeShowsTheZeroCountdown) {
    test::EngineWorld world;
    GameObject* go = GameObject::CreateUI("Timer");
    auto* source =
        go->AddComponent<FixedSource>([](FixedSource& s) { s.value = TimeSpan::FromSeconds(-5); });
    auto* text = go->AddComponent<engine::Text>();
    auto* timer = go->AddComponent<GenericTimer>([&](GenericTimer& t) {
        t.source = engine::Ref<TimeSpanProviderBehaviour>(source);
        t.textTimer = engine::Ref<engine::Text>(text);
    });
    // No frame has run yet, so the text must already be written while the timer is added. The
    // remaining time is zero too, which shows that the value is limited and not just its display.
    EXPECT_EQ(text->text(), "00:00:00");
    EXPECT_EQ(timer->RemainingTime(), TimeSpan());

    // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds. The new time is shown after
    // the next frame.
    source->value = TimeSpan::FromSeconds(3725);
    world.RunFrame();
    EXPECT_EQ(text->text(), "01:02:05");
}

TEST(CameraPosExchangerTest, EveryConversionReturnsZeroDepth) {
    test::EngineWorld world;
    auto* mainCamera = GameObject::Create("Main")->AddComponent<engine::Camera>();
    mainCamera->transform()->SetPosition({0, 0, -10});
    auto* uiCamera = GameObject::Create("UI")->AddComponent<engine::Camera>();
    uiCamera->SetOrthographic(true);
    // Set far from the main camera in both x and z, so using the wrong camera in a conversion
    // changes the result.
    uiCamera->transform()->SetPosition({100, 0, -50});
    UIAndWorldCameraPosExchanger exchanger{engine::Ref<engine::Camera>(mainCamera),
                                           engine::Ref<engine::Camera>(uiCamera)};
    // The depth of 7 is not zero, so a conversion that passes z through is caught.
    const engine::Vector3 p{1.0f, 2.0f, 7.0f};
    for (engine::Vector3 r :
         {exchanger.ConvertUIWorldToWorldCameraPos(p), exchanger.ConvertUIToWorldCameraPos(p),
          exchanger.ConvertWorldToUICameraPos(p), exchanger.ConvertWorldToUIWorldCameraPos(p),
          exchanger.FindCenterOfScreen(mainCamera)})
        EXPECT_EQ(r.z, 0.0f);
    // A point on the main camera's axis lands in the middle of the UI camera's screen.
    const engine::Vector3 screen = exchanger.ConvertWorldToUICameraPos({0, 0, 0});
    EXPECT_NEAR(screen.x, uiCamera->pixelWidth() / 2.0f, 0.01f);
    EXPECT_NEAR(screen.y, uiCamera->pixelHeight() / 2.0f, 0.01f);
}

}  // namespace
}  // namespace pev
