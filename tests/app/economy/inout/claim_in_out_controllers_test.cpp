/*
 * Checks the timelines of three controllers that show claimed consumables on a screen and then fly
 * them off: several at once, after a tap, and out of a chest. ClaimFlightTest builds templates and
 * shared references in code, Start launches a controller and records when it ends, and the Watch
 * routine stamps flights as they begin. A test then moves the clock with world.RunSeconds and
 * compares those times, the displayed balances and the objects still alive. ChestFlightTest adds a
 * chest whose key frames must be played in the order fall, open, leave. The last test loads the
 * shipped assets instead.
 */
#include "economy/inout/screens/claim_in_out_controllers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/inout/fake_flight_items.h"
#include "economy/inout/screens/chest_in_out_controller.h"
#include "economy/inout/targets/in_out_map_target_reference_holder.h"
#include "foundation/routines/coroutine_runner.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/engine/animation/animation_types.h"
#include "platform/engine/animation/named_methods.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/rendering/particle_system.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/runtime.h"
#include "platform/engine/time.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_types.h"
#include "startup/signals/ui_signals.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

// Length of one frame in seconds, handed to the engine world below. A moment can be observed no
// more finely than this, so the tolerances are written as multiples of it.
constexpr double kFrame = 0.01;
// Three frames, 0.03 s, for the gap between two neighbouring flights, where little drift can build
// up.
constexpr double kTolerance = 3 * kFrame;
// Each awaited step ends a frame or two after its time (the end of frame, a routine's
// completion), so a timeline of n pop-ins drifts by a few frames per step.
constexpr double Drift(int steps) {
    // Three frames per pop-in plus six for the steps around them: Drift(1) is 0.09 s, Drift(2)
    // 0.12 s and Drift(4) 0.18 s.
    return (3 * steps + 6) * kFrame;
}

// Claim screens and chests built in code, with items that fly for 0.5 s, on a clock of
// 10 ms frames. Each frame notes when a flight started, so timelines read in seconds.
class ClaimFlightTest : public ::testing::Test {
  protected:
    // The position in this list ties the helpers together: Gift grants the first names and Display
    // reads a balance by the same index. Four names mean that Gift takes 4 at most and Display 0
    // to 3.
    static constexpr const char* kNames[] = {"VirtualCurrency", "GPBooster1", "GPBooster2",
                                             "GPBooster3"};

    // Runs after the members below are constructed, so the engine world already exists when game
    // objects are created here.
    ClaimFlightTest() {
        engine::RegisterUiTypes();
        RegisterFakeFlightItem();
        // The flight list and kill count are reached through the class and outlive a single test.
        // They are emptied before the watcher starts, because it counts from index 0 and would
        // otherwise stamp an earlier test's flights as new ones.
        FakeFlightItem::Flights().clear();
        FakeFlightItem::Kills() = 0;
        engine::RegisterRenderingTypes();
        // Every balance starts at 10, so a share of i + 1 for item i shows up as 11 + i.
        for (const char* name : kNames) {
            ui->ConsumableData().ConsumableItems.push_back(
                std::make_shared<ConsumableItem>(name, 10));
        }
        di::SignalBusInstaller::Install(*container);
        // The signal is declared on the container before the bus is resolved and subscribed to,
        // and the subscription is in place before a test can start a controller, so the very first
        // activation is counted.
        di::DeclareSignal<IButtonActivateEvents::LevelPlayButtonButtonActivate>(*container);
        bus = container->Resolve<di::SignalBus>();
        activations = bus->Subscribe<IButtonActivateEvents::LevelPlayButtonButtonActivate>(
            [this](const IButtonActivateEvents::LevelPlayButtonButtonActivate&) { ++activated; });
        references->UIPlayerData = ui;
        references->SignalBus = bus;
        references->CoroutineRunner =
            engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
        auto* holder = engine::GameObject::Create("Holder");
        references->InOutReferenceHolder = holder->AddComponent<InOutMapTargetReferenceHolder>();
        references->InOutReferenceHolder->inoutParent =
            engine::GameObject::Create("ClaimParent", holder->transform())->transform();
        // The watcher gets a runner of its own, apart from the one in the references, which the
        // chest kill test passes to KillSequence. The recording therefore does not hang on what a
        // controller does with its runner.
        runner = engine::GameObject::Create("Watcher")->AddComponent<CoroutineRunner>();
        runner->TryStartCoroutine(Watch());
    }

    // A screen with a hidden background (button, image, prompt) and `places` grid places
    // spread along x.
    template <class Holder>
    std::unique_ptr<engine::ObjectTemplate> ScreenTemplate(int places) {
        // Builds a live screen, copies it into a template and destroys the original, so that a
        // later Screen lookup finds what a controller opened and not this model. Controllers are
        // given the bare pointer, so the test must hold the returned owner for as long as its
        // controller runs.
        auto* screen = engine::GameObject::CreateUI("Screen");
        auto* holder = screen->AddComponent<Holder>();
        auto* backgroundObject = engine::GameObject::CreateUI("Background", screen->transform());
        // Starts hidden so that a test can tell whether a controller showed it; the test without a
        // background expects it to be still inactive.
        backgroundObject->SetActive(false);
        auto* background = backgroundObject->AddComponent<InOutBackgroundController>();
        background->backgroundImage = backgroundObject->AddComponent<engine::Image>();
        background->backgroundButton = backgroundObject->AddComponent<engine::Button>();
        background->actionText =
            engine::GameObject::CreateUI("Prompt", backgroundObject->transform())
                ->AddComponent<engine::Text>();
        for (int i = 0; i < places; ++i) {
            auto* place = engine::GameObject::CreateUI("Place", screen->transform());
            // Place i stands at x = i + 1, so a flight's start.x names the place it left: 1 for
            // the first, 2 for the second. The shared y of 5 is where the chest's burst ends.
            place->transform()->SetPosition({static_cast<float>(i + 1), 5, 0});
            holder->gridInoutPlaces.emplace_back(place);
        }
        // The holders name their background field differently and only the tap screen has a claim
        // button and text. The choice must be made at compile time, since the other branch would
        // not compile for the given Holder.
        if constexpr (std::is_same_v<Holder, TapToClaimInOutScreenReferenceHolder>) {
            holder->inOutBackgroundController = background;
            holder->tapToClaimButton = engine::GameObject::CreateUI("Claim", screen->transform())
                                           ->AddComponent<engine::Button>();
            holder->tapToClaimText = engine::GameObject::CreateUI("ClaimText", screen->transform())
                                         ->AddComponent<engine::Text>();
        } else {
            holder->_inOutBackgroundController = background;
        }
        if constexpr (std::is_same_v<Holder, ChestScreenReferenceHolder>) {
            auto* chestParent = engine::GameObject::CreateUI("ChestParent", screen->transform());
            // Eight units below the grid at y 5, which gives the burst tests a known distance to
            // measure.
            chestParent->transform()->SetPosition({0, -3, 0});
            holder->chestParent = chestParent->transform();
        }
        auto made = engine::ObjectTemplate::FromObject(*screen);
        engine::Object::Destroy(screen);
        return made;
    }

    // Creates a controller in code with the fake catalogue as its item source. The screen template
    // is still unset and has to be assigned before Start.
    template <class Kind>
    std::unique_ptr<Kind> Make() {
        auto controller = std::make_unique<Kind>();
        controller->_consumableDataItemHelper = catalogue;
        return controller;
    }
    // The amounts differ from item to item so that a swapped or doubled share is noticed: Gift(3)
    // holds 1, 2 and 3 of the first three names. A count above 4 would read past the end of
    // kNames.
    static ConsumableData Gift(std::size_t count) {
        ConsumableData data;
        for (std::size_t i = 0; i < count; ++i)
            data.ConsumableItems.push_back(
                std::make_shared<ConsumableItem>(kNames[i], static_cast<std::int64_t>(i + 1)));
        return data;
    }
    void Start(ConsumableInOutController& controller, const ConsumableData& data) {
        std::function<void()> onEnded = [this] {
            // Counted rather than flagged, so that an end action run twice fails the tests that
            // expect exactly 1.
            ++ends;
            endTime = engine::Time::timeAsDouble();
            // Taken inside the end action, because by the time a test looks the items may have
            // gone anyway. This is what shows that the end comes after their removal.
            itemsAliveAtEnd = LiveItems();
        };
        // Read before the controller is called, so that steps taken within the call count from
        // zero.
        startTime = engine::Time::timeAsDouble();
        controller.StartInoutSequence(data, {9, 9, 9}, onEnded, references, "", 7);
    }
    // Seconds from the start to each flight's start.
    std::vector<double> FlightStarts() const {
        // Flight times are stored as absolute engine time; subtracting startTime lets a test write
        // its expectations as sums of step lengths.
        std::vector<double> result;
        for (double t : flightTimes) result.push_back(t - startTime);
        return result;
    }
    static int LiveItems() {
        int count = 0;
        for (auto* item : engine::Runtime::Current()->FindObjectsOfType<FakeFlightItem>(true)) {
            (void)item;
            ++count;
        }
        return count;
    }
    // Reads the balance shown to the player, which grows by the item's share and stays at 10 when
    // no share is paid.
    std::int64_t Display(int i) { return ui->ConsumableData()[kNames[i]]->Amount(); }
    template <class Holder>
    static Holder* Screen() {
        // Null means that no such screen exists, which the tests use both to see it open and to
        // see it go. If there were several, only the first found would be returned.
        auto found = engine::Runtime::Current()->FindObjectsOfType<Holder>(true);
        return found.empty() ? nullptr : found.front();
    }

    // Declared first so that it is constructed before the other members and destroyed after them;
    // members holding engine references are released while the world still exists.
    test::EngineWorld world{kFrame};
    test::LogCapture log;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<di::SignalBus> bus;
    Subscription activations;
    int activated = 0;
    FakeFlightCatalogue items{kNames};
    // Initialised from the member above, so the two must stay in this order. It is a bare pointer
    // into that object's catalogue.
    FakeCatalogue* catalogue = items.catalogue.get();
    std::shared_ptr<PlayerData> ui = std::make_shared<PlayerData>();
    std::shared_ptr<InOutControllerReferences> references =
        std::make_shared<InOutControllerReferences>();
    CoroutineRunner* runner = nullptr;
    // An endTime of -1 means that the end action has not run.
    double startTime = 0, endTime = -1;
    int ends = 0;
    // Starts at -1 so that an end action that never ran cannot pass for one that found 0 items.
    int itemsAliveAtEnd = -1;
    std::vector<double> flightTimes;

  private:
    // Looks once per frame for flights added since the last look. The inner loop stamps each new
    // one, so several starting in the same frame get one entry apiece and flightTimes keeps the
    // same order as Flights(). It has no end of its own.
    engine::Routine Watch() {
        std::size_t seen = 0;
        for (;;) {
            while (seen < FakeFlightItem::Flights().size()) {
                flightTimes.push_back(engine::Time::timeAsDouble());
                ++seen;
            }
            co_yield nullptr;
        }
    }
};

// ---- multiple

TEST_F(ClaimFlightTest, MultipleTwoConsumablesFlyHalfASecondApartAndEndAfterBothAreGone) {
    auto screen = ScreenTemplate<MultipleInOutScreenReferenceHolder>(4);
    auto controller = Make<MultipleInOutController>();
    controller->multipleClaimScreenPrefab = screen.get();
    Start(*controller, Gift(2));
    // No frame has run yet, so this log line, the activation and the open screen are all expected
    // from within the start call itself.
    EXPECT_TRUE(log.Contains("MultipleInOut - InOutMapTarget : False"));
    EXPECT_EQ(activated, 1) << "the level button is activated at the start";
    ASSERT_NE(Screen<MultipleInOutScreenReferenceHolder>(), nullptr);

    // Stops just short of the 0.5 s pause. The next 0.4 s lead to 0.85 s, past the second pop-in's
    // start at about 0.5 + 0.2 = 0.7 s.
    world.RunSeconds(0.45);
    EXPECT_EQ(LiveItems(), 0) << "the background shows alone for 0.5 s";
    world.RunSeconds(0.4);
    EXPECT_EQ(LiveItems(), 2) << "both popped into the grid";
    world.RunSeconds(5);

    // The expected starts are 0.5 + 0.4 + 1.0 = 1.9 s and, half a second on, 2.4 s. The count is
    // asserted first because the checks after it index both entries.
    const auto starts = FlightStarts();
    ASSERT_EQ(starts.size(), 2u);
    // 0.5 s background, two pop-ins of a frame and 0.2 s, then the 1 s fade-out.
    EXPECT_NEAR(starts[0], 0.5 + 2 * 0.2 + 1.0, Drift(2));
    EXPECT_NEAR(starts[1] - starts[0], 0.5, kTolerance) << "the second does not wait";
    EXPECT_EQ(Display(0), 11);
    EXPECT_EQ(Display(1), 12);
    ASSERT_EQ(ends, 1);
    EXPECT_EQ(itemsAliveAtEnd, 0) << "the end action runs after both items are gone";
    // The last item leaves at about 2.4 s and flies for 0.5 s, so the end may not come before
    // about 2.9 s. It is a lower bound only; the removal of the items may add to it.
    EXPECT_GE(endTime - startTime, starts[1] + 0.5 - kTolerance);
    EXPECT_EQ(Screen<MultipleInOutScreenReferenceHolder>(), nullptr) << "the screen goes";
    EXPECT_FALSE(references->HasAnyInOutActive);
}

TEST_F(ClaimFlightTest, MultipleTimelineForNConsumablesWithTheDefaults) {
    auto screen = ScreenTemplate<MultipleInOutScreenReferenceHolder>(4);
    auto controller = Make<MultipleInOutController>();
    controller->multipleClaimScreenPrefab = screen.get();
    Start(*controller, Gift(4));
    world.RunSeconds(8);
    const auto starts = FlightStarts();
    ASSERT_EQ(starts.size(), 4u);
    // Four pop-ins move the first flight to 0.5 + 0.8 + 1.0 = 2.3 s, within 0.18 s. The last one
    // starts near 3.8 s and lands near 4.3 s, well inside the 8 s run.
    EXPECT_NEAR(starts[0], 0.5 + 4 * 0.2 + 1.0, Drift(4));
    for (std::size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], 0.5, kTolerance) << i;
    EXPECT_EQ(ends, 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Display(i), 10 + i + 1);
}

TEST_F(ClaimFlightTest, MultipleWithoutBackgroundOrActivatorSkipsThoseStepsButStillFades) {
    auto screen = ScreenTemplate<MultipleInOutScreenReferenceHolder>(2);
    auto controller = Make<MultipleInOutController>();
    controller->multipleClaimScreenPrefab = screen.get();
    // Both switches have to be set before Start, since the activation is sent during that call.
    controller->UseBackground = false;
    controller->UsingButtonActivator = false;
    Start(*controller, Gift(1));
    auto* holder = Screen<MultipleInOutScreenReferenceHolder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(activated, 0);
    // With the pause in place nothing would appear before 0.5 s, so an item present after 0.1 s
    // shows that the pause was skipped.
    world.RunSeconds(0.1);
    EXPECT_EQ(LiveItems(), 1) << "no first pause";
    EXPECT_FALSE(holder->_inOutBackgroundController->gameObject()->activeSelf()) << "no background";
    world.RunSeconds(3);
    const auto starts = FlightStarts();
    ASSERT_EQ(starts.size(), 1u);
    // Expected at 1.2 s within 0.09 s, which rules out both 1.7 s, had the background pause
    // remained, and 0.2 s, had the fade-out step been dropped.
    EXPECT_NEAR(starts[0], 0.2 + 1.0, Drift(1)) << "the fade-out step still takes its second";
    EXPECT_EQ(ends, 1);
}

TEST_F(ClaimFlightTest, AnEmptySetOpensAndClosesTheScreenAndEnds) {
    auto screen = ScreenTemplate<MultipleInOutScreenReferenceHolder>(2);
    auto controller = Make<MultipleInOutController>();
    controller->multipleClaimScreenPrefab = screen.get();
    // Nothing to hand out is a valid request: the screen still opens and closes, the end action
    // runs once and no error is logged.
    Start(*controller, ConsumableData{});
    EXPECT_NE(Screen<MultipleInOutScreenReferenceHolder>(), nullptr);
    world.RunSeconds(3);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Screen<MultipleInOutScreenReferenceHolder>(), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(ClaimFlightTest, MoreConsumablesThanPlacesAreLoggedAndShareTheLastPlace) {
    auto screen = ScreenTemplate<MultipleInOutScreenReferenceHolder>(2);
    auto controller = Make<MultipleInOutController>();
    controller->multipleClaimScreenPrefab = screen.get();
    // Item i takes place min(i, 1) here, so the four flights start at x = 1, 2, 2 and 2. Running
    // out of places costs no item its flight or its share.
    Start(*controller, Gift(4));
    world.RunSeconds(8);
    EXPECT_TRUE(log.Contains("4 consumables for 2 grid places"));
    const auto& flights = FakeFlightItem::Flights();
    ASSERT_EQ(flights.size(), 4u) << "every item still flies";
    EXPECT_FLOAT_EQ(flights[0].start.x, 1.0f);
    for (std::size_t i = 1; i < 4; ++i) EXPECT_FLOAT_EQ(flights[i].start.x, 2.0f) << i;
    EXPECT_EQ(ends, 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Display(i), 10 + i + 1);
}

TEST_F(ClaimFlightTest, AKillWhilePoppingEndsWithoutTheEndActionOrAnyShare) {
    auto screen = ScreenTemplate<MultipleInOutScreenReferenceHolder>(4);
    auto controller = Make<MultipleInOutController>();
    controller->multipleClaimScreenPrefab = screen.get();
    Start(*controller, Gift(3));
    // The three pop-ins fill roughly 0.5 s to 1.1 s, so the kill falls among them, before the
    // fade-out and the first flight.
    world.RunSeconds(0.7);
    controller->KillSequence();
    world.RunSeconds(5);
    // The 5 s after the kill are longer than the rest of the sequence would have taken, so a
    // leftover step would have shown itself by now.
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(FakeFlightItem::Flights().empty());
    EXPECT_EQ(Display(0), 10);
    EXPECT_EQ(Screen<MultipleInOutScreenReferenceHolder>(), nullptr);
    EXPECT_TRUE(log.Contains("Probably inout sequence killed!"));
    EXPECT_FALSE(references->HasAnyInOutActive);
}

// ---- tap to claim

TEST_F(ClaimFlightTest, TapToClaimFliesOnlyAfterThePressAndTheButtonWorksOnce) {
    auto screen = ScreenTemplate<TapToClaimInOutScreenReferenceHolder>(4);
    auto controller = Make<TapToClaimInOutController>();
    controller->tapToClaimScreenPrefab = screen.get();
    Start(*controller, Gift(2));
    auto* holder = Screen<TapToClaimInOutScreenReferenceHolder>();
    ASSERT_NE(holder, nullptr);
    // Far longer than the pop-ins need, so the items are waiting for the press and not for a
    // timer.
    world.RunSeconds(10);
    EXPECT_TRUE(FakeFlightItem::Flights().empty()) << "nothing flies before the press";
    EXPECT_EQ(LiveItems(), 2);

    holder->tapToClaimButton->Press();
    EXPECT_TRUE(controller->_tappedToClaim);
    // Cleared by hand so that a second press, if it still had an effect, would be seen setting the
    // flag again.
    controller->_tappedToClaim = false;
    holder->tapToClaimButton->Press();
    EXPECT_FALSE(controller->_tappedToClaim) << "a second press does nothing";
    // Put back before the next frame runs, so the waiting sequence sees the first press as if the
    // flag had not been touched.
    controller->_tappedToClaim = true;

    world.RunSeconds(4);
    const auto& flights = FakeFlightItem::Flights();
    ASSERT_EQ(flights.size(), 2u);
    EXPECT_NEAR(flightTimes[1] - flightTimes[0], 0.5, kTolerance) << "one after another";
    EXPECT_EQ(Display(0), 11);
    EXPECT_EQ(Display(1), 12);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Screen<TapToClaimInOutScreenReferenceHolder>(), nullptr);
}

TEST_F(ClaimFlightTest, TapToClaimWithAnEmptySetStillWaitsForThePress) {
    auto screen = ScreenTemplate<TapToClaimInOutScreenReferenceHolder>(2);
    auto controller = Make<TapToClaimInOutController>();
    controller->tapToClaimScreenPrefab = screen.get();
    Start(*controller, ConsumableData{});
    // Without items there is nothing to pop in, yet the sequence must hold here: the press, not
    // the number of items, lets it go on.
    world.RunSeconds(5);
    EXPECT_EQ(ends, 0);
    Screen<TapToClaimInOutScreenReferenceHolder>()->tapToClaimButton->Press();
    world.RunSeconds(2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Screen<TapToClaimInOutScreenReferenceHolder>(), nullptr);
}

// ---- chest

// A chest whose key frames the test plays by name, as the animator's clips would.
class ChestFlightTest : public ClaimFlightTest {
  protected:
    // The base fixture is complete at this point, so its helpers can be used. This chest has only
    // the component that receives key frames and no animator, so the events come from KeyFrame
    // alone.
    ChestFlightTest() {
        auto* chest = engine::GameObject::Create("Chest");
        chest->AddComponent<ChestAnimationEventTriggering>();
        chestTemplate = engine::ObjectTemplate::FromObject(*chest);
        engine::Object::Destroy(chest);
        screen = ScreenTemplate<ChestScreenReferenceHolder>(4);
        controller = Make<ChestInOutController>();
        controller->chestClaimScreen = screen.get();
        controller->chestObjectPrefab = chestTemplate.get();
        // Subscribed before a test calls Start, so that the landing cannot be missed.
        gifts = controller->GiftInOutStart().Subscribe([this] { ++landed; });
    }
    ChestAnimationEventTriggering* Chest() {
        auto found =
            engine::Runtime::Current()->FindObjectsOfType<ChestAnimationEventTriggering>(true);
        return found.empty() ? nullptr : found.front();
    }
    void KeyFrame(const char* method) {
        // A failed assertion here leaves only this helper; the calling test carries on with its
        // next line.
        ASSERT_NE(Chest(), nullptr);
        engine::SendMessage(*Chest()->gameObject(), method, {});
    }
    // Needs an open chest screen, as the lookup result is used without a null check.
    engine::Button* BackgroundButton() {
        return Screen<ChestScreenReferenceHolder>()
            ->_inOutBackgroundController->backgroundButton.Get();
    }

    // Members are destroyed in reverse order: the subscription goes before the controller it
    // listens to, and the controller before the two templates it points at.
    std::unique_ptr<engine::ObjectTemplate> chestTemplate;
    std::unique_ptr<engine::ObjectTemplate> screen;
    std::unique_ptr<ChestInOutController> controller;
    Subscription gifts;
    int landed = 0;
};

TEST_F(ChestFlightTest, ThreeConsumablesBurstTogetherThenFlyHalfASecondApart) {
    Start(*controller, Gift(3));
    world.RunSeconds(0.5);
    BackgroundButton()->Press();
    world.RunSeconds(0.5);
    EXPECT_EQ(LiveItems(), 0) << "a tap before the landing does nothing";

    // From here the test stands in for the clips: the fall arms the tap, the open releases the
    // items and the leave starts the fade-out and the flights.
    KeyFrame("TriggerChestFallAction");
    EXPECT_EQ(landed, 1);
    EXPECT_TRUE(log.Contains("Chest fall invoke"));
    BackgroundButton()->Press();
    KeyFrame("TriggerChestOpenAction");
    // Two frames are enough for a shared burst. Pop-ins of 0.2 s one after another, as on the
    // multiple screen, would still be short of three items.
    world.RunFrames(2);
    auto items = engine::Runtime::Current()->FindObjectsOfType<FakeFlightItem>(true);
    ASSERT_EQ(items.size(), 3u) << "all three burst together";
    auto particleShown = [](FakeFlightItem* item) {
        return item->particle->gameObject()->activeSelf();
    };
    world.RunSeconds(0.5);
    for (auto* item : items) {
        // On the way from the chest (y -3) to the grid (y 5), which takes one second.
        EXPECT_GT(item->transform()->position().y, -3.0f);
        EXPECT_LT(item->transform()->position().y, 5.0f);
        EXPECT_FALSE(particleShown(item));
    }
    // About 0.92 s into the one-second move, so the items must still be below the grid. The
    // following 0.2 s carry them past its end.
    world.RunSeconds(0.4);
    for (auto* item : items) EXPECT_LT(item->transform()->position().y, 5.0f);
    world.RunSeconds(0.2);
    std::vector<float> xs;
    for (auto* item : items) {
        EXPECT_NEAR(item->transform()->position().y, 5.0f, 1e-4);
        EXPECT_TRUE(particleShown(item)) << "shown on arrival";
        xs.push_back(item->transform()->position().x);
    }
    // The order in which objects are found is not relied on; sorting leaves just the question
    // whether places 1, 2 and 3 were each used once.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{1, 2, 3})) << "one grid place each";
    EXPECT_TRUE(FakeFlightItem::Flights().empty()) << "nothing flies before the chest leaves";

    // Read before the key frame is sent, because the fade-out and the flights are timed from it.
    // Flights are due 1.5, 2.0 and 2.5 s later, and the last lands at about 3.0 s, inside the 4 s
    // run.
    const double left = engine::Time::timeAsDouble();
    KeyFrame("TriggerChestLeaveAction");
    world.RunSeconds(4);
    const auto& flights = FakeFlightItem::Flights();
    ASSERT_EQ(flights.size(), 3u);
    // The 1 s fade-out, then 0.5 s before each flight.
    EXPECT_NEAR(flightTimes[0] - left, 1.0 + 0.5, 4 * kFrame);
    EXPECT_NEAR(flightTimes[1] - flightTimes[0], 0.5, kTolerance);
    EXPECT_NEAR(flightTimes[2] - flightTimes[1], 0.5, kTolerance);
    EXPECT_EQ(Display(0), 11);
    EXPECT_EQ(Display(2), 13);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(itemsAliveAtEnd, 0);
    EXPECT_EQ(Screen<ChestScreenReferenceHolder>(), nullptr);
}

TEST_F(ChestFlightTest, TheBurstMovesAndScalesEachItemAtAnEvenPace) {
    Start(*controller, Gift(2));
    KeyFrame("TriggerChestFallAction");
    KeyFrame("TriggerChestOpenAction");
    // Lets the items appear and start moving, so that the first sample already lies inside the
    // motion.
    world.RunSeconds(0.1);
    auto items = engine::Runtime::Current()->FindObjectsOfType<FakeFlightItem>(true);
    ASSERT_EQ(items.size(), 2u);
    // From the chest (y -3) to the grid (y 5) and from scale 0 to 1 over one second: equal
    // windows inside it cover equal steps, which an eased move would not.
    std::vector<std::vector<float>> ys(items.size()), scales(items.size());
    // Samples fall at about 0.1, 0.35, 0.6 and 0.85 s of the one-second move. A fifth would come
    // at 1.1 s, after the arrival, and break the equal steps.
    for (int sample = 0; sample < 4; ++sample) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            ys[i].push_back(items[i]->transform()->position().y);
            scales[i].push_back(items[i]->transform()->localScale().x);
        }
        world.RunSeconds(0.25);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        for (int step = 1; step < 4; ++step) {
            // A quarter of a second covers a quarter of the 8 units, so y rises by 2 and the scale
            // by 0.25 between samples.
            EXPECT_NEAR(ys[i][step] - ys[i][step - 1], 8 * 0.25f, 1e-3) << "item " << i;
            EXPECT_NEAR(scales[i][step] - scales[i][step - 1], 0.25f, 1e-3) << "item " << i;
        }
    }
}

TEST_F(ChestFlightTest, WillWaitSerialisesTheFlights) {
    controller->willWait = true;
    Start(*controller, Gift(2));
    KeyFrame("TriggerChestFallAction");
    KeyFrame("TriggerChestOpenAction");
    // Longer than the one-second burst, so the items stand in the grid before the chest leaves.
    world.RunSeconds(1.5);
    const double left = engine::Time::timeAsDouble();
    KeyFrame("TriggerChestLeaveAction");
    world.RunSeconds(4);
    ASSERT_EQ(flightTimes.size(), 2u);
    // The pause and a flight both last 0.5 s, so the gap between flights looks the same in either
    // mode. The first start tells them apart: 1.0 s after the leave here, 1.5 s by default.
    EXPECT_NEAR(flightTimes[0] - left, 1.0, 4 * kFrame) << "no pause before the first";
    EXPECT_NEAR(flightTimes[1] - flightTimes[0], FakeFlightItem::kFlightSeconds, 4 * kFrame)
        << "the second waits for the first to land";
    EXPECT_EQ(ends, 1);
}

TEST_F(ChestFlightTest, AnEmptySetDropsOpensLeavesAndEndsAfterTheFadeOut) {
    Start(*controller, ConsumableData{});
    KeyFrame("TriggerChestFallAction");
    BackgroundButton()->Press();
    KeyFrame("TriggerChestOpenAction");
    world.RunSeconds(0.1);
    const double left = engine::Time::timeAsDouble();
    KeyFrame("TriggerChestLeaveAction");
    // The end is bracketed: not yet at 0.9 s, done by 1.1 s, which fits the fade-out of one second
    // with no flights after it.
    world.RunSeconds(0.9);
    EXPECT_EQ(ends, 0);
    world.RunSeconds(0.2);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(endTime - left, 1.0, 4 * kFrame);
}

TEST_F(ChestFlightTest, AKillRemovesTheChestAndItemsButLeavesTheScreen) {
    Start(*controller, Gift(2));
    KeyFrame("TriggerChestFallAction");
    KeyFrame("TriggerChestOpenAction");
    // Halfway through the burst, with the items in the air and no share paid yet.
    world.RunSeconds(0.5);
    controller->KillSequence(references->CoroutineRunner.Get());
    world.RunSeconds(3);
    EXPECT_EQ(Chest(), nullptr);
    EXPECT_EQ(LiveItems(), 0);
    // Unlike a kill on the multiple screen, this one leaves the screen standing, so whoever kills
    // a chest sequence still has it to deal with. The activity flag is lowered all the same.
    EXPECT_NE(Screen<ChestScreenReferenceHolder>(), nullptr);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(Display(0), 10);
    EXPECT_FALSE(references->HasAnyInOutActive);
}

// ---- the shipped screens

TEST(ShippedClaimScreens, TheControllersLoadWithTheirScreensAndTheChestRaisesItsKeyFrames) {
    // This test has no fixture, so it registers the types itself, before the assets are loaded.
    // Animation types are included because the real chest plays its own clips.
    engine::RegisterUiTypes();
    engine::RegisterRenderingTypes();
    engine::RegisterAnimationTypes();
    test::EngineWorld world{kFrame};
    test::LogCapture log;
    auto& library = engine::AssetLibrary::Instance();
    auto* multiple =
        library.Load<MultipleInOutController>("inout/controllers/MultipleInOutController");
    auto* tap =
        library.Load<TapToClaimInOutController>("inout/controllers/TapToClaimInOutController");
    auto* chestKind = library.Load<ChestInOutController>("inout/controllers/ChestInOutController");
    ASSERT_NE(multiple, nullptr);
    ASSERT_NE(tap, nullptr);
    ASSERT_NE(chestKind, nullptr);
    for (const engine::ObjectTemplate* screen :
         {multiple->multipleClaimScreenPrefab.Get(), tap->tapToClaimScreenPrefab.Get(),
          chestKind->chestClaimScreen.Get()})
        ASSERT_NE(screen, nullptr);
    auto* screen = multiple->multipleClaimScreenPrefab->Instantiate();
    auto* holder = screen->GetComponent<MultipleInOutScreenReferenceHolder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_FALSE(holder->gridInoutPlaces.empty());
    ASSERT_NE(holder->_inOutBackgroundController, nullptr);
    EXPECT_NE(holder->_inOutBackgroundController->backgroundButton, nullptr);

    ASSERT_NE(chestKind->chestObjectPrefab, nullptr);
    auto* chestObject = chestKind->chestObjectPrefab->Instantiate();
    auto* chest = chestObject->GetComponent<ChestAnimationEventTriggering>();
    ASSERT_NE(chest, nullptr);
    std::vector<std::string> frames;
    // Subscribed straight after the chest is created and before a frame runs, so the key frame of
    // its own drop is caught. The named subscriptions stay in scope until the test ends.
    Subscription fall = chest->OnChestFall().Subscribe([&] { frames.push_back("fall"); });
    Subscription open = chest->OnChestOpen().Subscribe([&] { frames.push_back("open"); });
    Subscription leave = chest->OnChestLeave().Subscribe([&] { frames.push_back("leave"); });
    world.RunSeconds(1.0);
    EXPECT_EQ(frames, std::vector<std::string>{"fall"}) << "it drops in by itself";
    // A second quiet second shows that the chest does not go on to open by itself.
    world.RunSeconds(1.0);
    EXPECT_EQ(frames.size(), 1u) << "and waits for the tap";
    // Starts the clip and leaves it to the clip to raise the key frame, where the fixture's tests
    // send TriggerChestOpenAction directly. This ties the shipped animation to the event the
    // controller waits for.
    chest->TriggerChestOpenAnimation();
    world.RunSeconds(1.0);
    EXPECT_EQ(frames, (std::vector<std::string>{"fall", "open"}));
    chest->TriggerChestCloseAnimation();
    world.RunSeconds(1.0);
    EXPECT_EQ(frames, (std::vector<std::string>{"fall", "open", "leave"}));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace pev
