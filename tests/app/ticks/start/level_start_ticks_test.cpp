// The level-start ticks in the composed level scene: the record order, the start events, the
// state tick, the opening of the loading screen and the life spend.

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/scene_builders/level_scene_fixture.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_item.h"
#include "foundation/player_data/consumable_names.h"
#include "platform/engine/animation/animation_clip.h"
#include "startup/loading/loading_effect_event_handler.h"
#include "startup/loading/loading_screen_controller.h"
#include "startup/signals/event_data.h"
#include "ticks/start/tick_open_leaves.h"
#include "ticks/start/tick_send_level_start_event.h"
#include "ticks/start/tick_set_game_state.h"
#include "ticks/start/tick_spend_life.h"

namespace pev {
namespace {

using Json = nlohmann::json;

// Checks single level-start ticks against a loaded level scene, by what they leave in the level
// record, the analytics sink, the game state manager, the loading effects and the player's
// consumables. Most tests call Start() first, which loads level 1 with an empty template, and then
// make and run one tick by hand. The record test puts its steps into the template instead, because
// there the order during loading is the subject. Scene and project containers are shared between a
// test and its tick, so bindings and amounts have to be in place before the tick runs.
class LevelStartTicksTest : public test::LevelSceneFixture {
  protected:
    void Start() {
        UseShippedLevel(1);
        UseTemplate({});
        LoadUntilPlay();
    }
    std::shared_ptr<ConsumableItem> Item(const char* name) {
        return Project().Resolve<PlayerData>()->ConsumableData().Item(name);
    }
};

TEST_F(LevelStartTicksTest, TheRecordKeepsWhatTheTicksWroteOnlyInTheRightOrder) {
    struct Case {
        const char* name;
        std::vector<Json> firstTime;
        int level;
        float maxLevelTime;
    };
    // Initialising wipes the whole record, so whatever was written before it is lost. In the
    // second row the level falls back to 0 while the later top bar step still writes 90; in the
    // third the level is set afterwards and survives, but the 90 is gone.
    const Case cases[] = {
        {"initialise, set, then the top bar",
         {Step("TickInitializeLevelEndData"), Step("TickSetLevelEndData"),
          Step("TickSetGameTopBarUIData"), Step("TickSpawnLevelGoals")},
         1,
         90.0f},
        {"set before initialise: the win chain would report level 0",
         {Step("TickSetLevelEndData"), Step("TickInitializeLevelEndData"),
          Step("TickSetGameTopBarUIData"), Step("TickSpawnLevelGoals")},
         0,
         90.0f},
        {"the top bar first: its time limit is dropped",
         {Step("TickSetGameTopBarUIData"), Step("TickInitializeLevelEndData"),
          Step("TickSetLevelEndData"), Step("TickSpawnLevelGoals")},
         1,
         0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseShippedLevel(1);
        // The scene is loaded anew for each row, since the steps run as part of loading.
        UseTemplate({{"ftas", c.firstTime}});
        LoadUntilPlay();
        ASSERT_NE(Record(), nullptr);
        EXPECT_EQ(Record()->level, c.level);
        // The revision is lost together with the level, so a wiped record expects 0 for both.
        EXPECT_EQ(Record()->revisionNumber, c.level == 0 ? 0 : level->VersionNumber());
        EXPECT_EQ(Record()->MaxLevelTime, c.maxLevelTime);
        EXPECT_EQ(Record()->GameState, GameState::Play) << "the state tick wrote the record";
    }
}

// Remembers what the scene's ticks send instead of the default sink.
class RecordingAnalytics : public IAnalyticsEvent {
  public:
    // Both lists grow by one per event, so the same index in each describes the same event.
    std::vector<std::string> names;
    std::vector<EventData::LongList> parameters;
    void SendEvent(const EventData& e) override {
        names.push_back(e.EventName());
        // An event without long parameters still adds an empty list, which keeps the indexes
        // aligned.
        parameters.push_back(e.GetEventListsData()->LongParameters.value_or(EventData::LongList{}));
    }
};

std::int64_t Value(const EventData::LongList& list, const std::string& name) {
    for (const auto& [key, value] : list)
        if (key == name) return value;
    // A non-fatal failure, because gtest's fatal ones cannot be used in a function that returns a
    // value.
    ADD_FAILURE() << "no parameter " << name;
    return -1;
}

TEST_F(LevelStartTicksTest, TheStartEventsReportTheBalanceThenTheStart) {
    Start();
    // A reference to the live list: the two items added below also raise items.size() in the later
    // checks.
    auto& items = Project().Resolve<PlayerData>()->ConsumableData().ConsumableItems;
    // An unlimited period that ended an hour ago, and a consumable analytics has no name for.
    auto expired = std::make_shared<ConsumableItem>("UnlimitedTest", std::time(nullptr) - 3600);
    // For an unlimited item the amount is read as an end time in seconds, so this one has -3600
    // seconds left and must be reported as 0.
    expired->SetIsUnlimited(true);
    items.push_back(expired);
    items.push_back(std::make_shared<ConsumableItem>("NoAnalyticsName", 7));
    // The start count is the fail count plus the current attempt, hence the 1 expected below.
    Project().Resolve<CoreDataModel>()->SetLevelFailCount(0);
    auto analytics = std::make_shared<RecordingAnalytics>();
    Scene().Bind<IAnalyticsEvent>().FromInstance(analytics).AsSingle();

    Run(*MakeTick<TickSendLevelStartEvent>());

    // Fatal, since both events are indexed below.
    ASSERT_EQ(analytics->names,
              (std::vector<std::string>{"EventAssetBalance", AnalyticsNames::kLevelStartEvent}));
    const auto& balance = analytics->parameters[0];
    // One entry per consumable in list order, then four more. With 10 items the size is 14: the
    // ended period is at 8, the nameless item at 9 and the level at 10.
    ASSERT_EQ(balance.size(), items.size() + 4);
    EXPECT_EQ(balance[items.size() - 2].second, 0) << "an ended period counts 0, never below";
    EXPECT_EQ(balance[items.size() - 1], (std::pair<std::string, std::int64_t>{"", 7}));
    EXPECT_EQ(balance[items.size()].first, AnalyticsNames::kLevelParameter);
    EXPECT_EQ(balance[items.size()].second, 1);
    EXPECT_EQ(Value(balance, AnalyticsNames::kLevelNameParameter), 0);
    EXPECT_EQ(Value(balance, "FullLives"), Item(ConsumableNames::Energy)->MaxCount());
    const auto& start = analytics->parameters[1];
    ASSERT_EQ(start.size(), 5u);
    EXPECT_EQ(start[0], (std::pair<std::string, std::int64_t>{AnalyticsNames::kLevelParameter, 1}));
    EXPECT_EQ(Value(start, "RevisionNumber"),
              Project().Resolve<CoreDataModel>()->CurrentLevelRevision());
    EXPECT_EQ(Value(start, "StartCount"), 1) << "the first attempt";
    EXPECT_EQ(Value(start, "Crown"), 0);
}

TEST_F(LevelStartTicksTest, TheStateTickWritesTheRecordEvenWhenTheStateIsUnchanged) {
    Start();
    auto* manager = Find<GameStateManager>();
    std::vector<GameState> changes;
    auto sub = manager->OnGameStateChange().Subscribe([&](GameState s) { changes.push_back(s); });
    struct Case {
        GameState before;
        GameState toSet;
        GameState after;
        size_t changes;
    };
    // The record takes the requested state even where the manager refuses it: in the last row the
    // manager stays at Win and the record says Play. That row has to stay last, because a
    // following row could not get back from Win to Play.
    const Case cases[] = {
        {GameState::Play, GameState::Play, GameState::Play, 0},
        {GameState::Play, GameState::Pause, GameState::Pause, 1},
        {GameState::Win, GameState::Play, GameState::Win, 0},
    };
    for (const auto& c : cases) {
        manager->SetGameState(c.before);
        // Setting up the starting state may itself notify, and only the tick's own changes are to
        // be counted.
        changes.clear();
        // No row requests Blank, so a matching record afterwards proves that the tick wrote it.
        Record()->GameState = GameState::Blank;
        auto* tick = MakeTick<TickSetGameState>();
        tick->StateToSet = c.toSet;
        Run(*tick);
        EXPECT_EQ(manager->GetGameState(), c.after);
        EXPECT_EQ(changes.size(), c.changes);
        EXPECT_EQ(Record()->GameState, c.toSet);
    }
}

struct FadeOuts {
    int count = 0;
    void Seen() { ++count; }
};

TEST_F(LevelStartTicksTest, TheOpeningFadesOutWhenDoneWhateverItsEnd) {
    Start();
    auto screen = Project().Resolve<LoadingScreenController>();
    auto effects = Project().Resolve<LoadingEffectEventHandler>();
    FadeOuts seen;
    effects->AddFadeOutEventListener({&seen, &FadeOuts::Seen});
    // The library takes ownership of the clip; the pointer kept here only refers to it.
    auto* zero = engine::AssetLibrary::Instance().Add("test/ZeroLengthOpen",
                                                      std::make_unique<engine::AnimationClip>());
    dynamic_cast<engine::AnimationClip*>(zero)->SetLength(0.0f);
    screen->openAnimationClip =
        engine::Ref<engine::AnimationClip>(dynamic_cast<engine::AnimationClip*>(zero));

    // The counter is not reset between the two openings, so the first waits for 1 and the second
    // for 2.
    Run(*MakeTick<TickOpenLeaves>());
    EXPECT_TRUE(world->RunUntil([&] { return seen.count == 1; }, 10)) << "a zero-length opening";

    screen->animator = {};  // the opening fails at once
    Run(*MakeTick<TickOpenLeaves>());
    EXPECT_TRUE(world->RunUntil([&] { return seen.count == 2; }, 10)) << "a failed opening";
    // The listener points at a local object, so it is removed before that object goes out of
    // scope. The checks above are non-fatal, so this line is reached even when they fail.
    effects->RemoveFadeOutEventListener({&seen, &FadeOuts::Seen});
}

TEST_F(LevelStartTicksTest, SpendingALifeLeavesUnlimitedAndEmptyLivesAlone) {
    Start();
    auto energy = Item(ConsumableNames::Energy);
    auto unlimited = Item(ConsumableNames::UnlimitedEnergy);
    ASSERT_NE(energy, nullptr);
    ASSERT_NE(unlimited, nullptr);
    struct Case {
        const char* name;
        std::int64_t lives;
        bool unlimitedRuns;
        std::int64_t livesAfter;
    };
    const Case cases[] = {
        {"one life off", 3, false, 2},
        {"unlimited time runs", 3, true, 3},
        {"no life left: nothing, and the tick still ends", 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        energy->SetAmount(c.lives);
        // The amount is an end time here too: an hour ahead means still running, 0 means long
        // over. Both amounts are rewritten for each row, so no row depends on the one before.
        unlimited->SetAmount(c.unlimitedRuns ? std::time(nullptr) + 3600 : 0);
        auto* tick = MakeTick<TickSpendLife>();
        // Started directly to get at the handle: the coroutine must be done without a single frame
        // being run, also when there is no life to take.
        auto handle = tick->StartCoroutine(tick->Tick());
        EXPECT_TRUE(handle.IsDone());
        EXPECT_EQ(Item(ConsumableNames::Energy)->Amount(), c.livesAfter);
    }
}

}  // namespace
}  // namespace pev
