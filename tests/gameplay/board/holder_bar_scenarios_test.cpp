/*
 * Runs the holder bar through short text scripts, one parameterised test for each script. The body
 * builds a fresh HolderBarFixture, splits the script at semicolons and carries out the steps in
 * order, so a check sees the state left by the steps before it. Game time advances only in "run"
 * steps; a check placed straight after "tap" therefore sees the bar before another frame has
 * passed. Tapped items are remembered in order, and later steps refer to them by index.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "gameplay/board/holder_bar_fixture.h"

namespace pev::boardtest {
namespace {

// One scenario: steps separated by ';'. Actions: "tap K" (a new item of kind K selected),
// "run S" (S seconds of frames), "loose" (later items are not frozen in place), "undo" (the undo
// booster), "playon N" (a space play-on of N). Checks: "bar X" (see Bar()), "sounds NAME N",
// "effects N", "full N" (OnPlatformFull raised), "space 0|1" (the record's IsOutOfSpace), "lose N"
// (lose chains started), "warn 0|1" (the last slot blinks), "at I S" (the I-th tapped item rests on
// slot S's anchor), "home I X" (it stands at the spawn point (X, 0, 0)), "collected N",
// "uncollected N", "selected N", "vy I MIN MAX" (its upward speed).
struct Scenario {
    // Also becomes the test's name suffix, so it must be unique and made of letters and digits.
    const char* name;
    // Scripts span several string literals that the compiler joins, so a line that continues needs
    // its closing ';' or two steps would run together.
    const char* script;
};

// Holds no state: the bar fixture is a local of the test body, so scenarios share no items or
// counters.
class HolderBarScenario : public ::testing::TestWithParam<Scenario> {};

// Distance in world units within which an item counts as resting on its target.
constexpr float kNear = 0.02f;

TEST_P(HolderBarScenario, Runs) {
    HolderBarFixture f;
    // Indexes start at 0 and count taps, not slots; an item keeps its index after it moves, merges
    // or leaves.
    std::vector<StandardItem*> tapped;
    std::stringstream steps(GetParam().script);
    std::string step;
    while (std::getline(steps, step, ';')) {
        std::stringstream in(step);
        std::string op;
        in >> op;
        // Skips the blank piece that a doubled ';' or trailing spaces would give.
        if (op.empty()) continue;
        // Adds the step's text to a failure message, since the checks share the same source lines
        // across scenarios.
        SCOPED_TRACE(step);
        if (op == "tap") {
            char kind = 0;
            in >> kind;
            tapped.push_back(f.Tap(kind));
        } else if (op == "run") {
            double s = 0;
            in >> s;
            // A flight lasts 0.5 s, so "tap A; bar a------; run 0.6; bar A------" sees the slot
            // Rented first and Full once the item has landed.
            f.Run(s);
        } else if (op == "loose") {
            // Must come before the tap it is meant for, because the fixture applies the freeze
            // when it creates an item.
            f.freeze = false;
        } else if (op == "undo") {
            f.bus->Fire<IPevSignalBottomBoosterEvents::UndoUse>();
        } else if (op == "playon") {
            int n = 0;
            in >> n;
            // In PlayOnWithFourSharesTheFirstPoint, seven items fill the bar and N is 4: A, B and
            // C stay, the last three items end at x = 100 and item 3 ends at x = 103.
            f.bus->Fire(PevSignalPlayOnSuccessOutOfMoves{n});
        } else if (op == "bar") {
            std::string want;
            in >> want;
            EXPECT_EQ(f.Bar(), want);
        } else if (op == "sounds") {
            std::string name;
            int n = 0;
            in >> name >> n;
            // The count is a running total, not the plays since the previous check:
            // ThirdMergesAndTheRestHopsLeft expects 4, then 6, then 9 PlatformTween plays.
            EXPECT_EQ(f.Sounds(name), n);
        } else if (op == "effects") {
            int n = 0;
            in >> n;
            EXPECT_EQ(MergeEffectProbe::Spawned(), n);
        } else if (op == "full") {
            int n = 0;
            in >> n;
            EXPECT_EQ(f.fullRaised, n);
        } else if (op == "space") {
            int n = 0;
            in >> n;
            EXPECT_EQ(f.levelEnd->Data->IsOutOfSpace, n == 1);
        } else if (op == "lose") {
            int n = 0;
            in >> n;
            EXPECT_EQ(looptest::TraceCount("lose>"), n);
        } else if (op == "warn") {
            int n = 0;
            in >> n;
            EXPECT_EQ(f.bar.pieces.back()->IsLastEmptyPlatformTweenPlaying(), n == 1);
        } else if (op == "at") {
            int i = 0, slot = 0;
            in >> i >> slot;
            // In BesideItsEqual the taps are A, B, A, so "at 2 1" finds the second A on slot 1 and
            // "at 1 2" finds B moved from slot 1 to slot 2. An index beyond the taps throws and
            // fails the test.
            const engine::Vector3 d = tapped.at(i)->GetPosition() - f.Anchor(slot);
            EXPECT_LT(d.magnitude(), kNear) << "item " << i << " is not on slot " << slot;
        } else if (op == "home") {
            int i = 0;
            float x = 0;
            in >> i >> x;
            // Spawn points start at x = 100. After a play-on of 7, item 0 is expected at 100 and
            // item 6 at 106.
            const engine::Vector3 d = tapped.at(i)->GetPosition() - engine::Vector3{x, 0, 0};
            EXPECT_LT(d.magnitude(), kNear) << "item " << i << " is not at spawn " << x;
        } else if (op == "collected") {
            std::size_t n = 0;
            in >> n;
            EXPECT_EQ(f.collected.size(), n);
        } else if (op == "uncollected") {
            std::size_t n = 0;
            in >> n;
            EXPECT_EQ(f.uncollected.size(), n);
        } else if (op == "selected") {
            int n = 0;
            in >> n;
            // Selection and collection are counted apart: in FullBarTossesTheItem the eighth tap
            // raises selected to 8 while collected stays at 7.
            EXPECT_EQ(f.selected, n);
        } else if (op == "vy") {
            int i = 0;
            float lo = 0, hi = 0;
            in >> i >> lo >> hi;
            // Read without running a frame, so a script sees the speed given by the step just
            // before. Both bounds are inclusive.
            const float vy = tapped.at(i)->Rigidbody->velocity().y;
            EXPECT_GE(vy, lo);
            EXPECT_LE(vy, hi);
        } else {
            // A fatal failure leaves the test body, so a misspelt step stops the scenario instead
            // of being skipped.
            FAIL() << "unknown step " << op;
        }
    }
}

// Flights take 0.5 s, hops 0.1 s, merges 0.5 s; "run 0.6" lets a flight land.
INSTANTIATE_TEST_SUITE_P(
    SevenSlots, HolderBarScenario,
    ::testing::Values(
        Scenario{
            "BesideItsEqual",
            "tap A; bar a------; run 0.6; bar A------; tap B; run 0.6; bar AB-----;"
            "tap A; bar AaB----; run 0.6; bar AAB----; at 2 1; at 1 2; collected 3; selected 3"},
        Scenario{"ThirdMergesAndTheRestHopsLeft",
                 "tap A; run 0.6; tap B; run 0.6; tap A; run 0.6; sounds PlatformTween 4;"
                 "tap A; bar AAaB---; run 0.3; at 1 3; run 0.25; bar B------; effects 0;"
                 "sounds PlatformTween 6; run 0.35; at 1 0; sounds PlatformTween 9;"
                 "run 0.3; effects 1; sounds ItemMerge 3"},
        Scenario{"PairStillInFlight",
                 "tap A; tap A; bar aa-----; tap A; bar aaa----; run 0.3; bar aaa----;"
                 "run 0.3; bar -------; run 0.6; effects 1; full 0"},
        Scenario{"FourthOfAKindTakesTheFirstFreeSlot",
                 "tap A; tap A; tap A; tap A; bar aaaa---; run 0.6; bar A------; run 0.6;"
                 "at 3 0; effects 1"},
        Scenario{"SeventhOfANewKindFillsTheBar",
                 "tap A; tap B; tap C; tap D; tap E; run 0.6; warn 0; tap F; run 0.6; warn 1;"
                 "bar ABCDEF-; tap G; bar ABCDEFg; warn 1; run 0.6; bar ABCDEFG; full 1;"
                 "space 1; lose 1; warn 0"},
        Scenario{"SeventhCompletingATripleIsNotFull",
                 "tap A; tap B; tap C; tap D; tap E; run 0.6; tap A; run 0.6; bar AABCDE-;"
                 "warn 1; tap A; bar AAaBCDE; run 0.6; full 0; space 0; lose 0; bar BCDE---;"
                 "warn 0"},
        Scenario{"FullBarTossesTheItem",
                 "tap A; tap B; tap C; tap D; tap E; tap F; tap G; run 0.6; loose; tap H;"
                 "bar ABCDEFG; vy 7 15 29; collected 7; selected 8"},
        Scenario{"UndoTakesTheRightmost",
                 "tap A; run 0.6; tap B; run 0.6; tap A; run 0.6; bar AAB----; undo;"
                 "bar AA-----; uncollected 1; run 1.1; home 1 100; bar AA-----"},
        Scenario{"UndoWithAnEmptyBar", "undo; bar -------; uncollected 0"},
        Scenario{"PlayOnReturnsSevenRightToLeft",
                 "tap A; tap B; tap C; tap D; tap E; tap F; tap G; run 0.6; playon 7;"
                 "bar ABCDEF-; run 0.26; bar ABCDE--; run 1.6; bar -------; uncollected 7;"
                 "run 1.1; home 6 106; home 3 103; home 0 100"},
        Scenario{"PlayOnWithFourSharesTheFirstPoint",
                 "tap A; tap B; tap C; tap D; tap E; tap F; tap G; run 0.6; playon 4;"
                 "run 2; bar ABC----; home 6 100; home 5 100; home 4 100; home 3 103"},
        Scenario{"UndoOfAnItemInFlight",
                 "tap A; run 0.6; tap B; tap A; bar AaB----; undo; bar Aa-----;"
                 "uncollected 1; run 0.6; bar AA-----; run 0.6; home 1 100;"
                 "sounds PlatformTween 1"}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

}  // namespace
}  // namespace pev::boardtest
