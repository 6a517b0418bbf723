/*
 * Takes a flyer sequence controller through real scene loads and then plays it inside a rig's
 * sequence manager. EnterMapFrom sets up each test: it loads the scene to come from, builds the
 * flyer, loads the map and empties the journal. The flyer settles its list of children during that
 * map load. The scripted children write to the same journal as the rig, so one expected list pins
 * the order of the outer sequence, the nested one and the children.
 */
#include "sequence/flyer/features_with_flyer_sequence_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/async/sync_context_util.h"
#include "platform/base/time_span.h"
#include "sequence/engine/sequence_rig.h"
#include "startup/scenes/scene_names.h"

namespace pev {
namespace {

using test::Journal;
using test::SequenceRig;

// A flyer child that notes its start and whether it was asked, and is done at once.
class ScriptedFlyerElement : public FeaturesWithFlyerSequenceElement {
  public:
    ScriptedFlyerElement(std::string name, std::shared_ptr<Journal> journal, bool hasAction)
        : FeaturesWithFlyerSequenceElement(nullptr, {}),
          name_(std::move(name)),
          journal_(std::move(journal)),
          hasAction_(hasAction) {}

    std::string Name() const override { return name_; }
    std::string PopupName() const override { return "Popup_" + name_; }
    // The question is noted before the answer is given, so a child that said no can be told from
    // one that was not asked.
    bool HasAction() override {
        journal_->push_back("asked " + name_);
        return hasAction_;
    }
    // The token goes unread and the task is already complete, so a child adds no waiting of its
    // own: time that passes in a run belongs to the flyer's gaps and pause.
    tasks::FrameTask<> StartTaskAsync(tasks::CancellationToken) override {
        journal_->push_back("start " + name_);
        return tasks::FrameTasks::CompletedTask();
    }

  private:
    std::string name_;
    std::shared_ptr<Journal> journal_;
    bool hasAction_;
};

// The manager's rig with the game's scene loader over three empty scenes, the boot scene
// loaded; the flyer is made in the map scene's place and completed by the map's load.
class FlyerTest : public ::testing::Test {
  protected:
    FlyerTest() {
        for (const char* name : {SceneNames::Main, SceneNames::Map, SceneNames::LevelCommon})
            rig.world.Scenes().RegisterScene(name, [](engine::Scene) {});
        SyncContextUtil::Initialize();
        rig.world.Scenes().LoadScene(SceneNames::Main);
        rig.world.RunFrame();
    }
    ~FlyerTest() override {
        // The pointer is null until EnterMapFrom has built a flyer. This body runs before the
        // members are destroyed, so the loader and the rig are still alive during Dispose.
        if (flyer) flyer->Dispose();
    }

    // Steps the world until the loader is idle. A failed ASSERT leaves only this function, so the
    // caller carries on with the failure recorded.
    void Load(const char* scene) {
        auto load = loader->LoadSceneAsync(scene);
        ASSERT_TRUE(rig.world.RunUntil([&] { return !loader->IsLoading(); }, 2000));
    }
    // The flyer of a map entered from `from`, its children answering the given actions.
    void EnterMapFrom(const char* from, bool battlePassAction = false,
                      bool winStreakAction = false) {
        // The constructor has already loaded Main, so coming from there needs no load. That holds
        // only for the first entry of a test, because afterwards the map is the loaded scene.
        if (std::string(from) != SceneNames::Main) Load(from);
        auto child = [&](const char* name,
                         bool action) -> FeaturesWithFlyerSequenceController::Child {
            return std::make_shared<ScriptedFlyerElement>(name, rig.journal, action);
        };
        // The flyer has to exist before the map load below, since that load decides which
        // win-streak child it keeps. Both win-streak children get the same answer, so the choice
        // between them does not change HasAction.
        flyer = std::make_shared<FeaturesWithFlyerSequenceController>(
            child("BattlePass", battlePassAction), child("WinStreakMapSequence", winStreakAction),
            child("WinStreakSessionSequence", winStreakAction), loader);
        Load(SceneNames::Map);
        // Drops whatever the entry journaled, so a test's expected list starts with its own first
        // step.
        rig.Take();
    }
    std::vector<std::string> Children() const {
        std::vector<std::string> names;
        for (const auto& element : flyer->SequenceElements()) names.push_back(element->Name());
        return names;
    }

    SequenceRig rig;
    std::shared_ptr<SceneLoader> loader = std::make_shared<SceneLoader>(TimeSpan::FromSeconds(5));
    // Declared last and therefore released before the loader and the rig it works with.
    std::shared_ptr<FeaturesWithFlyerSequenceController> flyer;
};

// Coming from the boot scene keeps the session child, coming from a level keeps the map child;
// BattlePass comes first either way.
TEST_F(FlyerTest, TheWinStreakChildFollowsTheKindOfMapEntry) {
    EnterMapFrom(SceneNames::Main);
    EXPECT_EQ(Children(), (std::vector<std::string>{"BattlePass", "WinStreakSessionSequence"}));
    EXPECT_EQ(flyer->Name(), "MapFlayer");
    flyer->Dispose();
    Load(SceneNames::LevelCommon);
    EXPECT_EQ(Children().size(), 2u) << "a disposed flyer hears no more loads";

    EnterMapFrom(SceneNames::LevelCommon);
    EXPECT_EQ(Children(), (std::vector<std::string>{"BattlePass", "WinStreakMapSequence"}));
}

TEST_F(FlyerTest, HasActionWhenAnyChildHasOne) {
    EnterMapFrom(SceneNames::LevelCommon, false, true);
    EXPECT_TRUE(flyer->HasAction());
    EXPECT_EQ(rig.Take(), (Journal{"asked BattlePass", "asked WinStreakMapSequence"}));
    // BattlePass now answers true, so the win-streak child is not asked and leaves no line, unlike
    // the round before, where a no from BattlePass led on to it.
    EnterMapFrom(SceneNames::LevelCommon, true, false);
    EXPECT_TRUE(flyer->HasAction());
    EXPECT_EQ(rig.Take(), (Journal{"asked BattlePass"})) << "asked until one answers true";
    EnterMapFrom(SceneNames::LevelCommon);
    EXPECT_FALSE(flyer->HasAction());
}

TEST_F(FlyerTest, WithNothingToShowTheStepStillTakesBothGapsAndThePause) {
    EnterMapFrom(SceneNames::LevelCommon);
    const double begin = engine::Time::timeAsDouble();
    rig.Start(SequenceElementList{flyer});
    ASSERT_TRUE(rig.world.RunUntil(
        [&] { return rig.RunStatus() != tasks::FrameTaskStatus::Pending; }, 200));
    const double took = engine::Time::timeAsDouble() - begin;
    EXPECT_EQ(rig.RunStatus(), tasks::FrameTaskStatus::Succeeded);
    EXPECT_GE(took, 0.8 - 1e-9);
    // A wait can end only on a frame, so each of the three waits (two gaps and the pause) may
    // overrun by up to one frame. The lower bound only forgives rounding.
    EXPECT_LT(took, 0.8 + 3 * SequenceRig::kFrame);
    EXPECT_EQ(
        rig.Take(),
        (Journal{"Sequence: Sequence started", "Sequence: Current Sequence Element : MapFlayer",
                 "Sub Sequence: MapFlayer Sequence started",
                 "Sub Sequence: Current Sequence Element : BattlePass", "start BattlePass",
                 "Sub Sequence: BattlePass Completed",
                 "Sub Sequence: Current Sequence Element : WinStreakMapSequence",
                 "start WinStreakMapSequence", "Sub Sequence: WinStreakMapSequence Completed",
                 "Sub Sequence: Sequence completed!", "Sequence: MapFlayer Completed",
                 "event Completed(Map)", "Sequence: Sequence completed!"}))
        << "no child was asked for an action";
}

// Starting a level cancels the map run; wherever the flyer waits, the run ends as cancelled.
TEST_F(FlyerTest, ACancellationDuringTheGapOrThePauseEndsTheOuterRunAsCancelled) {
    struct Moment {
        double at;
        Journal nested;
    };
    // At 0.05 the first gap is still running, so the nested sequence itself logs the cancellation
    // before any child starts. At 0.5 both children are done and the nested sequence has logged
    // its completion, so only the outer one reports the cancellation.
    const Moment moments[] = {
        {0.05, {"Sub Sequence: MapFlayer Sequence started", "Sub Sequence: Sequence canceled!"}},
        {0.5,
         {"Sub Sequence: MapFlayer Sequence started",
          "Sub Sequence: Current Sequence Element : BattlePass", "start BattlePass",
          "Sub Sequence: BattlePass Completed",
          "Sub Sequence: Current Sequence Element : WinStreakMapSequence",
          "start WinStreakMapSequence", "Sub Sequence: WinStreakMapSequence Completed",
          "Sub Sequence: Sequence completed!"}},
    };
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.at);
        EnterMapFrom(SceneNames::LevelCommon);
        // A cancelled source stays cancelled, so each round needs a new one before Start.
        rig.cts = tasks::CancellationTokenSource();
        const double begin = engine::Time::timeAsDouble();
        rig.Start(SequenceElementList{flyer});
        rig.RunTo(begin + moment.at);
        rig.cts.Cancel();
        rig.Frames(1);
        // The cancellation is handled inside the run: its task still succeeds, and only the
        // journal and the event tell that it was cut short.
        EXPECT_EQ(rig.RunStatus(), tasks::FrameTaskStatus::Succeeded);
        Journal expected{"Sequence: Sequence started",
                         "Sequence: Current Sequence Element : MapFlayer"};
        // The nested lines sit between the outer start and the outer cancellation; there is no
        // "MapFlayer Completed", because the step did not finish.
        expected.insert(expected.end(), moment.nested.begin(), moment.nested.end());
        expected.insert(expected.end(), {"Sequence: Sequence canceled!", "event Canceled"});
        EXPECT_EQ(rig.Take(), expected);
        EXPECT_FALSE(rig.manager->IsSequencePlaying());
        EXPECT_EQ(rig.log.Count(engine::LogType::Error), 0);
    }
}

}  // namespace
}  // namespace pev
