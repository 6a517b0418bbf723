// Selection of board items by the finger, in a real physics world, with scripted pointer
// frames.
#include "gameplay/board/input_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board_scene.h"
#include "gameplay/board/input_manager_installer.h"
#include "gameplay/loop/game_state_manager.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "startup/signals/match3d_signals.h"
#include "support/board_tap_driver.h"

namespace pev {
namespace {

using Strings = std::vector<std::string>;
using engine::Input;
using engine::Vector2;
using engine::Vector3;

// Is both a data asset and a tutorial definition, so one object can fill the input manager's
// level1Tutorial reference and also be returned by the fake controller as the tutorial that is
// due.
class NamedTutorial : public engine::DataAsset, public ITutorialDefinition {
  public:
    explicit NamedTutorial(std::string name) : name_(std::move(name)) {}
    const std::string& TutorialName() const override { return name_; }

  private:
    std::string name_;
};

// Stands in for the tutorial system with a single setting, dueHard, which the tests change between
// calls.
class FakeTutorialController : public ITutorialController {
  public:
    // Not owned, so the definition must outlive its use here. Null means that no hard tutorial is
    // due.
    const ITutorialDefinition* dueHard = nullptr;
    const ITutorialDefinition* WillShowTutorial(TutorialKind kind) override {
        // Other kinds report nothing due, even while dueHard is set.
        return kind == TutorialKind::MultiStepsHard ? dueHard : nullptr;
    }
    bool IsCurrentTutorialHard() override { return dueHard != nullptr; }
    bool TryShowCurrentLevelTutorial() override { return false; }
    EventSink<> OnTutorialFinished() override { return finished.AsSink(); }
    Event<> finished;
};

// Puts an InputManager and two selectable items into the board scene. Items report enter, out and
// select to the scene's log, and the tests compare that log with the expected order of events.
class InputManagerTest : public ::testing::Test, protected test::BoardScene {
  protected:
    // The tap driver needs the camera, which the BoardScene base has already created when the
    // members are initialised.
    InputManagerTest() : tap(*camera) {
        // The signal is declared before it is subscribed to; the bus is made by its member
        // initialiser, ahead of this body.
        bus->DeclareSignal<PevSignalFirstInput>();
        firstInputs = bus->Subscribe<PevSignalFirstInput>(
            [this](const PevSignalFirstInput&) { ++firstInputCount; });
        state = engine::GameObject::Create("GameStateManager")->AddComponent<GameStateManager>();
        input = engine::GameObject::Create("InputManager")->AddComponent<InputManager>();
        input->layerMask = GameplayLayers::ItemMask();
        input->level1Tutorial = engine::Ref<engine::DataAsset>(&level1);
        // The shared pointers built from an empty owner only point at the components: they keep no
        // count and delete nothing, because the scene's game objects own them. The tutorial
        // controller is passed with real shared ownership.
        input->Constructor(bus, std::shared_ptr<GameStateManager>(std::shared_ptr<void>{}, state),
                           std::shared_ptr<CameraHolder>(std::shared_ptr<void>{}, holder),
                           std::shared_ptr<ITutorialController>(tutorials));
        // The two items stand 6 units apart, so a press on one cannot also reach the other.
        a = Item("A", {-3, 0.5f, 0});
        b = Item("B", {3, 0.5f, 0});
        Settle();
        // The state manager's start switched input off; play as the level does.
        state->SetGameState(GameState::Play);
    }

    // Each entry one frame: held at the world point, or (nullopt) released where it was.
    void Play(const std::vector<std::optional<Vector3>>& frames) {
        // Turns world points into pointer frames and then runs exactly that many frames. {atA,
        // nullopt} becomes "held at A's screen point", then "released at the same point".
        std::vector<Input::PointerFrame> script;
        Vector2 last{};
        for (const auto& f : frames) {
            // A release repeats the last held position. Before a first press that position is the
            // screen origin.
            if (f) last = tap.ScreenPointOf(*f);
            script.push_back({f.has_value(), last});
        }
        // The whole script is handed over before the first frame runs, so the screen points
        // reflect the camera as it stands now.
        Input::PlayPointerScript(script);
        world.RunFrames(static_cast<int>(frames.size()));
    }

    // A spot well away from the items these tests place, used for presses that should hit nothing.
    static constexpr Vector3 kEmpty{0, 0.5f, 6};

    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    std::shared_ptr<FakeTutorialController> tutorials = std::make_shared<FakeTutorialController>();
    NamedTutorial level1{"Level1Tutorial"};
    Subscription firstInputs;
    int firstInputCount = 0;
    GameStateManager* state = nullptr;
    InputManager* input = nullptr;
    test::BoardTapDriver tap;
    test::LoggingItem* a = nullptr;
    test::LoggingItem* b = nullptr;
};

// Runs several gestures in one scene. The cases show that moving to empty space or to another item
// drops the highlight, while moving to an unclickable item keeps it.
TEST_F(InputManagerTest, TheItemHighlightedInTheLastHeldFrameIsSelectedOnRelease) {
    auto* locked = Item("Locked", {0, 0.5f, -4});
    locked->clickable = false;
    // Lets the new item settle before the positions below are read and aimed at.
    Settle();
    struct Case {
        const char* name;
        std::vector<std::optional<Vector3>> frames;
        Strings expected;
    };
    const Vector3 atA = a->transform()->position();
    const Vector3 atB = b->transform()->position();
    const Vector3 atLocked = locked->transform()->position();
    for (const Case& c : {
             Case{"tap", {atA, std::nullopt}, {"A enter", "A out", "A select"}},
             Case{"held over A for frames",
                  {atA, atA, atA, std::nullopt},
                  {"A enter", "A out", "A select"}},
             Case{"A then empty space", {atA, kEmpty, std::nullopt}, {"A enter", "A out"}},
             Case{"A then B",
                  {atA, atB, std::nullopt},
                  {"A enter", "A out", "B enter", "B out", "B select"}},
             Case{"A then an unclickable item",
                  {atA, atLocked, std::nullopt},
                  {"A enter", "A out", "A select"}},
             Case{"only empty space", {kEmpty, std::nullopt}, {}},
         }) {
        SCOPED_TRACE(c.name);
        // The log is cleared for each case, but firstInputCount is not, which the check after the
        // loop relies on.
        log.clear();
        Play(c.frames);
        EXPECT_EQ(log, c.expected);
        // Whatever the gesture did, no item may stay highlighted into the next case.
        EXPECT_EQ(input->CurrentTouchItem(), nullptr);
    }
    // Four of the six cases end in a selection, yet the signal is expected once.
    EXPECT_EQ(firstInputCount, 1) << "once per level, at the first selection";
    EXPECT_TRUE(input->IsFirstInputReceived());
}

TEST_F(InputManagerTest, ARayThatMissesByLessThanTheSphereRadiusStillSelects) {
    // The box is 0.2 wide and centred on x = 0, so its edge lies at 0.1: a press at x = 0.25
    // misses by 0.15 and one at 0.5 misses by 0.4.
    auto* small = Item("Small", {0, 0.5f, -4}, 0.2f);
    Settle();
    // 0.15 beside the small box's edge: the ray misses, the 0.2 sphere does not.
    Play({Vector3{0.25f, 0.5f, -4}, std::nullopt});
    EXPECT_EQ(log, (Strings{"Small enter", "Small out", "Small select"}));
    log.clear();
    Play({Vector3{0.5f, 0.5f, -4}, std::nullopt});
    EXPECT_EQ(log, Strings{}) << "0.4 beside: out of the sphere's reach";
    (void)small;
}

TEST_F(InputManagerTest, NothingIsSelectedBeforeTheFirstReleaseAndNoCastIsMadeOnRelease) {
    // Written without Play, which releases where the pointer was last held; here the release has
    // to happen over the other item.
    Input::PlayPointerScript({{true, tap.ScreenPointOf(a->transform()->position())},
                              {false, tap.ScreenPointOf(b->transform()->position())}});
    // Frames are run one at a time to show that holding highlights A but sends no first-input
    // signal.
    world.RunFrame();
    EXPECT_EQ(log, Strings{"A enter"});
    EXPECT_EQ(firstInputCount, 0);
    world.RunFrame();
    EXPECT_EQ(log, (Strings{"A enter", "A out", "A select"})) << "released over B, A is chosen";
    EXPECT_EQ(firstInputCount, 1);
}

TEST_F(InputManagerTest, DisabledInputKeepsAStaleItemThatAReleaseSelectsOnceEnabled) {
    // The three frames are consumed one by one: the press on A while enabled, the move to empty
    // space while disabled, and the release after enabling again.
    Input::PlayPointerScript({{true, tap.ScreenPointOf(a->transform()->position())},
                              {true, tap.ScreenPointOf(kEmpty)},
                              {false, tap.ScreenPointOf(kEmpty)}});
    world.RunFrame();
    input->DisableInput();
    world.RunFrame();
    EXPECT_EQ(log, Strings{"A enter"}) << "nothing moves while disabled";
    // The move away was not processed, so A is still the current item although the pointer has
    // left it.
    EXPECT_EQ(input->CurrentTouchItem(), a);
    input->EnableInput();
    world.RunFrame();
    // The release acts on the remembered item, not on what lies under the pointer, so A is
    // selected from empty space.
    EXPECT_EQ(log, (Strings{"A enter", "A out", "A select"}));

    log.clear();
    input->DisableInput();
    // A full press and release while disabled leaves no trace, not even a highlight.
    Play({b->transform()->position(), std::nullopt});
    EXPECT_EQ(log, Strings{});
}

TEST_F(InputManagerTest, AnItemDestroyedWhileHighlightedIsDropped) {
    const Vector2 atA = tap.ScreenPointOf(a->transform()->position());
    Input::PlayPointerScript({{true, atA}, {true, atA}, {false, atA}});
    world.RunFrame();
    // Destroyed between the highlight and the release. The next two frames still hold and release
    // at A's old place, and neither "out" nor "select" may follow.
    engine::Object::Destroy(a->gameObject());
    world.RunFrames(2);
    EXPECT_EQ(log, Strings{"A enter"});
    // A release that selects nothing must not count as the level's first input.
    EXPECT_EQ(firstInputCount, 0);
}

TEST_F(InputManagerTest, APressThatAUiButtonTakesNeverReachesTheBoard) {
    engine::EventSystem::EnsureExists();
    auto* canvasGo = engine::GameObject::CreateUI("Canvas");
    canvasGo->AddComponent<engine::Canvas>();
    canvasGo->AddComponent<engine::GraphicRaycaster>();
    auto* buttonGo = engine::GameObject::CreateUI("Button", canvasGo->transform());
    auto* rect = buttonGo->rectTransform();
    // With anchors and pivot at the lower left corner, the anchored position can be given directly
    // in screen coordinates.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    const Vector2 atA = tap.ScreenPointOf(a->transform()->position());
    // Centres the 100 by 100 button on A's screen point, 50 to each side, so that a press on A
    // also falls on the button.
    rect->SetAnchoredPosition({atA.x - 50, atA.y - 50});
    rect->SetSizeDelta({100, 100});
    // Gives the button a graphic that the raycaster can hit.
    buttonGo->AddComponent<engine::Image>();
    int clicks = 0;
    auto clicked = buttonGo->AddComponent<engine::Button>()->onClick.Subscribe([&] { ++clicks; });
    // One frame passes with the button in place before the pointer script begins.
    world.RunFrame();

    // Held for two frames and released: the button reports one click, and A is not even
    // highlighted.
    Play({a->transform()->position(), a->transform()->position(), std::nullopt});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, Strings{});
    Play({b->transform()->position(), std::nullopt});
    EXPECT_EQ(log, (Strings{"B enter", "B out", "B select"})) << "beside the button";
}

TEST_F(InputManagerTest, GameStatesSwitchInputExceptDuringTheLevelOneHardTutorial) {
    NamedTutorial otherHard{"OtherHard"};
    // A row gives the game state, the hard tutorial that is due, and the input switch before and
    // after the call.
    struct Case {
        GameState state;
        const ITutorialDefinition* dueHard;
        bool before;
        bool after;
    };
    for (const Case& c : {
             Case{GameState::Play, nullptr, false, true},
             Case{GameState::Resume, nullptr, false, true},
             Case{GameState::Pause, nullptr, true, false},
             Case{GameState::Lose, nullptr, true, false},
             Case{GameState::Tutorial, nullptr, true, false},
             Case{GameState::Booster, nullptr, true, false},
             Case{GameState::Start, nullptr, true, false},
             Case{GameState::Play, &level1, false, false},  // the tutorial's steps decide
             Case{GameState::Play, &level1, true, true},
             Case{GameState::Resume, &level1, false, false},
             Case{GameState::Pause, &level1, true, false},
             Case{GameState::Play, &otherHard, false, true},
         }) {
        SCOPED_TRACE(::testing::Message()
                     << static_cast<int>(c.state) << " due "
                     << (c.dueHard ? c.dueHard->TutorialName() : "none") << " from " << c.before);
        // Set before ControlInput, which must see the tutorial that belongs to this row.
        tutorials->dueHard = c.dueHard;
        // Forces the starting value, so a row can tell "left alone" from "switched". With level1
        // due, Play keeps false as false and true as true, while Pause still turns true into
        // false.
        c.before ? input->EnableInput() : input->DisableInput();
        // Called directly, so a row depends on its own state alone and not on the state manager's
        // previous one.
        input->ControlInput(c.state);
        EXPECT_EQ(input->IsInputEnabled(), c.after);
    }
    // Every change of the game state reaches it.
    tutorials->dueHard = nullptr;
    // From here the changes go through the state manager, which shows that the input manager
    // follows it without a direct call.
    state->SetGameState(GameState::Pause);
    EXPECT_FALSE(input->IsInputEnabled());
    state->SetGameState(GameState::Resume);
    EXPECT_TRUE(input->IsInputEnabled());
    // Disposed with the scene's container: no longer follows the state.
    input->Dispose();
    state->SetGameState(GameState::Pause);
    // Resume left input enabled, and Pause would have switched it off if the manager were still
    // listening.
    EXPECT_TRUE(input->IsInputEnabled());
}

// Resolves three types from the container and expects the same component behind them, so no second
// InputManager is created for its interfaces.
TEST(InputManagerInstallerTest, BindsTheInstanceAsItselfTheFirstInputGetterAndDisposable) {
    test::EngineWorld world;
    auto* input = engine::GameObject::Create("InputManager")->AddComponent<InputManager>();
    auto* installer = engine::GameObject::Create("Context")->AddComponent<InputManagerInstaller>();
    installer->inputManager = engine::Ref<InputManager>(input);
    auto container = di::Container::Create();
    installer->InstallBindings(*container);
    EXPECT_EQ(container->Resolve<InputManager>().get(), input);
    // The cast gives the address of that base inside the component, which need not equal the
    // component's own address when a class has several bases.
    EXPECT_EQ(container->Resolve<IFirstInputReceivedGetter>().get(),
              static_cast<IFirstInputReceivedGetter*>(input));
    EXPECT_EQ(container->Resolve<di::IDisposable>().get(), static_cast<di::IDisposable*>(input));
}

}  // namespace
}  // namespace pev
