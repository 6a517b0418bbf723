/*
 * Checks components that change an element's colour, interactable flag or local position when
 * tutorial, booster and concept signals are fired. The fixture declares the signals in a
 * container, binds a data model and a fake loader, builds the container and keeps the resolved
 * bus. A test then makes an element, adds a modifier through the container, fires signals and
 * reads the element back. Colour and button changes are checked straight after the signal, while
 * moves need the world to run for longer than their duration. The position tests also run a frame
 * before their first signal, because the default position is kept in Start.
 */
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/models/tutorial_data_model.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rendering/renderer.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "startup/signals/gameplay_signals.h"
#include "startup/signals/level_signals.h"
#include "startup/signals/meta_signals.h"
#include "startup/signals/ui_signals.h"
#include "support/scene_fixture.h"
#include "ui/toolkit/i_concept_loader.h"
#include "ui/toolkit/state_modifiers/booster_selection_modifiers.h"
#include "ui/toolkit/state_modifiers/concept_slide_listed_items.h"
#include "ui/toolkit/state_modifiers/position_modifiers.h"
#include "ui/toolkit/state_modifiers/tutorial_modifiers.h"

namespace pev {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Red, green and blue all differ, so a channel lost or swapped when the colour is restored fails
// the comparison.
const Color kOwn{0.2f, 0.4f, 0.6f, 1.0f};
// The colour expected from a modifier whose disabled colour is not overridden. No test here sets
// it, so it has to stay equal to the modifiers' default.
const Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

class FakeConceptLoader : public IConceptLoader {
  public:
    // A test may flip this halfway through: the getter returns the current value, so the next
    // query sees the change.
    bool inspecting = false;
    bool IsCurrentRoomOnInspect() const override { return inspecting; }
};

// The members are public because the case table calls Add through a StateModifiersTest reference.
// TEST_F bodies live in a derived class, and C++ does not let a derived class reach protected
// members through a reference to its base.
class StateModifiersTest : public ::testing::Test {
  public:
    // The member initializers below run before this body, so container, tutorials and
    // conceptLoader already exist. Signals and bindings are registered before Build, and the bus
    // is resolved after it. When a test starts to fire another signal type, declare it here, ahead
    // of Build.
    StateModifiersTest() {
        di::SignalBusInstaller::Install(*container);
        di::DeclareSignal<IFocusOnTutorialBalls::Focus>(*container);
        di::DeclareSignal<IFocusOnTutorialBalls::ClearFocus>(*container);
        di::DeclareSignal<IEnableButtonsEvent::DarkenSettingsButton>(*container);
        di::DeclareSignal<PevSignalBoosterSelected>(*container);
        di::DeclareSignal<PevSignalBoosterTargetSelected>(*container);
        di::DeclareSignal<PevSignalBoosterUsageAborted>(*container);
        di::DeclareSignal<PevSignalBoosterUsageCompleted>(*container);
        di::DeclareSignal<ICloseGameplayObjects::CloseUI>(*container);
        di::DeclareSignal<IConceptEvents::QuestInspectStarted>(*container);
        di::DeclareSignal<IConceptEvents::QuestInspectCompleted>(*container);
        di::DeclareSignal<IConceptEvents::DecorationInspectStarted>(*container);
        di::DeclareSignal<IConceptEvents::DecorationInspectCompleted>(*container);
        // Both objects are bound as instances that the fixture also holds, so a test can change
        // their state after the modifiers were created.
        container->Bind<TutorialDataModel>().FromInstance(tutorials);
        container->Bind<IConceptLoader>().FromInstance(conceptLoader);
        container->Build();
        bus = container->Resolve<di::SignalBus>();
    }
    // Disposes of the container while the other members still exist; they are destroyed after this
    // body, in reverse order of declaration.
    ~StateModifiersTest() override { container->Dispose(); }

    // An element with an image, a text, a sprite, a mesh and a button, all coloured kOwn.
    GameObject* Element(bool active = true) {
        GameObject* go = GameObject::CreateUI("Element");
        // Set before the components are added, so with active false they are added to an object
        // that is already inactive.
        go->SetActive(active);
        go->AddComponent<engine::Image>()->SetColor(kOwn);
        go->AddComponent<engine::Button>();
        // The start position of the move tests. Their targets are this plus the offset: with an
        // offset of -100 in y, 20 - 100 gives -80.
        go->rectTransform()->SetLocalPosition({10, 20, 0});
        return go;
    }
    // Creates the modifier through the container and then runs setup on it, if one was given.
    // Setup therefore comes after creation: a value that is read when the component wakes must be
    // set on an inactive object, which the test activates afterwards.
    template <class T>
    T* Add(GameObject* go, const std::function<void(T&)>& setup = {}) {
        T* t = container->InstantiateComponent<T>(*go);
        if (setup) setup(*t);
        return t;
    }

    // Declared first, so it is constructed before the container and the shared objects and
    // destroyed after them.
    test::EngineWorld world;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<TutorialDataModel> tutorials = std::make_shared<TutorialDataModel>();
    std::shared_ptr<FakeConceptLoader> conceptLoader = std::make_shared<FakeConceptLoader>();
    std::shared_ptr<di::SignalBus> bus;
};

// Each modifier against its signals: the state after each signal, in order.
TEST_F(StateModifiersTest, EachModifierAppliesTheStateOfItsSignals) {
    // The std::function hides the signal's type, so steps with different signals fit in one
    // vector. The expected colour is the one right after firing.
    struct Step {
        std::function<void(di::SignalBus&)> fire;
        Color expected;
    };
    // Copies the signal into the returned closure, so the temporaries written in the table are
    // still valid when the step runs. The generic parameter keeps the exact type, which Fire
    // receives as its argument type.
    const auto fire = [](auto signal) { return [signal](di::SignalBus& b) { b.Fire(signal); }; };
    struct Case {
        const char* name;
        // Gets the fixture as an argument because the lambdas in the table capture nothing. Each
        // names its modifier type itself, which lets one table cover several types.
        std::function<void(StateModifiersTest&, GameObject*)> add;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"tutorial focus image",
         [](StateModifiersTest& t, GameObject* go) { t.Add<OnTutorialFocusChangeImageColor>(go); },
         {{fire(IFocusOnTutorialBalls::Focus{}), kGrey},
          {fire(IFocusOnTutorialBalls::ClearFocus{}), kOwn}}},
        {"settings darken",
         [](StateModifiersTest& t, GameObject* go) {
             t.Add<OnSettingsButtonDarkenChangeImageColor>(go);
         },
         {{fire(IEnableButtonsEvent::DarkenSettingsButton{true}), kGrey},
          {fire(IEnableButtonsEvent::DarkenSettingsButton{false}), kOwn}}},
        {"booster image, no booster of its own",
         [](StateModifiersTest& t, GameObject* go) {
             // With boosterType left alone, each selection greys the image, whether it is type 2,
             // 0 or 4. The three selections are there to try the three endings: target selected,
             // usage aborted and usage completed.
             t.Add<OnBoosterSelectedChangeImageColor>(go);
         },
         {{fire(PevSignalBoosterSelected{2}), kGrey},
          {fire(PevSignalBoosterTargetSelected{}), kOwn},
          {fire(PevSignalBoosterSelected{0}), kGrey},
          {fire(PevSignalBoosterUsageAborted{}), kOwn},
          {fire(PevSignalBoosterSelected{4}), kGrey},
          {fire(PevSignalBoosterUsageCompleted{}), kOwn}}},
        {"booster image of booster 2",
         [](StateModifiersTest& t, GameObject* go) {
             // Selecting type 2 leaves its own image in kOwn, while selecting type 1 greys it. The
             // grey step sits in between so that the final kOwn is a real return.
             t.Add<OnBoosterSelectedChangeImageColor>(
                 go, [](OnBoosterSelectedChangeImageColor& m) { m.boosterType = 2; });
         },
         {{fire(PevSignalBoosterSelected{2}), kOwn},
          {fire(PevSignalBoosterSelected{1}), kGrey},
          {fire(PevSignalBoosterUsageCompleted{}), kOwn}}},
        {"overridden disabled colour",
         [](StateModifiersTest& t, GameObject* go) {
             // The fields are set after the component was created, so this passes only if the
             // modifier reads them later than that, at the latest when the signal arrives.
             t.Add<OnTutorialFocusChangeImageColor>(go, [](OnTutorialFocusChangeImageColor& m) {
                 m.overrideDisabledColor = true;
                 m.disabledColorOverride = Color::red();
             });
         },
         {{fire(IFocusOnTutorialBalls::Focus{}), Color::red()}}},
    };
    for (const Case& c : cases) {
        // Each case gets its own element, so no colour or subscription state is carried over from
        // the case before.
        GameObject* go = Element();
        c.add(*this, go);
        auto* image = go->GetComponent<engine::Image>();
        int step = 0;
        for (const Step& s : c.steps) {
            // No frame is run before the checks, so the colour has to change during Fire itself.
            s.fire(*bus);
            EXPECT_EQ(image->color(), s.expected) << c.name << ", step " << step++;
            // The button's state tint is left alone.
            EXPECT_EQ(image->tint(), Color::white()) << c.name;
        }
        engine::Object::Destroy(go);
        // Gives the world a frame after Destroy before the next case adds its element.
        world.RunFrame();
    }
}

// Three kinds of renderer listen to two signal families: the text and the mesh follow the tutorial
// focus, the sprite follows the booster. Each must return to kOwn on the ending signal of its own
// family.
TEST_F(StateModifiersTest, TextSpriteAndMeshLeavesColourTheirOwnElement) {
    GameObject* textGo = GameObject::CreateUI("Text");
    textGo->AddComponent<engine::Text>()->SetColor(kOwn);
    Add<OnTutorialFocusChangeTextColor>(textGo);
    GameObject* spriteGo = GameObject::Create("Sprite");
    spriteGo->AddComponent<engine::SpriteRenderer>()->SetColor(kOwn);
    Add<OnBoosterSelectedChangeSpriteColor>(spriteGo);
    // The property name is editor data read at creation; set it before the object wakes.
    GameObject* mesh2Go = GameObject::Create("Mesh2");
    mesh2Go->SetActive(false);
    auto* mesh2 = mesh2Go->AddComponent<engine::MeshRenderer>();
    mesh2->material()->SetColor("_BaseColor", kOwn);
    Add<OnTutorialFocusChangeMeshColor>(
        mesh2Go, [](OnTutorialFocusChangeMeshColor& m) { m.colorPropertyName = "_BaseColor"; });
    mesh2Go->SetActive(true);

    bus->Fire(IFocusOnTutorialBalls::Focus{});
    bus->Fire(PevSignalBoosterSelected{1});
    EXPECT_EQ(textGo->GetComponent<engine::Text>()->color(), kGrey);
    EXPECT_EQ(spriteGo->GetComponent<engine::SpriteRenderer>()->color(), kGrey);
    EXPECT_EQ(mesh2->material()->GetColor("_BaseColor"), kGrey);

    bus->Fire(IFocusOnTutorialBalls::ClearFocus{});
    bus->Fire(PevSignalBoosterUsageAborted{});
    EXPECT_EQ(textGo->GetComponent<engine::Text>()->color(), kOwn);
    EXPECT_EQ(spriteGo->GetComponent<engine::SpriteRenderer>()->color(), kOwn);
    EXPECT_EQ(mesh2->material()->GetColor("_BaseColor"), kOwn);
}

TEST_F(StateModifiersTest, ButtonModifiersSwitchTheInteractableFlag) {
    GameObject* focus = Element();
    Add<OnTutorialFocusChangeButtonState>(focus);
    GameObject* booster = Element();
    Add<OnBoosterSelectedChangeButtonState>(booster);
    // Reads the flag from the component each time, so the same helper serves before and after the
    // signals.
    auto on = [](GameObject* go) { return go->GetComponent<engine::Button>()->interactable(); };

    bus->Fire(IFocusOnTutorialBalls::Focus{});
    // Type 0 is a selection like the others here: it must switch the button off, not be taken for
    // "nothing selected".
    bus->Fire(PevSignalBoosterSelected{0});
    EXPECT_FALSE(on(focus));
    EXPECT_FALSE(on(booster));
    bus->Fire(IFocusOnTutorialBalls::ClearFocus{});
    bus->Fire(PevSignalBoosterUsageCompleted{});
    EXPECT_TRUE(on(focus));
    EXPECT_TRUE(on(booster));
}

TEST_F(StateModifiersTest,
       AModifierOnAnObjectThatStartsInactiveReactsOnceShownAlsoWhenHiddenAgain) {
    GameObject* go = Element(false);
    Add<OnTutorialFocusChangeImageColor>(go);
    auto* image = go->GetComponent<engine::Image>();
    go->SetActive(true);
    go->SetActive(false);
    // The object is inactive at this moment. Turning grey shows that the subscription outlives
    // hiding, so an element shown later already has the right colour.
    bus->Fire(IFocusOnTutorialBalls::Focus{});
    EXPECT_EQ(image->color(), kGrey);
}

TEST_F(StateModifiersTest, PositionModifiersMoveBetweenTheirStartAndTheOffset) {
    GameObject* go = Element();
    auto* m =
        Add<OnBoosterSelectedChangeLocalPosition>(go, [](OnBoosterSelectedChangeLocalPosition& p) {
            p.offset = {0, -100, 0};
            p.moveDuration = 0.2f;
        });
    int completed = 0;
    // Counts the ends of moves in both directions, so it must reach 1 after the move out and 2
    // after the return.
    auto sub = m->OnAnimationCompleted().Subscribe([&] { ++completed; });
    world.RunFrame();  // Start keeps the default position
    bus->Fire(PevSignalBoosterSelected{1});
    // 0.3 seconds against a duration of 0.2 leaves a margin, so the check sees the final position
    // and not a point on the way.
    world.RunSeconds(0.3);
    EXPECT_EQ(go->transform()->localPosition(), (Vector3{10, -80, 0}));
    EXPECT_EQ(completed, 1);
    bus->Fire(PevSignalBoosterUsageCompleted{});
    world.RunSeconds(0.3);
    EXPECT_EQ(go->transform()->localPosition(), (Vector3{10, 20, 0}));
    EXPECT_EQ(completed, 2);
}

TEST_F(StateModifiersTest, ACustomDefaultPositionIsWhereItReturns) {
    GameObject* go = Element();
    // The element stands at (10, 20, 0) and never moves out first. The completed signal alone must
    // bring it to the custom default, which replaces the position it had at the start.
    Add<DecorationQuestInspectChangeLocalPosition>(
        go, [](DecorationQuestInspectChangeLocalPosition& p) {
            p.useCustomDefaultPosition = true;
            p.defaultPosition = {1, 2, 3};
        });
    world.RunFrame();
    bus->Fire(IConceptEvents::DecorationInspectCompleted{});
    world.RunSeconds(0.3);
    EXPECT_EQ(go->transform()->localPosition(), (Vector3{1, 2, 3}));
}

TEST_F(StateModifiersTest, TheGameWinModifierDeactivatesOnlyAfterItsMove) {
    GameObject* go = Element();
    // The move takes 0.5 seconds. After 0.25 it is half done and the object must still be active;
    // after 0.6 it is over and the object is off, at y 20 + 300 = 320.
    Add<OnGameWinChangeLocalPosition>(go, [](OnGameWinChangeLocalPosition& p) {
        p.offset = {0, 300, 0};
        p.moveDuration = 0.5f;
    });
    world.RunFrame();
    bus->Fire(ICloseGameplayObjects::CloseUI{});
    world.RunSeconds(0.25);
    EXPECT_TRUE(go->activeSelf());
    world.RunSeconds(0.35);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(go->transform()->localPosition(), (Vector3{10, 320, 0}));
}

TEST_F(StateModifiersTest, DecorationReturnsOnlyOnceTheDecorationTutorialWasShown) {
    GameObject* go = Element();
    // The offset puts the moved position at x 10 - 50 = -40. It stays there through two completed
    // signals, and only the third, with the exact name recorded as shown, brings it back to 10.
    Add<DecorationChangeLocalPosition>(go, [](DecorationChangeLocalPosition& p) {
        p.offset = {-50, 0, 0};
    });
    world.RunFrame();
    bus->Fire(IConceptEvents::QuestInspectStarted{});
    world.RunSeconds(0.3);
    bus->Fire(IConceptEvents::QuestInspectCompleted{});
    world.RunSeconds(0.3);
    EXPECT_EQ(go->transform()->localPosition(), (Vector3{-40, 20, 0}));

    tutorials->ShownTutorialsAdd("decoration");  // other letter case: not the same name
    bus->Fire(IConceptEvents::QuestInspectCompleted{});
    world.RunSeconds(0.3);
    EXPECT_EQ(go->transform()->localPosition(), (Vector3{-40, 20, 0}));

    tutorials->ShownTutorialsAdd("Decoration");
    bus->Fire(IConceptEvents::QuestInspectCompleted{});
    world.RunSeconds(0.3);
    EXPECT_EQ(go->transform()->localPosition(), (Vector3{10, 20, 0}));
}

TEST_F(StateModifiersTest, TheTopBarGoesTheOtherWay) {
    GameObject* go = Element();
    Add<DecorationTopBarChangeLocalPosition>(go, [](DecorationTopBarChangeLocalPosition& p) {
        p.offset = {0, 80, 0};
    });
    world.RunFrame();
    // Completed moves the bar out, to y 20 + 80 = 100, and Started brings it back. The signals
    // have the reverse effect of those in the decoration test above.
    bus->Fire(IConceptEvents::DecorationInspectCompleted{});
    world.RunSeconds(0.3);
    EXPECT_EQ(go->transform()->localPosition(), (Vector3{10, 100, 0}));
    bus->Fire(IConceptEvents::DecorationInspectStarted{});
    world.RunSeconds(0.3);
    EXPECT_EQ(go->transform()->localPosition(), (Vector3{10, 20, 0}));
}

// The slide works on modifiers directly instead of through signals. Each list holds one modifier
// on its own element, so the positions tell which list a call used.
TEST_F(StateModifiersTest, ConceptSlideUsesTheDialogListOnlyWhileTheRoomIsInspected) {
    GameObject* normal = Element();
    auto* normalMod = Add<DecorationTopBarChangeLocalPosition>(normal, [](auto& p) {
        p.offset = {0, 10, 0};
    });
    GameObject* dialog = Element();
    auto* dialogMod = Add<DecorationTopBarChangeLocalPosition>(dialog, [](auto& p) {
        p.offset = {0, 10, 0};
    });
    auto* slide =
        Add<ConceptSlideListedItems>(GameObject::Create("Slide"), [&](ConceptSlideListedItems& s) {
            s._changePositionsList = {engine::Ref<ChangePositionBase>(normalMod)};
            s._dialogChangePositionsList = {engine::Ref<ChangePositionBase>(dialogMod)};
        });
    world.RunFrame();
    const Vector3 start{10, 20, 0};
    const Vector3 moved{10, 30, 0};

    slide->ToNewPosition(true);  // not inspecting: the normal list
    world.RunSeconds(0.3);
    EXPECT_EQ(normal->transform()->localPosition(), moved);
    EXPECT_EQ(dialog->transform()->localPosition(), start);

    // Changed after the slide was created, so the choice of list has to be made at each call.
    conceptLoader->inspecting = true;
    slide->ToNewPosition(true);
    // The argument matters as well as the room: false brings the normal element back to y 20 while
    // the room is inspected, and the dialog element stays at 30.
    slide->ToDefaultPosition(false);
    world.RunSeconds(0.3);
    EXPECT_EQ(dialog->transform()->localPosition(), moved);
    EXPECT_EQ(normal->transform()->localPosition(), start);
}

}  // namespace
}  // namespace pev
