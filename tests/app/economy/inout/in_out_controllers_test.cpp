/*
 * Checks how the in-out controllers move gifted consumables into, or out of, the displayed player
 * data while fake items fly in a simulated engine. A test starts a flight through the fixture,
 * advances engine time with RunSeconds, then reads the displayed amounts, the recorded flights,
 * the count of end actions and the shared HasAnyInOutActive flag. The kinds differ in when the
 * display changes and in what a kill leaves behind, so their tests use similar gifts and compare
 * the outcomes. The last test leaves the fakes aside and loads the shipped controller assets by
 * key.
 */
#include "economy/inout/in_out_controllers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/inout/fake_flight_items.h"
#include "economy/inout/items/consumable_item_in_out.h"
#include "economy/inout/targets/in_out_map_target_reference_holder.h"
#include "foundation/player_data/consumable_item.h"
#include "foundation/routines/coroutine_runner.h"
#include "foundation/routines/wait_for.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/time.h"
#include "platform/engine/ui/ui_types.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

class InOutControllersTest : public ::testing::Test {
  protected:
    static constexpr const char* kNames[] = {"VirtualCurrency", "GPBooster1", "GPBooster2"};

    InOutControllersTest() {
        RegisterFakeFlightItem();
        // Flights and Kills are static, so records from an earlier test would otherwise leak into
        // this test's counts.
        FakeFlightItem::Flights().clear();
        FakeFlightItem::Kills() = 0;
        auto* original = engine::GameObject::Create("Item");
        original->AddComponent<FakeFlightItem>();
        itemTemplate = engine::ObjectTemplate::FromObject(*original);
        engine::Object::Destroy(original);
        for (const char* name : kNames) {
            auto entry = std::make_unique<ConsumableItemObjectReference>();
            entry->inOutObject = itemTemplate.get();
            // The catalogue gets a raw pointer while `entries` takes ownership. The pointer stays
            // valid after the move and when the vector grows, because only the unique_ptr moves,
            // not the object.
            catalogue->byName.emplace_back(name, entry.get());
            entries.push_back(std::move(entry));
            // Each display starts at 10, so an expected 15 means that a gift of 5 has landed and a
            // 10 that nothing has.
            ui->ConsumableData().ConsumableItems.push_back(
                std::make_shared<ConsumableItem>(name, 10));
        }
        references->UIPlayerData = ui;
        references->CoroutineRunner =
            engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
        references->InOutReferenceHolder =
            engine::GameObject::Create("Holder")->AddComponent<InOutMapTargetReferenceHolder>();
        target = engine::GameObject::Create("Target")->transform();
        target->SetPosition({4, 2, 0});
        // Subscribed after the starting amounts are in place, so filling them cannot count as a
        // display change.
        changes = ui->ConsumableData().OnChanged(
            [this](ConsumableData&, const ConsumableData&) { ++displayChanges; });
    }

    template <class Kind>
    std::unique_ptr<Kind> Make() {
        auto controller = std::make_unique<Kind>();
        controller->_consumableDataItemHelper = catalogue.get();
        controller->target = target;
        return controller;
    }
    // Pairs amounts with kNames by position: Gift({5, 2}) is 5 VirtualCurrency and 2 GPBooster1.
    // At most three amounts fit, since a fourth would index past the end of kNames.
    static ConsumableData Gift(std::vector<std::int64_t> amounts) {
        ConsumableData data;
        for (std::size_t i = 0; i < amounts.size(); ++i)
            data.ConsumableItems.push_back(std::make_shared<ConsumableItem>(kNames[i], amounts[i]));
        return data;
    }
    // Starts a flight whose end action counts into `ends`.
    void Start(ConsumableInOutController& controller, const ConsumableData& data, int& ends,
               engine::Vector3 start = {1, 1, 0}) {
        // The action holds a reference to `ends`, so the caller's counter must live for as long as
        // the flight can still finish.
        std::function<void()> onEnded = [&ends] { ++ends; };
        controller.StartInoutSequence(data, start, onEnded, references, "", -1);
    }
    std::int64_t Display(const char* name) { return ui->ConsumableData()[name]->Amount(); }
    std::vector<std::int64_t> Displays() {
        return {Display(kNames[0]), Display(kNames[1]), Display(kNames[2])};
    }
    void RunSeconds(double seconds) { world.RunSeconds(seconds); }

    // Members are destroyed in reverse order, so the world is built before, and outlives, the
    // template, references and subscription below.
    test::EngineWorld world;
    test::LogCapture log;
    std::unique_ptr<engine::ObjectTemplate> itemTemplate;
    std::vector<std::unique_ptr<ConsumableItemObjectReference>> entries;
    std::unique_ptr<FakeCatalogue> catalogue = std::make_unique<FakeCatalogue>();
    std::shared_ptr<PlayerData> ui = std::make_shared<PlayerData>();
    std::shared_ptr<InOutControllerReferences> references =
        std::make_shared<InOutControllerReferences>();
    engine::Transform* target = nullptr;
    Subscription changes;
    int displayChanges = 0;
};

// ---- what every kind shares

class EveryKindTest : public InOutControllersTest,
                      public ::testing::WithParamInterface<const char*> {
  protected:
    std::unique_ptr<ConsumableInOutController> MakeKind() {
        const std::string kind = GetParam();
        if (kind == "Default") return Make<DefaultInOutController>();
        if (kind == "Float") return Make<FloatInOutController>();
        if (kind == "Successive") return Make<SuccessiveInoutController>();
        // Any other name ends up here. The "Reverse" parameter relies on that, and a misspelt kind
        // would silently run as this one.
        return Make<ReverseSuccessiveInoutController>();
    }
};

TEST_P(EveryKindTest, AnEmptyChangeSetEndsAtOnceAndClearsTheFlagEvenWithoutACallerAction) {
    auto controller = MakeKind();
    int ends = 0;
    Start(*controller, ConsumableData{}, ends);
    EXPECT_EQ(ends, 1) << "before the call returns";
    EXPECT_FALSE(references->HasAnyInOutActive);
    EXPECT_TRUE(FakeFlightItem::Flights().empty());

    std::function<void()> empty;
    // Calling an empty std::function throws, so the controller has to finish a real flight without
    // relying on the caller's action, and still lower the flag.
    controller->StartInoutSequence(Gift({3}), {0, 0, 0}, empty, references, "", -1);
    EXPECT_TRUE(references->HasAnyInOutActive);
    RunSeconds(2);
    EXPECT_FALSE(references->HasAnyInOutActive) << "the appended release runs alone";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_P(EveryKindTest, AKillWhileIdleTwiceOrAfterTheItemsAreGoneRaisesNothing) {
    auto controller = MakeKind();
    controller->KillSequence(nullptr);
    controller->KillSequence(nullptr);
    EXPECT_FALSE(references->HasAnyInOutActive);
    int ends = 0;
    // Once its single item has landed, the controller has no flight of its own, so neither kill
    // below may touch the flag, whether it is given a runner or null.
    Start(*controller, Gift({1}), ends);
    RunSeconds(2);
    ASSERT_EQ(ends, 1);
    references->HasAnyInOutActive = true;  // another flight's
    controller->KillSequence(references->CoroutineRunner.Get());
    controller->KillSequence(nullptr);
    EXPECT_TRUE(references->HasAnyInOutActive) << "an ended flight gives back nothing";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKindTest,
                         ::testing::Values("Default", "Float", "Successive", "Reverse"));

TEST_F(InOutControllersTest, OverlappingFlightsClearTheFlagWhenTheFirstEnds) {
    auto first = Make<DefaultInOutController>();
    auto second = Make<DefaultInOutController>();
    int firstEnds = 0, secondEnds = 0;
    Start(*first, Gift({1}), firstEnds);
    RunSeconds(0.25);
    Start(*second, Gift({1}), secondEnds);
    // The first flight is now 0.60 seconds old and the second 0.35, so the test needs a fake
    // flight length between the two.
    RunSeconds(0.35);
    ASSERT_EQ(firstEnds, 1);
    EXPECT_EQ(secondEnds, 0);
    EXPECT_FALSE(references->HasAnyInOutActive) << "one flag, not a count";
}

TEST_F(InOutControllersTest, AWithoutARunnerFlightLandsAtOnceAndSaysSo) {
    // With nothing to run a coroutine on, the amounts must go from 10 to 15 and 12 inside the call
    // itself; no engine time passes before the checks.
    references->CoroutineRunner = nullptr;
    auto controller = Make<DefaultInOutController>();
    int ends = 0;
    Start(*controller, Gift({5, 2}), ends);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Displays(), (std::vector<std::int64_t>{15, 12, 10}));
    EXPECT_FALSE(references->HasAnyInOutActive);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

// ---- default

TEST_F(InOutControllersTest, ADefaultFlightLandsEachConsumableInTurnAndEndsAfterTheThird) {
    auto controller = Make<DefaultInOutController>();
    int ends = 0;
    Start(*controller, Gift({5, 2, 1}), ends, {1, 1, 0});
    std::vector<std::vector<std::int64_t>> seen{Displays()};
    // Read before any time passes, so the leading 1 in the expected counts means that the start
    // call itself spawns the first item.
    std::vector<std::size_t> spawned{FakeFlightItem::Flights().size()};
    for (int step = 0; step < 3; ++step) {
        // Each step overshoots one flight by 0.02 seconds, so the checks fall just after a
        // landing. The overshoot adds up to 0.06 by the third step and must stay well short of a
        // whole flight.
        RunSeconds(FakeFlightItem::kFlightSeconds + 0.02);
        seen.push_back(Displays());
        spawned.push_back(FakeFlightItem::Flights().size());
        EXPECT_EQ(ends, step == 2 ? 1 : 0) << step;
    }
    EXPECT_EQ(seen, (std::vector<std::vector<std::int64_t>>{
                        {10, 10, 10}, {15, 10, 10}, {15, 12, 10}, {15, 12, 11}}));
    EXPECT_EQ(spawned, (std::vector<std::size_t>{1, 2, 3, 3})) << "one item at a time";
    for (const auto& flight : FakeFlightItem::Flights()) {
        EXPECT_EQ(flight.mode, "default");
        EXPECT_FLOAT_EQ(flight.start.x, 1.0f);
    }
    EXPECT_EQ(FakeFlightItem::Flights()[1].amount, 2) << "the whole amount on one item";
    EXPECT_FALSE(references->HasAnyInOutActive);
    EXPECT_TRUE(controller->ConsumableItemInOuts.empty());
}

TEST_F(InOutControllersTest, AKilledDefaultFlightStopsClearsItsFlagAndLeavesTheRestUnshown) {
    auto controller = Make<DefaultInOutController>();
    int ends = 0;
    Start(*controller, Gift({5, 2, 1}), ends);
    RunSeconds(FakeFlightItem::kFlightSeconds + 0.1);  // the coins landed, the next flies
    ASSERT_EQ(FakeFlightItem::Flights().size(), 2u);
    // Taken before the kill, while the item is still listed. The reference turns false once its
    // object is destroyed, which is checked after the engine has run on.
    engine::Ref<ConsumableItemInOut> flying = controller->ConsumableItemInOuts.back();
    controller->KillSequence(nullptr);
    EXPECT_FALSE(references->HasAnyInOutActive);
    RunSeconds(2);
    EXPECT_FALSE(flying) << "the moving item is destroyed";
    EXPECT_EQ(FakeFlightItem::Flights().size(), 2u) << "nothing more spawns";
    // The 5 coins landed before the kill and stay shown; the two boosters keep their starting 10.
    EXPECT_EQ(Displays(), (std::vector<std::int64_t>{15, 10, 10}));
    EXPECT_EQ(ends, 0) << "a kill runs no end action";

    // The flag a later flight raises stays its own.
    int laterEnds = 0;
    auto other = Make<DefaultInOutController>();
    Start(*other, Gift({1}), laterEnds);
    // This controller's flight is already over. If a repeated kill lowered the flag regardless,
    // the other flight would look finished while still in the air.
    controller->KillSequence(nullptr);
    EXPECT_TRUE(references->HasAnyInOutActive);
}

// ---- float

TEST_F(InOutControllersTest, AFloatAlternatesItsPlacesAndCommitsOnceAfterTheLast) {
    auto controller = Make<FloatInOutController>();
    int ends = 0;
    Start(*controller, Gift({5, 2, 1}), ends, {1, 1, 0});
    // Two items are done and the third is still floating, yet the display has not moved: a float
    // holds its amounts back, where the default kind shows each one as it lands.
    RunSeconds(3 * FakeFlightItem::kFlightSeconds - 0.1);
    EXPECT_EQ(displayChanges, 0);
    EXPECT_EQ(ends, 0);
    RunSeconds(0.2);
    const auto& flights = FakeFlightItem::Flights();
    ASSERT_EQ(flights.size(), 3u);
    std::vector<float> xs;
    for (const auto& flight : flights) xs.push_back(flight.start.x);
    // The second item starts 0.5 to the right of the given x, and the third returns to the first
    // place.
    EXPECT_EQ(xs, (std::vector<float>{1.0f, 1.5f, 1.0f}));
    EXPECT_EQ(flights[0].mode, "float");
    // One change notification covers all three amounts.
    EXPECT_EQ(displayChanges, 1);
    EXPECT_EQ(Displays(), (std::vector<std::int64_t>{15, 12, 11}));
    EXPECT_EQ(ends, 1);
}

TEST_F(InOutControllersTest, AFloatKilledWhileItsSecondFloatsNeverSpawnsTheThird) {
    auto controller = Make<FloatInOutController>();
    int ends = 0;
    Start(*controller, Gift({5, 2, 1}), ends);
    RunSeconds(FakeFlightItem::kFlightSeconds + 0.1);
    ASSERT_EQ(FakeFlightItem::Flights().size(), 2u);
    controller->KillSequence(references->CoroutineRunner.Get());
    // The first item had already finished, so only the second is left to kill.
    EXPECT_EQ(FakeFlightItem::Kills(), 1);
    EXPECT_TRUE(controller->ConsumableItemInOuts.empty());
    EXPECT_FALSE(references->HasAnyInOutActive);
    RunSeconds(3);
    EXPECT_EQ(FakeFlightItem::Flights().size(), 2u);
    // Even the finished first item's 5 stays unshown, because the commit comes only after the last
    // item.
    EXPECT_EQ(displayChanges, 0);
    EXPECT_EQ(ends, 0);
}

// ---- successive and reverse

TEST_F(InOutControllersTest, ASuccessiveFlightOfTwoFliesToItsTargetAndEndsOnce) {
    auto controller = Make<SuccessiveInoutController>();
    int ends = 0;
    Start(*controller, Gift({5, 2}), ends);
    // One flight length has passed, so the coins show 15 while the booster has yet to land and
    // still shows 10.
    RunSeconds(FakeFlightItem::kFlightSeconds + 0.02);
    EXPECT_EQ(Displays(), (std::vector<std::int64_t>{15, 10, 10}));
    EXPECT_EQ(ends, 0);
    RunSeconds(2);
    EXPECT_EQ(Displays(), (std::vector<std::int64_t>{15, 12, 10}));
    EXPECT_EQ(ends, 1);
    int finished = 0;
    // Counting the controller's own closing message catches a finish that runs twice, which the
    // displayed amounts alone might not reveal.
    for (const auto& entry : log.Entries())
        if (entry.message == SuccessiveInoutController::kAllFinished) ++finished;
    EXPECT_EQ(finished, 1);
    for (const auto& flight : FakeFlightItem::Flights()) {
        EXPECT_EQ(flight.mode, "successive");
        // These are the x and y the fixture gave `target`, so the items head for the controller's
        // target and not for their start at (1, 1, 0).
        EXPECT_FLOAT_EQ(flight.target.x, 4.0f);
        EXPECT_FLOAT_EQ(flight.target.y, 2.0f);
    }
}

TEST_F(InOutControllersTest, AKilledSuccessiveFlightGoesOnWithTheConsumablesNotFlownYet) {
    auto controller = Make<SuccessiveInoutController>();
    int ends = 0;
    Start(*controller, Gift({5, 2}), ends);
    RunSeconds(0.1);
    // The coins are in the air at 0.1 seconds, so their 5 is lost and the display stays at 10. The
    // booster still flies and brings its own to 12, and the end action runs, whereas a killed
    // default or float flight stops altogether.
    controller->KillSequence(nullptr);
    EXPECT_EQ(FakeFlightItem::Kills(), 1);
    RunSeconds(3);
    EXPECT_EQ(FakeFlightItem::Flights().size(), 2u);
    EXPECT_EQ(Displays(), (std::vector<std::int64_t>{10, 12, 10}));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(references->HasAnyInOutActive);
}

TEST_F(InOutControllersTest, AReverseFlightTakesItsSharesOutAndGoesOnPastARefusal) {
    auto controller = Make<ReverseSuccessiveInoutController>();
    int ends = 0;
    // Taking 50 from 10 is refused and leaves the coins at 10. The booster's 4 still goes out,
    // leaving 6, and the end action runs once.
    Start(*controller, Gift({50, 4}), ends);  // more coins than the display shows
    RunSeconds(3);
    EXPECT_EQ(Displays(), (std::vector<std::int64_t>{10, 6, 10}));
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace pev

namespace pev {
namespace {

// The fixture is not used here, so the test registers the engine types and builds its own world
// before it loads anything.
TEST(ShippedInOutControllers, EachKindLoadsAsItselfWithTheCatalogue) {
    engine::RegisterUiTypes();
    engine::RegisterRenderingTypes();
    test::EngineWorld world;
    struct Case {
        const char* key;
        std::function<bool(engine::Object*)> isKind;
    } cases[] = {
        {"inout/controllers/DefaultInOutController",
         [](engine::Object* o) { return dynamic_cast<DefaultInOutController*>(o) != nullptr; }},
        {"inout/controllers/FloatInOutController",
         [](engine::Object* o) { return dynamic_cast<FloatInOutController*>(o) != nullptr; }},
        {"inout/controllers/SuccessiveInoutController",
         [](engine::Object* o) {
             // A cast to the successive type alone would also accept a class derived from it, so
             // the reverse kind is ruled out explicitly.
             return dynamic_cast<SuccessiveInoutController*>(o) != nullptr &&
                    !dynamic_cast<ReverseSuccessiveInoutController*>(o);
         }},
        {"inout/controllers/ReverseSuccessiveInoutController",
         [](engine::Object* o) {
             return dynamic_cast<ReverseSuccessiveInoutController*>(o) != nullptr;
         }},
    };
    for (const auto& c : cases) {
        auto* asset = engine::AssetLibrary::Instance().Load<ConsumableInOutController>(c.key);
        // A missing asset ends the whole test here, before the checks below would dereference
        // null; later keys are then not tried.
        ASSERT_TRUE(asset) << c.key;
        EXPECT_TRUE(c.isKind(asset)) << c.key;
        EXPECT_TRUE(asset->_consumableDataItemHelper) << c.key;
        EXPECT_TRUE(asset->UsingButtonActivator) << c.key;
        // Because the object is shared, a field changed on it is seen by whoever else loads the
        // same key.
        EXPECT_EQ(asset, engine::AssetLibrary::Instance().Load<ConsumableInOutController>(c.key))
            << "one shared object per key";
    }
}

}  // namespace
}  // namespace pev
