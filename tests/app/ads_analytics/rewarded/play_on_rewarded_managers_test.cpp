/*
 * Checks the two-step rewarded continue for running out of space and for running out of time,
 * using managers from the level scene. FirstRewardedWatch holds a manager's step: the first
 * claimed ad sets it and opens the second bar, and only a second-step result fires a play-on
 * signal. The fixture turns those signals into short texts in heard, and Sent() reads the
 * attribution tokens, so tests compare effects as ordered lists.
 */
#include "levelend/play_on/play_on_rewarded_managers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ads_analytics/tracked_tokens.h"
#include "app/installers/levelend/play_on_installers.h"
#include "app/ticks/lose/lose_fixture.h"
#include "levelend/play_on/play_on_rewarded_buttons.h"
#include "platform/engine/ui/button.h"
#include "startup/signals/gameplay_signals.h"
#include "startup/signals/match3d_signals.h"

namespace pev {
namespace {

// Hands out a pointer to its own entry, or null when hasEntry is false. A test can change the
// fields between calls without building a new manager.
struct FixedSettings : IRewardedAdsRemoteConfigManager {
    RewardedAdsWithDeeplink entry;
    bool hasEntry = true;
    const RewardedAdsWithDeeplink* CurrentEntry() const override {
        return hasEntry ? &entry : nullptr;
    }
};

// The managers as the level scene binds them, on level 1.
class RewardedPlayOnTest : public losetest::LoseTicksFixture {
  protected:
    // Start comes first, because the scene whose bus is subscribed to exists only after it.
    void SetUp() override {
        Start();
        auto bus = Scene().Resolve<di::SignalBus>();
        watch_ += bus->Subscribe<PevSignalPlayOnSuccessOutOfMovesRewarded>(
            [this](const PevSignalPlayOnSuccessOutOfMovesRewarded& s) {
                // The amount is part of the text, so a withSpace of 7 is heard as "space 7" and a
                // comparison checks kind, amount and order at once.
                heard.push_back("space " + std::to_string(s.withSpace));
            });
        watch_ += bus->Subscribe<PevSignalPlayOnSuccessTimeoutRewarded>(
            [this](const PevSignalPlayOnSuccessTimeoutRewarded& s) {
                heard.push_back("time " + std::to_string(s.withTime));
            });
    }
    // The list grows over the whole test and is not emptied by reading, so later checks include
    // the earlier tokens.
    std::vector<std::string> Sent() {
        return test::TrackedTokens(*Project().ResolveId<IAttributionAnalyticsEvent>(
            IAttributionAnalyticsEvent::kAttributionId));
    }
    template <class T>
    std::shared_ptr<T> Manager() {
        return Scene().Resolve<T>();
    }

    std::vector<std::string> heard;

  private:
    SubscriptionBag watch_;
};

TEST_F(RewardedPlayOnTest, CanShowRewardedNeedsTheFlagTheFreePlayOnAndACounterBelowTwo) {
    struct Case {
        const char* name;
        bool hasEntry;
        bool flag;
        bool freeTaken;
        int counter;
        bool can;
    };
    // Each of the first four rows fails one condition and the last two meet them all. Counters 0
    // and 1 pass and 2 is refused, so the limit lies right after 1. In the first row the flag does
    // not matter, as no entry is returned to read it from.
    const Case cases[] = {
        {"no settings entry", false, true, true, 1, false},
        {"remote flag off", true, false, true, 1, false},
        {"free play-on not used yet", true, true, false, 1, false},
        {"counter 2", true, true, true, 2, false},
        {"counter 0", true, true, true, 0, true},
        {"counter 1", true, true, true, 1, true},
    };
    auto settings = std::make_shared<FixedSettings>();
    // The settings are passed in by hand so that the test controls them, while the model below is
    // the project's shared one.
    auto manager = Scene().Instantiate<PlayOnRewardedManagerVared3AOutOfSpace>(
        std::string("PlayOn_Step1"), std::string("PlayOn_Step2"),
        std::shared_ptr<IRewardedAdsRemoteConfigManager>(settings));
    auto model = Project().Resolve<PlayOnCommonDataModel>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One manager answers all the rows, so it has to read the settings and the model at each
        // call. Values remembered from an earlier row would fail here.
        settings->hasEntry = c.hasEntry;
        settings->entry.PlayOnRewardedActive = c.flag;
        model->SetHasPlayerGetFreePlayOn(c.freeTaken);
        model->SetGameFailCount(c.counter);
        EXPECT_EQ(manager->CanShowRewarded(), c.can);
    }
}

TEST_F(RewardedPlayOnTest, StepOneOpensTheStepTwoBarAndStepTwoGivesTheFullContinue) {
    auto space = Manager<PlayOnRewardedManagerVared3AOutOfSpace>();
    EXPECT_EQ(space->RewardedTag(), "PlayOn_Step1");
    // The step-one bar must really be open, or the stack check below could not show that the claim
    // closed it.
    Popups()->OpenPopup(space->PlayOnPopupName());
    Settle();
    space->OnClaimReward();
    Settle();
    EXPECT_TRUE(space->FirstRewardedWatch);
    EXPECT_EQ(space->RewardedTag(), "PlayOn_Step2");
    EXPECT_TRUE(TopIs("Bar_PlayOn_OutOfMove_Rewarded_StepTwo"));
    EXPECT_EQ(Popups()->PopupStack().size(), 1u) << "the step-one bar was closed";
    // The first claim sends its token and log line but gives no continue yet.
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Sent(), std::vector<std::string>{"52bbcb"});
    EXPECT_EQ(Logged("PlayOn Rewarded success Step : 1"), 1);

    // The same call now takes the second step, because the first claim set the flag: 7 spaces are
    // given and the second token joins the first.
    space->OnClaimReward();
    EXPECT_EQ(heard, std::vector<std::string>{"space 7"});
    EXPECT_EQ(Sent(), (std::vector<std::string>{"52bbcb", "72b157"}));
    EXPECT_EQ(Logged("PlayOn Rewarded success Step : 2"), 1);

    auto time = Manager<PlayOnRewardedManagerVared3ATimeout>();
    EXPECT_FALSE(time->FirstRewardedWatch) << "each manager keeps its own step";
    // Setting the flag by hand skips the first step, so this claim gives its 60 at once.
    time->FirstRewardedWatch = true;
    time->OnClaimReward();
    EXPECT_EQ(heard, (std::vector<std::string>{"space 7", "time 60"}));
}

TEST_F(RewardedPlayOnTest, FailuresAndThePlayButtonGiveTheSmallerContinueOnlyInStepTwo) {
    auto space = Manager<PlayOnRewardedManagerVared3AOutOfSpace>();
    auto time = Manager<PlayOnRewardedManagerVared3ATimeout>();
    int backToCoins = 0;
    auto fail = space->OnRewardedClaimFail().Subscribe([&] { ++backToCoins; });
    // In step one a failure only notifies OnRewardedClaimFail; nothing is given and the manager
    // stays in step one.
    space->OnClaimFail();
    EXPECT_EQ(backToCoins, 1);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(space->FirstRewardedWatch);
    EXPECT_EQ(Logged("PlayOn Rewarded Fail Step : 1"), 1);

    space->FirstRewardedWatch = true;
    time->FirstRewardedWatch = true;
    space->OnClaimFail();
    time->OnClaimFail();
    // The smaller amounts: 4 instead of 7 for space and 40 instead of 60 for time. The
    // notification count below stays at 1, since a second-step failure gives a continue instead.
    EXPECT_EQ(heard, (std::vector<std::string>{"space 4", "time 40"}));
    EXPECT_TRUE(Sent().empty()) << "a failed ad sends no attribution";
    EXPECT_EQ(backToCoins, 1);

    // Only the heard texts are cleared. Both managers stay in step two, which is the state the
    // play buttons need to give the same smaller amounts as a failure.
    heard.clear();
    for (bool timeBar : {false, true}) {
        auto* object = engine::GameObject::Create("PlayButton");
        // The listener works on a Button of the same object, so that component is added before the
        // listener.
        object->AddComponent<engine::Button>();
        AbstractButtonListener* play =
            timeBar ? static_cast<AbstractButtonListener*>(
                          Scene().InstantiateComponent<PlayOnRewardedTimeoutPlayButton>(*object))
                    : Scene().InstantiateComponent<PlayOnRewardedOutOfSpacePlayButton>(*object);
        ASSERT_NE(play->Button(), nullptr);
        play->Button()->Press();
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"space 4", "time 40"}));
}

// One connector per level scene hears both managers: each step-2 report sends its token once.
TEST_F(RewardedPlayOnTest, StepTwoOfEitherManagerSendsTheStepTwoTokenOnce) {
    auto space = Manager<PlayOnRewardedManagerVared3AOutOfSpace>();
    auto time = Manager<PlayOnRewardedManagerVared3ATimeout>();
    time->FirstRewardedWatch = true;
    time->OnClaimReward();
    // Two listeners on the same signal would already show two tokens here, after a single claim.
    EXPECT_EQ(Sent(), std::vector<std::string>{"72b157"});
    space->FirstRewardedWatch = true;
    space->OnClaimReward();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"72b157", "72b157"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"time 60", "space 7"}));
}

}  // namespace
}  // namespace pev
