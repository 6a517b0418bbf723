// The level's goals through the signal bus, with the shipped goal view template: counts,
// sounds, the finished state, the undo, the animations and a template listed twice.
#include "gameplay/goals/goal_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../level/item_templates.h"
#include "goal_fixture.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/ui_types.h"
#include "startup/signals/match3d_signals.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

// Each test calls Spawn once its level data is ready; the bus, the sound recorder and the parent
// transform are shared by all managers a test spawns.
class GoalManagerTest : public ::testing::Test {
  protected:
    // The UI types are registered before Spawn loads the goal view template, which is built from
    // them. Signals and audio are bound before Build, and the bus is resolved after it.
    GoalManagerTest() {
        engine::RegisterUiTypes();
        di::SignalBusInstaller::Install(*container);
        di::DeclareSignal<IGoalEvents::OnItemCollected>(*container);
        di::DeclareSignal<IGoalEvents::OnItemUnCollected>(*container);
        container->Bind<AudioController>().FromInstance(audio).AsSingle();
        container->Build();
        bus = container->Resolve<di::SignalBus>();
        parent = engine::GameObject::CreateUI("GoalParent")->transform();
    }
    ~GoalManagerTest() override {
        // A test may end without a manager, or may have disposed it already, so
        // GoalManager::Dispose has to accept a second call.
        if (manager) manager->Dispose();
        container->Dispose();
    }

    // Goals go into the provider first because SpawnLevelGoals reads them from there. Before
    // spawning again, dispose the previous manager; both would otherwise listen on the same bus.
    void Spawn(std::vector<GoalData> goals) {
        provider->goals = std::move(goals);
        manager = std::make_shared<GoalManager>();
        const auto* prefab = engine::AssetLibrary::Instance().LoadTemplate("gameplay/GoalView");
        // A failed ASSERT leaves only this helper. The calling test carries on with a manager that
        // has not been constructed or given goals.
        ASSERT_NE(prefab, nullptr) << ::testing::PrintToString(log.Messages());
        manager->Construct(provider, bus, container, engine::Ref<engine::Transform>(parent),
                           engine::Ref<const engine::ObjectTemplate>(prefab));
        manager->SpawnLevelGoals();
    }
    void Collect(int id) { bus->Fire(IGoalEvents::OnItemCollected{id}); }
    void UnCollect(int id) { bus->Fire(IGoalEvents::OnItemUnCollected{id}); }
    // Needs an existing goal for the id; there is no null check.
    std::string Shown(int id) { return manager->GetGoal(id)->missionTargetText->text(); }
    // Usable only until the completed animation destroys `missionPrefab`.
    float Scale(int id) { return manager->GetGoal(id)->missionPrefab->transform()->localScale().x; }

    test::EngineWorld world;
    test::LogCapture log;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<test::RecordingAudioController> audio =
        std::make_shared<test::RecordingAudioController>();
    std::shared_ptr<test::FakeLevelDataProvider> provider =
        std::make_shared<test::FakeLevelDataProvider>();
    std::shared_ptr<di::SignalBus> bus;
    engine::Transform* parent = nullptr;
    std::shared_ptr<GoalManager> manager;
};

constexpr const char* kCollect = "GamePlaySounds/GoalCollect";
constexpr const char* kComplete = "GamePlaySounds/GoalComplete";

TEST_F(GoalManagerTest, ALevelWithoutGoalsIsFinishedFromTheStart) {
    Spawn({});
    // With no goals there is nothing left unfinished, so the level counts as finished before any
    // collect.
    EXPECT_TRUE(manager->CheckLevelGoalsFinished());
    EXPECT_TRUE(manager->GetActiveGoals().empty());
    EXPECT_EQ(parent->childCount(), 0u);
}

TEST_F(GoalManagerTest, ThreeCollectsCountDownAndTheLastFinishesTheGoal) {
    Spawn({GoalData(2, 3, nullptr)});
    GoalUI* goal = manager->GetGoal(2);
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->transform()->parent(), parent);
    EXPECT_EQ(Shown(2), "3");
    EXPECT_FALSE(goal->collectTick->activeSelf());
    std::vector<int> finishedIds;
    // The subscription is kept in a local so that it lasts through the loop, and `finishedIds` is
    // declared first so that it outlives the callback.
    auto sub = goal->OnGoalFinished().Subscribe([&](int id) { finishedIds.push_back(id); });

    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        // Checked before each collect, so the level must still be open at counts 3, 2 and 1.
        EXPECT_FALSE(manager->CheckLevelGoalsFinished());
        Collect(2);
        shown.push_back(Shown(2));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "0"}));
    // The last collect plays its own sound first and the completion sound after it.
    EXPECT_EQ(audio->played, (std::vector<std::string>{kCollect, kCollect, kCollect, kComplete}));
    EXPECT_TRUE(goal->collectTick->activeSelf());
    EXPECT_TRUE(goal->IsGoalFinished());
    EXPECT_TRUE(manager->CheckLevelGoalsFinished());
    EXPECT_EQ(finishedIds, std::vector<int>{2});
}

TEST_F(GoalManagerTest, AnItemThatIsNoGoalChangesNothing) {
    Spawn({GoalData(0, 2, nullptr)});
    Collect(5);
    // An undo for an unknown id must not raise goal 0 to 3.
    UnCollect(5);
    EXPECT_EQ(Shown(0), "2");
    EXPECT_TRUE(audio->played.empty());
    // Once disposed, the manager hears no signal.
    manager->Dispose();
    Collect(0);
    EXPECT_EQ(Shown(0), "2");
}

struct UndoCase {
    int collectsBeforeUndo;
    const char* shownAfterUndo;
    bool finishedAfterUndo;
};

TEST_F(GoalManagerTest, AnUndoRaisesTheCountAndNeverReopensAFinishedGoal) {
    // From 3, two collects and an undo show 3 - 2 + 1 = 2, still open. Three collects finish the
    // goal; the undo shows 1 but the finished state stays.
    for (const UndoCase& c : {UndoCase{2, "2", false}, UndoCase{3, "1", true}}) {
        Spawn({GoalData(1, 3, nullptr)});
        for (int i = 0; i < c.collectsBeforeUndo; ++i) Collect(1);
        // The recorder keeps its sounds across both rounds, so silence is measured against a
        // snapshot.
        const std::size_t soundsBefore = audio->played.size();
        UnCollect(1);
        EXPECT_EQ(Shown(1), c.shownAfterUndo) << c.collectsBeforeUndo;
        EXPECT_EQ(manager->GetGoal(1)->IsGoalFinished(), c.finishedAfterUndo);
        EXPECT_EQ(manager->CheckLevelGoalsFinished(), c.finishedAfterUndo);
        EXPECT_EQ(audio->played.size(), soundsBefore) << "an undo is silent";
        // Without this the first round's manager would also answer the second round's signals and
        // add its own sounds.
        manager->Dispose();
    }
}

TEST_F(GoalManagerTest, TheActiveGoalsAreTheUnfinishedOnesInSpawnOrder) {
    // The ids are deliberately unsorted: with goal 1 finished, spawn order gives {4, 3}, while
    // sorting by id would give {3, 4}.
    Spawn({GoalData(4, 1, nullptr), GoalData(1, 2, nullptr), GoalData(3, 2, nullptr)});
    Collect(1);
    Collect(1);
    std::vector<int> active;
    for (GoalUI* goal : manager->GetActiveGoals()) active.push_back(goal->ItemId());
    EXPECT_EQ(active, (std::vector<int>{4, 3}));
    EXPECT_FALSE(manager->CheckLevelGoalsFinished());
}

TEST_F(GoalManagerTest, ACollectDuringAPulseGrowsFromTheEnlargedScale) {
    // Goal 0 pulses once from scale 1; goal 1 is collected again while enlarged.
    Spawn({GoalData(0, 5, nullptr), GoalData(1, 5, nullptr)});
    // Steps frame by frame and keeps the largest scale seen, since the top of a pulse falls
    // somewhere between start and end.
    auto peakOver = [&](int id, int frames) {
        float peak = 0.0f;
        for (int i = 0; i < frames; ++i) {
            world.RunFrame();
            peak = std::max(peak, Scale(id));
        }
        return peak;
    };
    Collect(0);
    const float singlePeak = peakOver(0, 30);
    // Stops the test if no pulse was seen, because the later expectation multiplies by this peak.
    ASSERT_GT(singlePeak, 1.05f);
    EXPECT_NEAR(Scale(0), 1.0f, 1e-3f);

    Collect(1);
    // Long enough for the scale to have grown, short enough that it is not yet back at 1.
    world.RunSeconds(0.1);
    const float enlarged = Scale(1);
    ASSERT_GT(enlarged, 1.05f);
    Collect(1);
    // The pulse scales relative to where it starts. If the enlarged scale were 1.1 and a single
    // peak 1.2, the second pulse would reach 1.32 and settle at 1.1, not at 1.
    EXPECT_NEAR(peakOver(1, 30), enlarged * singlePeak, 0.02f);
    EXPECT_NEAR(Scale(1), enlarged, 1e-3f) << "the second pulse returns to its own start";
}

TEST_F(GoalManagerTest, TheCompletedAnimationRemovesTheElementAndALaterFinishAnimatesNothing) {
    Spawn({GoalData(0, 1, nullptr)});
    GoalUI* goal = manager->GetGoal(0);
    // The goal needs one item, so this single collect finishes it and starts the completed
    // animation.
    Collect(0);
    world.RunSeconds(2.0);
    EXPECT_TRUE(goal->missionPrefab) << "still there before 2.1 s";
    world.RunSeconds(0.2);
    // The reference tests false once its object is destroyed. The GoalUI, its tick and its text
    // live on, which keeps `goal` and Shown usable below.
    EXPECT_FALSE(goal->missionPrefab);
    EXPECT_TRUE(goal->collectTick->activeSelf());
    EXPECT_EQ(Shown(0), "0");

    // The undo takes the count from 0 to 1 and the collect brings it back to 0, so the goal
    // finishes a second time with its element already gone. The sound plays again, and the missing
    // element must cause no error or exception.
    UnCollect(0);
    Collect(0);
    world.RunSeconds(2.5);
    EXPECT_EQ(Shown(0), "0");
    EXPECT_EQ(std::count(audio->played.begin(), audio->played.end(), kComplete), 2);
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0)
        << ::testing::PrintToString(log.Messages());
}

TEST_F(GoalManagerTest, ATemplateListedTwiceKeepsOneGoalViewAndLogsOneError) {
    test::ItemTemplates templates;
    // The template's id is its later index, so both goal entries carry id 2.
    provider->levelNumber = 7;
    // The indices are Pear 0, Plum 1, Pear 2. Both Pear entries share one template object, which
    // can carry only one id.
    provider->items = {templates.Entry("Pear", 3, true), templates.Entry("Plum", 3, false),
                       templates.Entry("Pear", 6, true)};
    Spawn({GoalData(2, 3, nullptr), GoalData(2, 6, nullptr)});
    EXPECT_EQ(parent->childCount(), 1u);
    std::vector<std::string> errors;
    // Other kinds of log entry are ignored; exactly one error has to remain.
    for (const auto& e : log.Entries())
        if (e.type == engine::LogType::Error) errors.push_back(e.message);
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    // The message has to name both the level and the template, so that the faulty level data can
    // be found.
    EXPECT_NE(errors[0].find("Level 7"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Pear"), std::string::npos) << errors[0];
    // Three collects are enough, so the view kept is the first entry's with count 3, not the
    // second's with 6.
    for (int i = 0; i < 3; ++i) Collect(2);
    EXPECT_EQ(Shown(2), "0");
    EXPECT_TRUE(manager->CheckLevelGoalsFinished());
}

}  // namespace
}  // namespace pev
