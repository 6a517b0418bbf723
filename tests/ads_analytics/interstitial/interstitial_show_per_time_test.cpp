/*
 * Asks the interstitial gate for permission at chosen levels and play times and checks which rule
 * lets an ad through or refuses it. Pacing records reach the gate through a held source, and it
 * has them only after that source has settled and frames have run. Each question then writes the
 * level to the core model and the seconds to the play-time counter before asking. The time of the
 * last ad is static and so outlives a gate, which is why it is reset around each test. The last
 * test shows the same gap and limit as the text of an on-screen label.
 */
#include "ads_analytics/interstitial/interstitial_show_per_time.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/interstitial/ad_timer_text_counter.h"
#include "foundation/async/task_extensions.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_names.h"
#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/text.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using interstitial::LevelRange;

// Pacing data that settles when the test says so.
class HeldPacing : public InterstitialShowPerDataInitializer {
  public:
    // The base class wants path data, but the records themselves come from memory and are handed
    // over by InitializeCurrentData.
    explicit HeldPacing(InterstitialPerData data)
        : InterstitialShowPerDataInitializer(PathData("intscon_test", "", "")),
          data_(std::make_shared<InterstitialPerData>(std::move(data))) {}
    // Completes the start that the base class keeps open. Until a test calls this, a load that
    // waits for the data stays unfinished, and the running-load test needs exactly that state.
    void Settle() { CompleteStart(); }

  protected:
    void InitializeCurrentData() override { SetCurrentData(data_); }

  private:
    std::shared_ptr<InterstitialPerData> data_;
};

// Builds a pacing record with interstitials switched on. The opening level is the last one
// refused: with 5, level 5 gets no ad and level 6 may. A range holds first level, last level and
// the seconds that must have passed, so {2, 10, 60} asks for 60 seconds on levels 2 to 10.
InterstitialPerTime Record(std::string label, int opening, std::vector<LevelRange> ranges,
                           bool win = true, bool lose = true, std::vector<int> blocked = {}) {
    InterstitialPerTime r;
    r.DeepLinkLabel = std::move(label);
    r.ShowInterstitial = true;
    r.ShowInterstitialOnLevelWin = win;
    r.ShowInterstitialOnLevelFail = lose;
    r.BlockedLevels = std::move(blocked);
    r.LevelRanges = std::move(ranges);
    r.OpeningLevel = opening;
    return r;
}

class InterstitialShowPerTimeTest : public ::testing::Test {
  protected:
    // The timer is static, so a last-ad time left by an earlier test would shift each gap measured
    // here. Resetting on both sides also keeps this fixture from affecting whatever runs next in
    // the same process.
    InterstitialShowPerTimeTest() { InterstitialShowPerTime::ResetAdTimer(); }
    ~InterstitialShowPerTimeTest() override { InterstitialShowPerTime::ResetAdTimer(); }

    // Replaces the pacing source and the gate, but keeps the player, the core model, the counter
    // and the static timer. Calling it several times within a test is fine as long as no ad has
    // been marked as shown.
    void Make(std::vector<InterstitialPerTime> records, bool settle = true) {
        pacing = std::make_shared<HeldPacing>(InterstitialPerData(7, std::move(records)));
        // The last two arguments are the tags that the win and lose switches apply to; a different
        // tag, such as "Shop", is bound by neither switch.
        gate = std::make_shared<InterstitialShowPerTime>(player, core, pacing, counter, nullptr,
                                                         "GameWin", "GameLose");
        if (settle) Settle();
    }
    void Settle() {
        pacing->Settle();
        // Settling alone is not enough: the frames give the gate the chance to take up the data
        // before a test asks it.
        world.RunFrames(2);
    }
    // Level and time have to be in place before the gate is asked, because it reads both at the
    // moment of the call.
    bool At(int level, int gameplaySeconds, const std::string& tag = "GameWin") {
        core->SetCurrentLevel(level);
        counter->SetTimeSpentLevel(gameplaySeconds);
        return gate->ShowInterstitial(tag);
    }

    test::EngineWorld world;
    test::LogCapture log;
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<GamePlaySessionTimeSpentCounter> counter =
        std::make_shared<GamePlaySessionTimeSpentCounter>(nullptr, "Game");
    std::shared_ptr<HeldPacing> pacing;
    std::shared_ptr<InterstitialShowPerTime> gate;
};

TEST_F(InterstitialShowPerTimeTest, TheRulesRefuseInOrderWithTheirTexts) {
    // Opening level 5, win switch off, lose switch on, level 8 blocked. The range asks for 0
    // seconds, so the timer cannot be the reason for a refusal.
    Make({Record("Default", 5, {{2, 100, 0}}, false, true, {8})});
    EXPECT_EQ(gate->DataVersion(), 7);
    struct Case {
        int level;
        const char* tag;
        bool shown;
        std::string text;
    };
    // The rows pass one rule further each time. Level 5 on a win breaks both the opening and the
    // win rule and reports the opening one; level 6 gets past it and stops at the win switch;
    // level 8 on a loss gets past both and stops at the blocked list.
    const Case cases[] = {
        {5, "GameWin", false, std::string(InterstitialShowPerTime::kOpeningLevel) + "5"},
        {6, "GameWin", false, InterstitialShowPerTime::kWinOff},
        {6, "GameLose", true, "InterstitialShowPerTime | Interstitial showed game timer : "},
        {8, "GameLose", false, InterstitialShowPerTime::kBlocked},
        {6, "Shop", true, std::string(InterstitialShowPerTime::kTagIs) + "Shop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.tag);
        // Without clearing, a text logged by an earlier row could satisfy a later one.
        log.Clear();
        EXPECT_EQ(At(c.level, 10, c.tag), c.shown);
        EXPECT_TRUE(log.Contains(c.text)) << ::testing::PrintToString(log.Messages());
    }
}

TEST_F(InterstitialShowPerTimeTest, RemoveAdsAndBuyersNeverSeeOne) {
    Make({Record("Default", 1, {{2, 100, 0}})});
    // The same level and time are allowed first, so the refusals that follow can only come from
    // the buyer flag or the owned item.
    EXPECT_TRUE(At(6, 10));
    core->SetIsBuyer(true);
    EXPECT_FALSE(At(6, 10));
    EXPECT_TRUE(log.Contains(InterstitialShowPerTime::kRemoveAds));
    core->SetIsBuyer(false);
    // The buyer flag is off again by now, so owning the item is enough for a refusal by itself.
    player->ConsumableData().Add(ConsumableData{ConsumableItem(ConsumableNames::RemoveAds, 1)});
    EXPECT_FALSE(At(6, 10));
}

// The seconds since the last full-screen ad against the range of the level; beyond (or at)
// the last range's end the last range's time; between ranges never.
TEST_F(InterstitialShowPerTimeTest, TheTimerRuleByLevelRange) {
    struct Case {
        std::vector<LevelRange> ranges;
        int level, seconds;
        bool shown;
    };
    // Two adjoining ranges with different limits. Reaching the limit is enough: level 5 is refused
    // at 59 seconds and allowed at 60. Level 30 ends the last range and level 40 lies beyond it,
    // and both are held to 90.
    const std::vector<LevelRange> twoRanges{{2, 10, 60}, {11, 30, 90}};
    // Both ranges ask for 0 seconds, so level 15, which falls between them, is refused for having
    // no range and not for lack of time. An empty range list refuses for the same reason.
    const std::vector<LevelRange> gap{{2, 10, 0}, {20, 30, 0}};
    const Case cases[] = {
        {twoRanges, 5, 59, false},  {twoRanges, 5, 60, true},   {twoRanges, 20, 89, false},
        {twoRanges, 20, 90, true},  {twoRanges, 30, 89, false}, {twoRanges, 30, 90, true},
        {twoRanges, 40, 89, false}, {twoRanges, 40, 90, true},  {gap, 15, 1000, false},
        {{}, 5, 1000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " at " + std::to_string(c.seconds) + " s");
        // A fresh gate for each row. No row marks an ad as shown, so the last-ad time stays at its
        // reset value and the row's seconds are the whole gap.
        Make({Record("Default", 1, c.ranges)});
        EXPECT_EQ(At(c.level, c.seconds), c.shown);
    }
}

TEST_F(InterstitialShowPerTimeTest, AClosedAdRestartsTheTimer) {
    Make({Record("Default", 1, {{2, 100, 60}})});
    EXPECT_TRUE(At(5, 70));
    // Stores the current play time, 70, as the time of the last ad. At 100 the gap is 30 and falls
    // short of the 60 required; at 130 it is exactly 60 and passes.
    gate->AdShownActions();
    EXPECT_FALSE(At(5, 100)) << "30 s since the ad";
    EXPECT_FLOAT_EQ(gate->GetCalculatedAdsTime(), 30.0f);
    EXPECT_TRUE(At(5, 130));
    // Moves the last ad to 125, so the same 130 seconds that were just allowed now leave a gap of
    // only 5.
    InterstitialShowPerTime::SetLastAdsShowTime(125);
    EXPECT_FALSE(At(5, 130));
}

TEST_F(InterstitialShowPerTimeTest, ASegmentWithoutARecordUsesDefaultAndARunningLoadIsKept) {
    // Left unsettled on purpose, so that the first load is still running when the test asks for
    // another segment.
    Make({Record("Default", 3, {{1, 100, 0}}), Record("Seg", 9, {{1, 100, 0}})}, false);
    EXPECT_EQ(gate->DataVersion(), 1) << "until loaded";
    EXPECT_FALSE(At(20, 10)) << "the empty record refuses before the data";
    const auto running = gate->InitializeTask();
    // A request made during a running load does not start one of its own. The returned task
    // finishes together with the running load, and the label "Seg" has no effect on the result.
    const auto asked = gate->LoadData("Seg");
    EXPECT_FALSE(asked.IsCompleted());
    Settle();
    ASSERT_NE(gate->GetPerTimeData(), nullptr);
    EXPECT_EQ(gate->GetPerTimeData()->DeepLinkLabel, "Default") << "the running load won";
    EXPECT_TRUE(asked.IsCompleted());

    // With no load running any more, the same request is now carried out and picks the "Seg"
    // record.
    TaskExtensions::FireAndForget(gate->LoadData("Seg"));
    world.RunFrames(2);
    EXPECT_EQ(gate->GetPerTimeData()->DeepLinkLabel, "Seg");
    // A label without a record falls back to "Default" and replaces the "Seg" record held until
    // now; it does not leave the old one in place.
    TaskExtensions::FireAndForget(gate->LoadData("Unknown"));
    world.RunFrames(2);
    EXPECT_EQ(gate->GetPerTimeData()->DeepLinkLabel, "Default");
    EXPECT_TRUE(log.Contains(std::string(InterstitialShowPerTime::kDeeplink) + "Unknown"));
    EXPECT_TRUE(log.Contains(std::string(InterstitialShowPerTime::kDataVersion) + "7"));
}

// Exists to carry the gate: the timer text receives an ads controller, and this one offers the
// gate through the base class's member. A show request simply fails, if a failure callback was
// given.
class GateOnlyAds : public IAdsController {
  public:
    explicit GateOnlyAds(std::shared_ptr<IInterstitialShowCondition> gate) {
        _interstitialShowCondition = std::move(gate);
    }
    void ShowInterstitialAds(std::function<void()>, std::function<void()> onFailed,
                             const std::string&, const std::string&) override {
        if (onFailed) onFailed();
    }
};

TEST_F(InterstitialShowPerTimeTest, TheTimerTextShowsTheGapAgainstTheLevelsRange) {
    Make({Record("Default", 3, {{2, 10, 60}, {11, 30, 90}})});
    struct Case {
        int level;
        bool removeAds;
        std::string text;
    };
    // Level 2 lies below the opening level 3 and gets a fixed text in place of numbers. The others
    // show 25 seconds against the limit of their range, with level 40 using the last range's 90.
    // The row with the owned item has to stay last, because the item remains in the player's data
    // for each row after it.
    const Case cases[] = {
        {2, false, AdTimerTextCounter::kOpeningLevel},
        {5, false, "Spent Time: 25 / 60"},
        {20, false, "Spent Time: 25 / 90"},
        {40, false, "Spent Time: 25 / 90"},
        {5, true, AdTimerTextCounter::kRemoveAds},
    };
    auto container = di::Container::Create();
    container->Bind<PlayerData>().FromInstance(player);
    container->Bind<CoreDataModel>().FromInstance(core);
    container->Bind<IAdsController>().FromInstance(std::make_shared<GateOnlyAds>(gate));
    counter->SetTimeSpentLevel(25);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        core->SetCurrentLevel(c.level);
        if (c.removeAds)
            player->ConsumableData().Add(
                ConsumableData{ConsumableItem(ConsumableNames::RemoveAds, 1)});
        auto* object = engine::GameObject::Create("AdTimer");
        auto* text = engine::GameObject::CreateUI("Text")->AddComponent<engine::Text>();
        // The object is inactive while the component is added and given its label, so the
        // component does not start running before textTimer is set. Activating it afterwards sets
        // it going.
        object->SetActive(false);
        auto* timer = container->InstantiateComponent<AdTimerTextCounter>(*object);
        timer->textTimer = engine::Ref<engine::Text>(text);
        object->SetActive(true);
        // A little over one second, so that the label is filled by the component's own updating.
        world.RunSeconds(1.2);
        EXPECT_EQ(text->text(), c.text);
    }
}

}  // namespace
}  // namespace pev
