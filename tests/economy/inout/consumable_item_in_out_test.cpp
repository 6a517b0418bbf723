/*
 * The tests fly reward items to their targets and check, in simulated time, when pictures leave,
 * when the callback counts, when the item is removed and which sounds play. They share one
 * pattern: set the durations in values, make an item, call Begin, hand the play routine to Run,
 * then advance with RunTo. Expected times count from Begin. A probe passed to RunTo notes the
 * moment at which something first becomes true, and a Ref to the item tells when it has been
 * removed.
 */
#include "economy/inout/items/consumable_item_in_out.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "economy/inout/in_out_flight_fixture.h"
#include "economy/inout/items/copy_kind_in_out.h"
#include "economy/inout/items/currency_in_out.h"
#include "foundation/date/timer_formatter.h"

namespace pev {
namespace {

using test::InOutFlightTest;

// Adds three coin pictures as children and sets the target holder, then returns the item so the
// call can wrap MakeItem. The number three is relied on by the tests that expect three departures
// or three coin sounds.
CurrencyInOut* WithCoins(CurrencyInOut* item, InOutMapTargetReferenceHolder* holder) {
    for (int i = 0; i < 3; ++i) {
        auto* coin = engine::GameObject::Create("Coin", item->transform());
        item->coinImages.emplace_back(coin->AddComponent<engine::Image>());
    }
    item->_inOutMapTargetReferenceHolder = holder;
    return item;
}

// Coins leave at 0.1, 0.2 and 0.3 s. With a 1 s flight the first lands at 1.1 s, which is when the
// callback counts, and the last at 1.3 s, which ends the routine; the item goes a second later, at
// 2.3 s. With a 0.5 s flight it is gone at 1.8 s, before the counter's refresh at 2.0 s could
// happen.
TEST_F(InOutFlightTest, CoinsLeaveLastFirstAndCountOnceAtTheFirstLanding) {
    struct Case {
        float flightTime;
        double routineEnds, removed;
        bool counterRefreshed;
    } cases[] = {{1.0f, 1.3, 2.3, true}, {0.5f, 0.8, 1.8, false}};
    for (const auto& c : cases) {
        // Any text other than "500" would do: the probe takes the change to "500" as the moment of
        // the refresh.
        coinText->SetText("7");
        values->moveAnimationInterval = 0.1f;
        // Equal limits pin the clamped flight time to this value, whatever the distance to the
        // target.
        values->minDuration = values->maxDuration = c.flightTime;
        auto* item = WithCoins(MakeItem<CurrencyInOut>(25), holder);
        // The item is removed during the run, so the probe asks this reference before it touches
        // the coin pictures.
        engine::Ref<CurrencyInOut> alive(item);
        std::vector<double> callbacks, left(3, -1);
        double refreshed = -1, removed = -1;
        Begin();
        // Cleared so that the end of the previous case cannot pass for the end of this one.
        routineEnd = -1;
        Run(item->PlayDefaultAnimation([&] { callbacks.push_back(Now()); }, nullptr));
        EXPECT_TRUE(item->IsMoving());
        RunTo(2.6, [&] {
            // A coin is first seen past x = 0 one frame after it set off, so that frame is
            // subtracted. The -1 marks a coin that has not left yet.
            for (int k = 0; k < 3; ++k)
                if (left[k] < 0 && alive && item->coinImages[k]->transform()->position().x > 0)
                    left[k] = Now() - kFrame;
            if (refreshed < 0 && coinText->text() == "500") refreshed = Now();
            if (removed < 0 && !alive) removed = Now();
        });
        EXPECT_NEAR(left[2], 0.1, kTolerance) << c.flightTime;
        EXPECT_NEAR(left[1], 0.2, kTolerance) << c.flightTime;
        EXPECT_NEAR(left[0], 0.3, kTolerance) << c.flightTime;
        ASSERT_EQ(callbacks.size(), 1u) << c.flightTime;
        EXPECT_NEAR(callbacks[0], c.flightTime + 0.1, kTolerance) << c.flightTime;
        // The check above also accepts a slightly early callback. This one allows only rounding
        // error on the early side.
        EXPECT_GE(callbacks[0], c.flightTime + 0.1 - 1e-6) << "not before the first landing";
        EXPECT_NEAR(routineEnd, c.routineEnds, kTolerance) << c.flightTime;
        EXPECT_NEAR(removed, c.removed, kTolerance) << c.flightTime;
        if (c.counterRefreshed)
            EXPECT_NEAR(refreshed, 2.0, kTolerance);
        else
            EXPECT_EQ(refreshed, -1) << "the removed item refreshes nothing";
        // Each coin sounds on its own, although the callback came only once.
        EXPECT_EQ(std::count(audio->played.begin(), audio->played.end(), "InOutSounds/coinSound"),
                  3);
        audio->played.clear();
    }
}

// The time is moveDuration divided by the distance, then clamped. 300 over 1000 gives 0.3 s, which
// a minimum of 0.4 lifts to 0.4; 300 over 100 gives 3 s, which a maximum of 0.8 cuts to 0.8.
// Distance 0 takes the maximum, and 0.8 over 1.6 gives 0.5 s.
TEST_F(InOutFlightTest, FlightTimesShrinkWithDistanceAndAreClamped) {
    struct Case {
        float moveDuration, minDuration, maxDuration, distance, expected;
    } cases[] = {
        {300, 0.1f, 5, 1000, 0.3f},   {300, 0.1f, 5, 100, 3},      {300, 0.4f, 0.8f, 1000, 0.4f},
        {300, 0.4f, 0.8f, 100, 0.8f}, {0.8f, 0.4f, 0.8f, 0, 0.8f}, {0.8f, 0.4f, 0.8f, 1.6f, 0.5f},
    };
    auto* item = MakeItem<BoosterInOut>();
    for (const auto& c : cases) {
        values->moveDuration = c.moveDuration;
        values->minDuration = c.minDuration;
        values->maxDuration = c.maxDuration;
        EXPECT_FLOAT_EQ(item->FlightTime({1, 2, 3}, {1 + c.distance, 2, 3}), c.expected)
            << c.moveDuration << " over " << c.distance;
    }
}

TEST_F(InOutFlightTest, AStartOnTheTargetTakesTheLongestTime) {
    values->maxDuration = 0.6f;
    auto* item = MakeItem<EnergyInOut>();
    item->_inOutMapTargetReferenceHolder = holder;
    // The distance is now zero, where dividing by it gives no usable time, so the flight has to
    // last maxDuration, 0.6 s.
    item->transform()->SetPosition(lifeTarget->Target());
    double landed = -1;
    Begin();
    Run(item->PlayDefaultAnimation([&] { landed = Now(); }, nullptr));
    RunTo(1.0);
    EXPECT_NEAR(landed, 0.6, kTolerance);
    EXPECT_FALSE(item->IsMoving());
    EXPECT_EQ(audio->played,
              (std::vector<std::string>{"InOutSounds/inoutSpawnSound", "InOutSounds/lifeSound"}));
}

TEST_F(InOutFlightTest, BoosterCopiesLeaveASecondApartAndTheLastLandingCounts) {
    // 1.5 s copies outlast the 1 s wait: the last one still lands and counts.
    for (float moveDuration : {1.0f, 1.5f}) {
        values->successiveMoveDuration = moveDuration;
        // The amount is 3 and three copies are requested below, so three departures are expected.
        auto* item = MakeItem<BoosterInOut>(3);
        engine::Ref<BoosterInOut> alive(item);
        std::vector<double> callbacks, left;
        double removed = -1;
        std::size_t seen = 0;
        Begin();
        Run(item->PlaySuccessiveAnimation([&] { callbacks.push_back(Now()); }, 3, {10, 0, 0}));
        RunTo(5.0, [&] {
            if (alive) {
                // Copies are told apart from the item's own parts by "(Clone)" in their names.
                // Inactive ones are included in the search.
                auto copies = item->gameObject()->GetComponentsInChildren<engine::Transform>(true);
                std::size_t moving = 0;
                for (auto* copy : copies)
                    if (copy->gameObject()->name().find("(Clone)") != std::string::npos &&
                        copy->position().x > 0)
                        ++moving;
                // Copies that have landed still count as moving, so the number climbs 1, 2, 3 and
                // each rise stores one departure, dated a frame back.
                for (; seen < moving; ++seen) left.push_back(Now() - kFrame);
            }
            if (removed < 0 && !alive) removed = Now();
        });
        ASSERT_EQ(left.size(), 3u) << moveDuration;
        // The one-second wait ends on the frame after it has run out, so the copies leave at 0, 1
        // + kFrame and 2 + 2 * kFrame.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(left[i], i * (1 + kFrame), kTolerance) << i;
        ASSERT_EQ(callbacks.size(), 1u) << moveDuration;
        EXPECT_NEAR(callbacks[0], left[2] + moveDuration, kTolerance) << moveDuration;
        // After the last departure the item stays for the longer of the wait and the flight: 1 s
        // copies are outlasted by the wait, 1.5 s copies outlast it.
        EXPECT_NEAR(removed, left[2] + std::max(1.0 + kFrame, double(moveDuration)), 2 * kTolerance)
            << moveDuration;
    }
}

TEST_F(InOutFlightTest, CoinAndStarSuccessiveFlightsLandBeforeTheItemGoes) {
    // Coins count at the first landing, stars after the last; neither item is removed while a
    // picture is still in the air, even with moves longer than the waits.
    values->successiveMoveDuration = 1.5f;
    values->inoutIntervalTime = 0.1f;
    auto* coins = WithCoins(MakeItem<CurrencyInOut>(25), holder);
    auto* stars = MakeItem<MetaCurrencyInOut>(4);
    engine::Ref<CurrencyInOut> coinsAlive(coins);
    engine::Ref<MetaCurrencyInOut> starsAlive(stars);
    std::vector<double> coinCounts, starCounts;
    double coinsGone = -1, starsGone = -1;
    Begin();
    // The amount of 99 does not set the number of pictures: the three coin images fly, as the
    // sound count below confirms.
    Run(coins->PlaySuccessiveAnimation([&] { coinCounts.push_back(Now()); }, 99, {10, 0, 0}));
    Run(stars->PlaySuccessiveAnimation([&] { starCounts.push_back(Now()); }, 4, {10, 0, 0}));
    RunTo(3.0, [&] {
        if (coinsGone < 0 && !coinsAlive) coinsGone = Now();
        if (starsGone < 0 && !starsAlive) starsGone = Now();
    });
    ASSERT_EQ(coinCounts.size(), 1u);
    // The first coin leaves at once and lands after its 1.5 s move. The third leaves two intervals
    // later, so the item may go only at about 1.7 s.
    EXPECT_NEAR(coinCounts[0], 1.5, kTolerance);
    EXPECT_NEAR(coinsGone, 0.2 + 1.5, 2 * kTolerance) << "after the third coin's landing";
    EXPECT_EQ(std::count(audio->played.begin(), audio->played.end(), "InOutSounds/coinSound"), 3);
    ASSERT_EQ(starCounts.size(), 1u);
    // Four intervals of 0.1 s and one move of 1.5 s give 1.9 s, and the item follows half a second
    // later, at 2.4 s.
    EXPECT_NEAR(starCounts[0], 4 * 0.1 + 1.5, kTolerance);
    EXPECT_NEAR(starsGone, starCounts[0] + 0.5, 2 * kTolerance) << "then the particle's time";
    EXPECT_EQ(std::count(audio->played.begin(), audio->played.end(), "InOutSounds/starSound"), 4);
}

// For these kinds the amount is a length of time, so 3600 and 1800 must not turn into that many
// copies.
TEST_F(InOutFlightTest, UnlimitedKindsFlyOneCopyAndTheLifeKindRemovesItsItem) {
    auto* life = MakeItem<UnlimitedLifeInOut>(3600);
    auto* booster = MakeItem<UnlimitedBoosterInOut>(1800);
    engine::Ref<UnlimitedLifeInOut> lifeAlive(life);
    engine::Ref<UnlimitedBoosterInOut> boosterAlive(booster);
    int counted = 0;
    Begin();
    Run(life->PlaySuccessiveAnimation([&] { ++counted; }, 3600, {10, 0, 0}));
    Run(booster->PlaySuccessiveAnimation([&] { ++counted; }, 1800, {10, 0, 0}));
    // Checked before RunTo, while the copy is in the air and the item still exists.
    EXPECT_EQ(life->transform()->childCount(), 4u) << "picture, text, particle and one copy";
    RunTo(3.0);
    EXPECT_EQ(counted, 2);
    EXPECT_FALSE(lifeAlive);
    EXPECT_FALSE(boosterAlive);
}

// The fade and the rise follow one another, so the callback comes at 0.4 + 1.0 = 1.4 s and the
// item goes at the same moment. Only the spawn sound is expected, as nothing lands on a target.
TEST_F(InOutFlightTest, AFloatCountsAfterItsFadeAndRise) {
    values->floatFadeDuration = 0.4f;
    values->floatMoveDuration = 1.0f;
    auto* item = MakeItem<MetaCurrencyInOut>(5);
    engine::Ref<MetaCurrencyInOut> alive(item);
    std::vector<double> callbacks;
    double removed = -1;
    Begin();
    Run(item->PlayFloatAnimation([&] { callbacks.push_back(Now()); }));
    RunTo(2.0, [&] {
        if (removed < 0 && !alive) removed = Now();
    });
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_NEAR(callbacks[0], 0.4 + 1.0, kTolerance);
    EXPECT_NEAR(removed, callbacks[0], kTolerance);
    EXPECT_EQ(audio->played, (std::vector<std::string>{"InOutSounds/inoutSpawnSound"}));
}

TEST_F(InOutFlightTest, AnItemKilledInTheAirBurstsAndIsGoneAfter999Milliseconds) {
    // A one-second flight, so that the kill at 0.5 s comes halfway through.
    values->minDuration = values->maxDuration = 1.0f;
    auto* item = MakeItem<BoosterInOut>();
    item->openLevelPlayPopupButton = levelButton;
    engine::Ref<BoosterInOut> alive(item);
    int counted = 0;
    Begin();
    Run(item->PlayDefaultAnimation([&] { ++counted; }, nullptr));
    RunTo(0.5);
    item->KillInOut();
    // These three checks run before any more time passes, so the kill itself must stop the
    // movement, start the particle and hide the picture.
    EXPECT_FALSE(item->IsMoving());
    EXPECT_TRUE(item->particle->isPlaying());
    EXPECT_FALSE(item->inoutTexture->activeSelf());
    // The next two steps stop two frames before and two frames after 1.499 s, so the removal must
    // fall between them.
    RunTo(0.5 + 0.999 - 2 * kFrame);
    EXPECT_TRUE(alive);
    RunTo(0.5 + 0.999 + 2 * kFrame);
    EXPECT_FALSE(alive);
    RunTo(3.0);  // the removal the flight scheduled finds nothing
    // The killed flight must not count, even though its landing time has long passed.
    EXPECT_EQ(counted, 0);
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0)
        << ::testing::PrintToString(log.Messages());
}

TEST_F(InOutFlightTest, AmountTextsShowNumbersOrRewardTimes) {
    struct Case {
        bool unlimited;
        std::int64_t amount;
        std::string expected;
    } cases[] = {
        {false, 25, "+25"},
        {true, 3600, "+" + TimerFormatter::GetFormattedTimeForReward(3600)},
        {true, 5400, "+" + TimerFormatter::GetFormattedTimeForReward(5400)},
        {true, 90, "+" + TimerFormatter::GetFormattedTimeForReward(90)},
        {true, 7200, "+" + TimerFormatter::GetFormattedTimeForReward(7200)},
        {true, 0, "+" + TimerFormatter::GetFormattedTimeForReward(0)},
    };
    // 90 seconds and 5400 seconds, which are 90 minutes, both begin with "90". Comparing two
    // characters leaves the unit text open.
    EXPECT_EQ(TimerFormatter::GetFormattedTimeForReward(90).substr(0, 2), "90");
    EXPECT_EQ(TimerFormatter::GetFormattedTimeForReward(5400).substr(0, 2), "90");
    for (const auto& c : cases) {
        // The two branches make pointers to different classes, so one is cast to the shared base
        // to give the expression a single type.
        ConsumableItemInOut* item =
            c.unlimited ? static_cast<ConsumableItemInOut*>(MakeItem<UnlimitedLifeInOut>(c.amount))
                        : MakeItem<CurrencyInOut>(c.amount);
        // Enabling the item fills in its text and plays the spawn sound, which is why six cases
        // end with six sounds.
        item->gameObject()->SetActive(true);
        EXPECT_EQ(item->inoutText->text(), c.expected) << c.amount;
    }
    EXPECT_EQ(audio->played.size(), 6u) << "one spawn sound each";
}

TEST_F(InOutFlightTest, EaseCodesGoThroughTheTweenTable) {
    auto* item = MakeItem<BoosterInOut>();
    // The codes are changed after the item was made, so the item has to look them up at each call.
    values->moveType = 0;
    values->successiveMoveType = static_cast<int>(tween::Ease::InOutBack);
    EXPECT_EQ(item->MoveEase(), tween::Ease::Unset);
    EXPECT_EQ(item->SuccessiveMoveEase(), tween::Ease::InOutBack);
    values->moveType = 999;
    EXPECT_EQ(item->MoveEase(), tween::Ease::Unset);
    // Both 0 and 999 give Unset, but only the unknown code 999 is logged as an error.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

}  // namespace
}  // namespace pev
