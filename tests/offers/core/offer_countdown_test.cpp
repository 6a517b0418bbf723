/*
 * Runs the countdown timer frame by frame against a real hub and checks the texts it shows, how
 * often it reports the end and what that does to the offer. Each test boots a Traditional offer
 * that ends after some seconds, adds the timer and lets game time pass. The offers' clock is moved
 * separately from the frames, so the two can be made to disagree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "offers/core/offer_system_controller.h"
#include "offers/offers_test_support.h"
#include "offers/views/common/offer_package_duration_timer.h"
#include "platform/engine/game_object.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

class OfferCountdownTest : public test::OffersWorld {
  protected:
    OfferCountdownTest() {
        // Indexing alone creates the default probe entry for each kind in the list.
        for (const char* name : OfferKindNames::InPriority) probes[name];
    }
    // Traditional runs until `seconds` from now.
    void StartOfferEndingIn(int seconds) {
        WriteTraditionalResource(test::TraditionalDocument(
            1,
            {{clock->now - TimeSpan::FromHours(1), clock->now + TimeSpan::FromSeconds(seconds)}}));
        Boot();
        hub = std::make_shared<OfferSystemController>(nullptr, tierManager, handler, odm->Model);
        texts =
            hub->OnOfferTimerChangedAction([this](const std::string& t) { shown.push_back(t); });
        ended = hub->OnOfferTimerFinished([this] { ++finishes; });
    }
    OfferPackageDurationTimer* AddTimer() {
        return engine::GameObject::Create("Timer")->AddComponent<OfferPackageDurationTimer>(
            [this](OfferPackageDurationTimer& t) {
                // The hub is handed over in this callback because the timer needs it as soon as it
                // is enabled: an offer already over reports its end inside AddTimer, before a
                // frame has run.
                t.syncWithOthers = false;
                t.Construct(hub);
            });
    }
    // Game seconds in frames of 0.25 s; the offers' clock follows the game time.
    void Run(double seconds) {
        // Four frames make a second and the 0.5 rounds to the nearest frame: 4.5 seconds give 18.
        for (int i = 0; i < static_cast<int>(seconds * 4 + 0.5); ++i) {
            clock->now += TimeSpan::FromMilliseconds(250 * clockRate);
            world.RunFrame(0.25);
        }
    }

    test::EngineWorld world;
    std::shared_ptr<OfferSystemController> hub;
    Subscription texts;
    Subscription ended;
    std::vector<std::string> shown;
    int finishes = 0;
    double clockRate = 1.0;
};

TEST_F(OfferCountdownTest, ThreeSecondsShowThreeTwoOneZeroAndFinishOnce) {
    StartOfferEndingIn(3);
    AddTimer();
    // Longer than the countdown, so a repeated finish or a text after zero would be caught.
    Run(8);
    EXPECT_EQ(shown, (std::vector<std::string>{"00:00:03", "00:00:02", "00:00:01", "00:00:00"}));
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(ActiveName(), "none");
}

TEST_F(OfferCountdownTest, AnOfferAlreadyOverFinishesAtEnableWithoutAText) {
    StartOfferEndingIn(10);
    clock->now += TimeSpan::FromSeconds(20);
    AddTimer();
    EXPECT_EQ(finishes, 1);
    Run(3);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(finishes, 1);
}

TEST_F(OfferCountdownTest, AnEndReportedAheadOfTheClockIsPickedUpAgainAndCountedOnce) {
    StartOfferEndingIn(3);
    clockRate = 0.5;  // the countdown runs ahead of the offers' clock
    AddTimer();
    // The clock has moved only 2.25 of the 3 seconds, so the end reported by the timer is refused.
    // After 6 more game seconds it stands at 5.25 and the end is accepted.
    Run(4.5);
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(ActiveName(), OfferKindNames::Traditional);
    Run(6);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(ActiveName(), "none");
    EXPECT_EQ(tier->Model->ExpiredOfferCount(), 2);  // the start and the one real end
}

}  // namespace
}  // namespace pev
