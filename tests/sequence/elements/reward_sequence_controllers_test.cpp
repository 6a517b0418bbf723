/*
 * Plays the three reward elements and the load screen element on a sequence rig, and checks which
 * amounts fly, what the display copy shows and what stays in the carrier. The fixture's
 * constructor wires one shared set of references, a flight controller and a won level; Rewards()
 * builds fresh elements over them, and the rig's manager runs these in list order. Once a flight
 * has landed or been killed, its amount is gone from the carrier. Flights are recorded in a list
 * outside the fixture, so a test that plays several cases has to clear it before each one.
 */
#include "sequence/elements/game_win_reward_sequence_controllers.h"
#include "sequence/elements/level_reach_reward_sequence_controller.h"
#include "sequence/elements/map_load_screen_controller.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/inout/fake_flight_items.h"
#include "economy/inout/in_out_controllers.h"
#include "economy/inout/targets/in_out_map_target_reference_holder.h"
#include "foundation/player_data/consumable_item.h"
#include "foundation/routines/coroutine_runner.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "sequence/engine/sequence_rig.h"

namespace pev {
namespace {

using test::SequenceRig;
using Amounts = std::vector<std::int64_t>;

constexpr const char* kStars = "MetaCurrency";
constexpr const char* kCoins = "VirtualCurrency";
constexpr const char* kBooster = "GPBooster1";

// The reward elements over the real default flight (its items take half a second each),
// with a display copy of 5 stars, 100 coins and no booster, and a won level of 1 star, 20
// coins and a level-reach chest of 2 boosters in the carrier.
class RewardElementsTest : public ::testing::Test {
  protected:
    RewardElementsTest() {
        RegisterFakeFlightItem();
        // The record of flights outlives a fixture, so flights left by an earlier test would
        // otherwise show up in Flown().
        FakeFlightItem::Flights().clear();
        auto* original = engine::GameObject::Create("Item");
        original->AddComponent<FakeFlightItem>();
        itemTemplate = engine::ObjectTemplate::FromObject(*original);
        // Only the template made from this object is used from here on, so the object itself need
        // not stay in the scene.
        engine::Object::Destroy(original);
        for (const char* name : {kStars, kCoins, kBooster}) {
            auto entry = std::make_unique<ConsumableItemObjectReference>();
            entry->inOutObject = itemTemplate.get();
            // The catalogue keeps a bare pointer; ownership goes to entries on the next line, and
            // moving the unique_ptr leaves the pointed-to object where it is.
            catalogue->byName.emplace_back(name, entry.get());
            entries.push_back(std::move(entry));
        }
        controller->_consumableDataItemHelper = catalogue.get();
        display->ConsumableData() = ConsumableData{
            ConsumableItem(kStars, 5), ConsumableItem(kCoins, 100), ConsumableItem(kBooster, 0)};
        // The references and the star element share this one display object, so Shown() sees what
        // either path writes.
        references->UIPlayerData = display;
        references->CoroutineRunner =
            engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
        auto* holder =
            engine::GameObject::Create("Holder")->AddComponent<InOutMapTargetReferenceHolder>();
        auto* start = engine::GameObject::Create("Start")->transform();
        // The x and y here are what the first test expects as the start of each recorded flight.
        start->SetPosition({1, 2, 0});
        holder->mapCurrencyInOutStartPosition = start;
        references->InOutReferenceHolder = holder;
        Win(ConsumableData{ConsumableItem(kStars, 1), ConsumableItem(kCoins, 20),
                           ConsumableItem(kBooster, 2)});
        fades = rig.bus->Subscribe<ILoadingEffectEvent::OnFadeOut>([this] { ++fadeOuts; });
    }

    // Wraps the rewards in a new shared object on each call, so what one case did to its winnings
    // does not carry over to the next.
    void Win(ConsumableData rewards) {
        carrier->SetData(std::make_shared<ConsumableData>(std::move(rewards)));
    }
    // Hands out a reference to the controller while the fixture's unique_ptr goes on owning it.
    engine::Ref<InOutController<ConsumableData>> Flight() {
        return engine::Ref<InOutController<ConsumableData>>(controller.get());
    }
    // The three reward elements in the map list's order.
    SequenceElementList Rewards() {
        return {
            std::make_shared<GameWinRewardMetaCurrencySequenceController>(Flight(), references,
                                                                          carrier, display),
            std::make_shared<GameWinRewardVirtualCurrencySequenceController>(Flight(), references,
                                                                             carrier),
            std::make_shared<LevelReachRewardSequenceController>(Flight(), references, carrier)};
    }
    // Runs frames until the task leaves Pending, whether it succeeded, failed or was cancelled, so
    // callers check the status separately. The bound of 600 makes a run that hangs fail the test
    // instead of blocking it; three flights of half a second need about 96 frames.
    bool RunToEnd() {
        return rig.world.RunUntil(
            [&] { return rig.RunStatus() != tasks::FrameTaskStatus::Pending; }, 600);
    }
    Amounts Shown() {
        return {Amount(display->ConsumableData(), kStars),
                Amount(display->ConsumableData(), kCoins),
                Amount(display->ConsumableData(), kBooster)};
    }
    // An empty list means the carrier has no data at all, which differs from {0, 0, 0}, where the
    // data is there but used up.
    Amounts Carried() {
        if (!carrier->Data) return {};
        return {Amount(*carrier->Data, kStars), Amount(*carrier->Data, kCoins),
                Amount(*carrier->Data, kBooster)};
    }
    // Answers -100 for an item that is absent, so that a missing entry cannot pass for an amount
    // of zero.
    static std::int64_t Amount(const ConsumableData& data, const char* name) {
        auto item = data.Item(name);
        return item ? item->Amount() : -100;
    }
    static Amounts Flown() {
        Amounts amounts;
        for (const auto& flight : FakeFlightItem::Flights()) amounts.push_back(flight.amount);
        return amounts;
    }

    // Declared first, so the engine world exists before the other members and the constructor body
    // use it, and is destroyed after them.
    SequenceRig rig;
    // The template, the entries, the catalogue and the controller refer to one another by bare
    // pointer. Members are destroyed in reverse order, so each one goes before what it points to;
    // keep this order.
    std::unique_ptr<engine::ObjectTemplate> itemTemplate;
    std::vector<std::unique_ptr<ConsumableItemObjectReference>> entries;
    std::unique_ptr<FakeCatalogue> catalogue = std::make_unique<FakeCatalogue>();
    std::unique_ptr<DefaultInOutController> controller = std::make_unique<DefaultInOutController>();
    std::shared_ptr<PlayerData> display = std::make_shared<PlayerData>();
    std::shared_ptr<InOutControllerReferences> references =
        std::make_shared<InOutControllerReferences>();
    std::shared_ptr<GameWinRewardsDataCarrier> carrier =
        std::make_shared<GameWinRewardsDataCarrier>();
    Subscription fades;
    int fadeOuts = 0;
};

TEST_F(RewardElementsTest, AWonLevelFliesStarsThenCoinsThenTheRestAndLeavesTheCarrierEmpty) {
    auto list = Rewards();
    list.insert(list.begin(), std::make_shared<MapLoadScreenController>(rig.bus));
    // All four elements answer false here and still run below: the manager starts an element
    // without regard to this answer.
    for (const auto& element : list) EXPECT_FALSE(element->HasAction()) << element->Name();
    rig.Start(list);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(rig.RunStatus(), tasks::FrameTaskStatus::Succeeded);
    EXPECT_EQ(Flown(), (Amounts{1, 20, 2}));
    for (const auto& flight : FakeFlightItem::Flights()) {
        EXPECT_FLOAT_EQ(flight.start.x, 1.0f);
        EXPECT_FLOAT_EQ(flight.start.y, 2.0f);
    }
    // The won amounts are added to the display copy: 5 + 1 stars, 100 + 20 coins and 0 + 2
    // boosters.
    EXPECT_EQ(Shown(), (Amounts{6, 120, 2}));
    EXPECT_EQ(carrier->Data, nullptr);
    EXPECT_EQ(fadeOuts, 1);
    EXPECT_FALSE(references->HasAnyInOutActive);
    const auto lines = rig.log.Messages();
    std::vector<std::string> order;
    // A search limited to position 0 is a prefix test, so only the lines that announce an element
    // are kept, in the order they were logged.
    for (const auto& line : lines)
        if (line.rfind("Sequence: Current Sequence Element : ", 0) == 0) order.push_back(line);
    EXPECT_EQ(order, (std::vector<std::string>{
                         "Sequence: Current Sequence Element : LoadScreen",
                         "Sequence: Current Sequence Element : GameWinRewardsMetaCurrency",
                         "Sequence: Current Sequence Element : GameWinRewardsVirtualCurrency",
                         "Sequence: Current Sequence Element : LevelReachRewards"}));
    EXPECT_EQ(rig.log.Count(engine::LogType::Error), 0);
}

TEST_F(RewardElementsTest, WhatTheCarrierHoldsDecidesTheFlights) {
    struct Case {
        const char* name;
        bool hasData;
        Amounts won;  // stars, coins; no booster
        Amounts flown;
        bool endsAtOnce;
    };
    const Case cases[] = {
        {"no data", false, {}, {}, true},
        // The level-reach element still flies, an empty set that ends at once.
        {"stars and coins only", true, {1, 20}, {1, 20}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFlightItem::Flights().clear();
        carrier->ResetData();
        if (c.hasData)
            Win(ConsumableData{ConsumableItem(kStars, c.won[0]), ConsumableItem(kCoins, c.won[1])});
        rig.Start(Rewards());
        // Read before any frame has run, so true means that the whole list finished inside
        // Start().
        EXPECT_EQ(rig.RunStatus() != tasks::FrameTaskStatus::Pending, c.endsAtOnce);
        ASSERT_TRUE(RunToEnd());
        EXPECT_EQ(Flown(), c.flown);
        EXPECT_EQ(carrier->Data, nullptr);
    }
}

// A decoration opened during a flight kills it: the run goes on with the next flight.
TEST_F(RewardElementsTest, AKillDuringAFlightCommitsItsPartAndTheRunGoesOn) {
    struct Case {
        const char* name;
        std::size_t flight;
        // Both lists are read right after the kill, when the next flight has already begun. In the
        // stars case the carrier still holds 20 coins although the coin flight is under way, so a
        // flight's start alone does not take its amount out.
        Amounts shownAfterKill;
        Amounts carriedAfterKill;
        Amounts shownAtEnd;
        bool carrierEmptied;
    };
    const Case cases[] = {
        // Only the stars reach the display copy at once; killed coins and boosters wait
        // for the map run's end to synchronise the display.
        {"stars", 0, {6, 100, 0}, {0, 20, 2}, {6, 120, 2}, true},
        {"coins", 1, {6, 100, 0}, {0, 0, 2}, {6, 100, 2}, true},
        {"level reach", 2, {6, 120, 0}, {0, 0, 0}, {6, 120, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SequenceRig& r = rig;
        FakeFlightItem::Flights().clear();
        // The fixture is shared by all cases, so the display copy and the winnings go back to
        // their starting amounts before each run.
        display->ConsumableData() = ConsumableData{
            ConsumableItem(kStars, 5), ConsumableItem(kCoins, 100), ConsumableItem(kBooster, 0)};
        references->UIPlayerData = display;
        Win(ConsumableData{ConsumableItem(kStars, 1), ConsumableItem(kCoins, 20),
                           ConsumableItem(kBooster, 2)});
        r.Start(Rewards());
        // Flights are counted from 0, so flight 1 (the coins) is under way once two have been
        // recorded.
        ASSERT_TRUE(r.world.RunUntil([&] { return Flown().size() == c.flight + 1; }, 400));
        r.Frames(16);  // a quarter of a second into the flight
        r.Kill();
        EXPECT_EQ(Shown(), c.shownAfterKill);
        EXPECT_EQ(Carried(), c.carriedAfterKill);
        if (c.flight < 2) {
            // No frame runs between the kill and this check, so the next element starts within the
            // kill itself.
            EXPECT_EQ(Flown().size(), c.flight + 2) << "the next flight began, not killed";
        }
        ASSERT_TRUE(RunToEnd());
        EXPECT_EQ(r.RunStatus(), tasks::FrameTaskStatus::Succeeded);
        EXPECT_EQ(Shown(), c.shownAtEnd);
        // The carrier is emptied when the level-reach flight ends by itself. Killed, that element
        // leaves the data in place with its amounts at zero.
        EXPECT_EQ(carrier->Data == nullptr, c.carrierEmptied);
        EXPECT_FALSE(references->HasAnyInOutActive);
    }
}

TEST_F(RewardElementsTest, AKillAfterTheLandingChangesNeitherTheDisplayNorTheCarrier) {
    rig.Start(Rewards());
    rig.manager->FreezeSequence();  // holds after the star flight
    // Twice the length of a flight, so the stars have landed and the run is holding before the
    // coins.
    rig.RunTo(1.0);
    ASSERT_EQ(Flown(), (Amounts{1}));
    EXPECT_EQ(Shown(), (Amounts{6, 100, 0}));
    // The star element is still the current one during the hold, so both kills reach it; its
    // single star must not be added or taken a second time.
    rig.Kill();
    rig.Kill();
    EXPECT_EQ(Shown(), (Amounts{6, 100, 0}));
    EXPECT_EQ(Carried(), (Amounts{0, 20, 2}));
    rig.manager->ContinueSequence();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(Flown(), (Amounts{1, 20, 2}));
    EXPECT_EQ(Shown(), (Amounts{6, 120, 2}));
}

TEST_F(RewardElementsTest, AKillBeforeAnElementTookItsPartDoesNothing) {
    auto list = Rewards();
    // The elements are killed directly, without a run, so none has begun a flight and the full
    // winnings must remain.
    for (const auto& element : list) element->KillElement();
    EXPECT_EQ(Carried(), (Amounts{1, 20, 2}));
    EXPECT_EQ(Shown(), (Amounts{5, 100, 0}));
}

TEST_F(RewardElementsTest, TheCurtainFadesAfter300MsEvenWhenTheRunWasCancelledMeanwhile) {
    rig.Start(SequenceElementList{std::make_shared<MapLoadScreenController>(rig.bus)});
    rig.RunTo(0.1);
    rig.cts.Cancel();
    // At 64 frames a second this stops at frame 19, or 0.297 s, the last frame before the 300 ms
    // are over. The cancellation at 0.1 s must neither bring the fade forward nor drop it.
    rig.RunTo(0.29);
    EXPECT_EQ(fadeOuts, 0);
    EXPECT_FALSE(rig.log.ContainsExact("Sequence load screen closed"));
    rig.RunTo(0.3 + SequenceRig::kFrame);
    EXPECT_EQ(fadeOuts, 1);
    EXPECT_TRUE(rig.log.ContainsExact("Sequence load screen closed"));
}

}  // namespace
}  // namespace pev
