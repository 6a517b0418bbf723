/*
 * Drives the play-on controller through the signal bus and checks which continue signal comes out,
 * which items the spawner is asked for and which state the game ends in. A test calls Start, then
 * Lost to record how the level was lost, in some tests ReplaceController to send the spawns to the
 * spy, and then fires a success signal and settles. That order counts: Start empties the records
 * of the case before, and ReplaceController works on the scene that Start prepared. The
 * subscriptions in watch_ fill heard and resumes, which the assertions read.
 */
#include "levelend/play_on/vared3a_play_on_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ticks/lose/lose_fixture.h"
#include "gameplay/board/item_base.h"
#include "gameplay/level/vared3a_gameplay_data_controller.h"
#include "platform/base/composite_format.h"
#include "platform/engine/asset_library.h"
#include "startup/signals/gameplay_signals.h"
#include "startup/signals/match3d_signals.h"
#include "ticks/lose/play_on_ticks.h"

namespace pev {
namespace {

// Counts the items a controller asks for; each spawn ends at once.
struct SpySpawner : IItemSpawner {
    // Raw pointers in the order of the calls, with repeats kept; the spy does not own the items.
    std::vector<ItemBase*> asked;
    tasks::FrameTask<> SpawnItem(ItemBase* item) override {
        asked.push_back(item);
        co_return;
    }
};

// Level 1 in the composed level scene with the default loop template's lists, the lose list
// only a probe: the controller as the scene builds it.
class PlayOnControllerTest : public losetest::LoseTicksFixture {
  protected:
    // Some tests call this once per case, so the old subscriptions are dropped before new ones are
    // made. Otherwise one signal could be recorded twice in the same list.
    void Start() {
        LoseTicksFixture::Start();
        // The level's own items spawn over frames after the play starts; count from a still
        // board.
        watch_.Clear();
        auto* bus = Bus().get();
        watch_ += bus->Subscribe<PevSignalPlayOnSuccessOutOfMoves>(
            [this](const PevSignalPlayOnSuccessOutOfMoves& s) {
                // Kind and amount share one string, so comparing the whole vector checks which
                // signal came, its value and that no second one followed.
                heard.push_back("space " + std::to_string(s.withSpace));
            });
        watch_ += bus->Subscribe<PevSignalPlayOnSuccessTimeout>(
            [this](const PevSignalPlayOnSuccessTimeout& s) {
                heard.push_back("time " + std::to_string(s.withTime));
            });
        watch_ += Find<GameStateManager>()->OnGameStateChange().Subscribe(
            [this](GameState state) { resumes += state == GameState::Resume; });
        // Emptied last, so that nothing delivered while the subscriptions were being made counts
        // for the test.
        heard.clear();
        resumes = 0;
    }
    // The flags and the fail count are in place before the state turns to Lose, so whatever reacts
    // to the change finds them ready. The count can only be raised here: the loop does nothing
    // when it already stands at levelFailCount or above, and with 0 it never runs.
    void Lost(bool outOfSpace, bool timeEnded, int levelFailCount = 1) {
        Record()->IsOutOfSpace = outOfSpace;
        Record()->IsLevelTimeEnded = timeEnded;
        auto* data = Find<Vared3AGameplayDataController>();
        while (data->GetLevelFailCount() < levelFailCount) data->TryIncreaseGameFailCountForLevel();
        Find<GameStateManager>()->SetGameState(GameState::Lose);
        resumes = 0;
    }
    std::shared_ptr<di::SignalBus> Bus() { return Scene().Resolve<di::SignalBus>(); }
    std::shared_ptr<Vared3APlayOnController> Controller() {
        return Scene().Resolve<Vared3APlayOnController>();
    }
    // The scene's controller, replaced by one that spawns through `spy` with `holder`.
    void ReplaceController(PlayOnExtraItemsHolder* holder) {
        // The scene's controller has to stop listening first; with two of them alive, one success
        // would be answered twice.
        Controller()->Dispose();
        // The holder is passed by reference and not owned, so the caller keeps it alive while
        // signals are fired. The member replaced_ keeps the new controller alive after this call.
        replaced_ = Scene().Instantiate<Vared3APlayOnController>(
            engine::Ref<PlayOnExtraItemsHolder>(holder), std::shared_ptr<IItemSpawner>(spy));
    }
    PlayOnExtraItemsHolder* ShippedHolder() {
        return engine::AssetLibrary::Instance().Load<PlayOnExtraItemsHolder>(
            PlayOnExtraItemsHolder::kDefaultAsset);
    }

    std::shared_ptr<SpySpawner> spy = std::make_shared<SpySpawner>();

    std::vector<std::string> heard;
    int resumes = 0;

  private:
    SubscriptionBag watch_;
    std::shared_ptr<Vared3APlayOnController> replaced_;
};

TEST_F(PlayOnControllerTest, AGenericSuccessBecomesTheContinueOfTheWayTheLevelWasLost) {
    struct Case {
        const char* name;
        bool outOfSpace;
        bool timeEnded;
        const char* signal;
    };
    const Case cases[] = {
        {"a full holder bar", true, false, "space 7"},
        {"a time-out", false, true, "time 60"},
        {"both flags: the time is answered", true, true, "time 60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Lost(c.outOfSpace, c.timeEnded);
        // The generic signal does not say how the level was lost, so the answer has to come from
        // the flags: outOfSpace alone gives "space 7", while timeEnded gives "time 60" with or
        // without the other flag.
        Bus()->Fire(SignalPlayOnSuccess{false});
        // Checked before Settle: the specific signal goes out during Fire itself, while the state
        // and the resume count are read only after the frames have run.
        EXPECT_EQ(heard, std::vector<std::string>{c.signal});
        Settle();
        EXPECT_EQ(State(), GameState::Resume);
        EXPECT_EQ(resumes, 1);
        EXPECT_FALSE(Controller()->IsResumePending());
    }
}

TEST_F(PlayOnControllerTest, OnePaymentGivesOneContinueWhetherOrNotAStepWaits) {
    enum class Waiting { None, Space, Time };
    struct Case {
        const char* name;
        Waiting waiting;
        bool outOfSpace;
        const char* signal;
    };
    const Case cases[] = {
        {"no step waits", Waiting::None, false, "time 60"},
        {"the space step waits", Waiting::Space, true, "space 7"},
        {"the time step waits", Waiting::Time, false, "time 60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        // Exactly one of the two flags is set, and the fail count of 2 selects the holder's entry
        // with three items.
        Lost(c.outOfSpace, !c.outOfSpace, 2);
        ReplaceController(ShippedHolder());
        spy->asked.clear();
        engine::Coroutine run;
        // With Waiting::None neither branch runs, so the controller has to answer the payment
        // without a step.
        if (c.waiting == Waiting::Space) {
            auto* tick = MakeTick<TickOutOfMovesPlayOn>();
            run = tick->StartCoroutine(tick->Tick());
        } else if (c.waiting == Waiting::Time) {
            auto* tick = MakeTick<TickTimeoutMovesPlayOn>();
            run = tick->StartCoroutine(tick->Tick());
        }
        Settle();
        if (c.waiting != Waiting::None) {
            // Shows that the step really opened a popup before the payment; otherwise the NoPopup
            // check further down would prove nothing.
            ASSERT_FALSE(NoPopup());
        }
        Bus()->Fire(SignalPlayOnSuccess{true});
        Settle();
        // Both the waiting step and the controller may react to the payment. One signal, three
        // items and one resume together show that it was handled once.
        EXPECT_EQ(heard, std::vector<std::string>{c.signal});
        EXPECT_EQ(spy->asked.size(), 3u) << "the three items of key 2, once";
        EXPECT_EQ(resumes, 1);
        EXPECT_TRUE(NoPopup());
        EXPECT_EQ(State(), GameState::Resume);
        if (c.waiting == Waiting::Space) {
            EXPECT_FALSE(Record()->IsOutOfSpace);
        }
        if (c.waiting == Waiting::Time) {
            EXPECT_FALSE(Record()->IsLevelTimeEnded);
        }
    }
}

TEST_F(PlayOnControllerTest, TheLevelFailCountPicksTheExtraItems) {
    struct Case {
        int levelFailCount;
        size_t items;
        bool warned;
    };
    // Count 0 is too low and logs the warning, 1 spawns nothing without it, 2 spawns three items,
    // and 5 spawns six, as many as key 3 holds.
    const Case cases[] = {{0, 0, true}, {1, 0, false}, {2, 3, false}, {5, 6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level fail count " + std::to_string(c.levelFailCount));
        Start();
        Lost(false, true, c.levelFailCount);
        ReplaceController(ShippedHolder());
        spy->asked.clear();
        // Cleared after the setup, so the count of warnings covers only the answer to the signal.
        log.Clear();
        Bus()->Fire(PevSignalPlayOnSuccessTimeout{60});
        Settle();
        EXPECT_EQ(spy->asked.size(), c.items);
        EXPECT_EQ(Logged(Vared3APlayOnController::kFailCountTooLow), c.warned ? 1 : 0);
        EXPECT_EQ(State(), GameState::Resume);
    }
    // These calls take the key itself: key 4 has no items, although a fail count of 5 spawned six
    // above. A high count therefore falls back to an earlier entry.
    EXPECT_EQ(Controller()->GetExtraItemsToSpawnCount(2), 3);
    EXPECT_EQ(Controller()->GetExtraItemsToSpawnCount(3), 6);
    EXPECT_EQ(Controller()->GetExtraItemsToSpawnCount(4), 0);
}

TEST_F(PlayOnControllerTest, AMissingKeyIsLoggedAndTheGameStillResumes) {
    Start();
    Lost(false, true, 3);
    auto holder = std::make_unique<PlayOnExtraItemsHolder>();
    // Only key 2 is filled while the fail count is 3, so the lookup misses and the logged message
    // must carry the number 3.
    holder->ItemPrefabsDict.Set(2, ShippedHolder()->ItemPrefabsDict.Get(2));
    ReplaceController(holder.get());
    log.Clear();
    Bus()->Fire(PevSignalPlayOnSuccessTimeoutRewarded{40});
    Settle();
    EXPECT_EQ(Logged(Format(Vared3APlayOnController::kMissingItems, 3)), 1);
    EXPECT_TRUE(spy->asked.empty());
    EXPECT_EQ(State(), GameState::Resume);
}

TEST_F(PlayOnControllerTest, TwoSuccessesBeforeThePopupsCloseResumeOnce) {
    Start();
    Lost(false, true);
    Popups()->OpenPopup("Bar_PlayOn_TimeOut");
    Settle();
    // No frame runs between the two signals, so the second arrives while the first resume is still
    // pending. It must join that one: resumes ends at 1, not 2.
    Bus()->Fire(PevSignalPlayOnSuccessTimeout{60});
    Bus()->Fire(PevSignalPlayOnSuccessTimeoutRewarded{60});
    EXPECT_TRUE(Controller()->IsResumePending());
    Settle();
    EXPECT_EQ(resumes, 1);
    EXPECT_FALSE(Controller()->IsResumePending()) << "removed once it ran";
    // A later close of another popup does not resume again.
    Find<GameStateManager>()->SetGameState(GameState::Lose);
    Popups()->OpenPopup("Bar_PlayOn_TimeOut");
    Settle();
    Popups()->CloseAllPopups();
    Settle();
    EXPECT_EQ(State(), GameState::Lose);
}

TEST_F(PlayOnControllerTest, ABannerSuccessClosesThePopupsAndSpawnsNothing) {
    for (bool space : {true, false}) {
        SCOPED_TRACE(space ? "space" : "time");
        Start();
        // A fail count of 5 gives six items after an ordinary success, so an empty spy list means
        // that the banner path skips the spawn, not that there was nothing to spawn.
        Lost(space, !space, 5);
        ReplaceController(ShippedHolder());
        Popups()->OpenPopup(space ? "Bar_PlayOn_OutOfMove" : "Bar_PlayOn_TimeOut");
        Settle();
        if (space) {
            Bus()->Fire(PevSignalPlayOnBannerPurchaseSuccessOutOfMoves{7});
        } else {
            Bus()->Fire(PevSignalPlayOnBannerPurchaseSuccessTimeout{60});
        }
        Settle();
        EXPECT_TRUE(spy->asked.empty());
        EXPECT_TRUE(NoPopup());
        EXPECT_EQ(State(), GameState::Resume);
    }
}

TEST_F(PlayOnControllerTest, ASuccessInResumeStillClosesThePopups) {
    Start();
    Lost(false, true);
    Find<GameStateManager>()->SetGameState(GameState::Resume);
    // Zeroed after the change to Resume made by the test itself, so the later 0 means that the
    // success announced no further one.
    resumes = 0;
    Popups()->OpenPopup("Bar_PlayOn_TimeOut");
    Settle();
    Bus()->Fire(PevSignalPlayOnSuccessTimeout{60});
    Settle();
    EXPECT_TRUE(NoPopup());
    EXPECT_EQ(resumes, 0);
    EXPECT_EQ(State(), GameState::Resume);
}

}  // namespace
}  // namespace pev
