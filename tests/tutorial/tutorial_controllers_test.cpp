/*
 * Drives the level and map tutorial controllers through whole runs: finding the due tutorial,
 * starting it, holding it on a step, finishing it and recording its name. A test binds containers,
 * sets the level on the core model and, for the map, writes a schedule, then builds a controller
 * and questions it. The tutorials belong to the test body and reach the containers as plain
 * pointers. A paused run moves on when the world runs a frame, so closing the shared waiting step
 * takes effect one frame later. The shown list links one run to the next: a finished run adds its
 * name, which lets another tutorial become due.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/async/sync_context_util.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/tutorial_data_model.h"
#include "platform/base/file_system.h"
#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "startup/remote_data/fake_remote_config.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"
#include "ticks/start/tutorial_start_ticks.h"
#include "tutorial/containers/game_tutorials_container.h"
#include "tutorial/containers/meta_tutorials_container.h"
#include "tutorial/containers/tutorials_container_remote.h"
#include "tutorial/controllers/game_tutorial_controller.h"
#include "tutorial/controllers/meta_tutorial_controller.h"
#include "tutorial/definitions/tutorial_multi_steps.h"
#include "tutorial/definitions/tutorial_references.h"
#include "tutorial/views/on_tutorial_finished_close_self.h"

namespace pev {
namespace {

// A step that waits until it is closed.
class WaitingStep : public TutorialStepAbstract {
  public:
    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences>) override {
        // One step object serves several tutorials and runs, so a flag set by an earlier
        // CloseTutorialStep must not end this wait at once. That is why the wait is begun anew
        // before the yield.
        BeginWaiting();
        co_yield UntilStepFinished();
    }
    void CloseTutorialStep() override { isTutorialStepFinished = true; }
};

// The step stays with the caller and has to outlive the tutorial's runs. Without a step the list
// stays empty, and such a tutorial starts and finishes within a single call, which several tests
// rely on.
template <class K>
std::unique_ptr<K> MakeTutorial(const std::string& name, TutorialStepAbstract* step = nullptr,
                                bool onlyOnItsLevel = true) {
    auto tutorial = std::make_unique<K>();
    tutorial->tutorialName = name;
    tutorial->shouldOnlyBeShownOnItsLevel = onlyOnItsLevel;
    if (step) tutorial->tutorialSteps.emplace_back(step);
    return tutorial;
}

// The two scenes' controllers over test containers, a schedule in the data folder's cache,
// the shown list and the current level.
class TutorialControllersTest : public ::testing::Test {
  protected:
    using Initializer = TutorialsContainerRemoteInitializer;

    TutorialControllersTest() {
        SyncContextUtil::Initialize();
        // Meta() does not wait for its initializer, so the fetch is marked complete before a test
        // can get there.
        remote->fetchComplete = true;
        Fresh();
    }

    // A new scene over a new shown list and level.
    void Fresh() {
        // Whatever was bound or set before this call is left behind with the old container and
        // models, so tests that loop over rows call it before Bind and before setting the level.
        container = di::Container::Create();
        core = std::make_shared<CoreDataModel>();
        shown = std::make_shared<TutorialDataModel>();
        // The references object survives from scene to scene. It has to point at the same new list
        // that the container hands out, or runs would be recorded in one list and looked up in
        // another.
        references->TutorialDataModel = shown;
        container->Bind<CoreDataModel>().FromInstance(core);
        container->Bind<TutorialDataModel>().FromInstance(shown);
        container->Bind<TutorialReferences>().FromInstance(references);
        container->Bind<IRemoteConfig>().FromInstance(remote);
    }

    // The schedule: (level, names) in list order.
    void Schedule(const std::vector<TutorialRemoteData>& entries) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& entry : entries) {
            list.push_back({{"level", entry.level}, {"tutorials", entry.tutorials}});
        }
        const nlohmann::json document = {{"version", 2}, {"tutorialsRemoteData", list}};
        ASSERT_TRUE(
            File::WriteAllText(data.File(Initializer::kPersistentFileName), document.dump()));
    }
    // Both scenes use the same base type, so the id alone tells the bindings apart. A null
    // argument leaves that id unbound, which is how a scene without a container is set up.
    void Bind(std::shared_ptr<TutorialsContainerBase> game,
              std::shared_ptr<TutorialsContainerBase> meta) {
        if (game) container->Bind<TutorialsContainerBase>().WithId("Game").FromInstance(game);
        if (meta) container->Bind<TutorialsContainerBase>().WithId("Meta").FromInstance(meta);
    }
    // The game object owns the controller, so the reference holds as long as the object lives in
    // the world. Containers may be bound before or after this call.
    GameTutorialController& Game() {
        auto* controller =
            engine::GameObject::Create("Tutorials")->AddComponent<GameTutorialController>();
        container->InjectObject(*controller);
        return *controller;
    }
    MetaTutorialController& Meta() {
        auto initializer = container->Instantiate<Initializer>(
            PathData(Initializer::kPersistentFileName, Initializer::kRemoteConfigKey,
                     Initializer::kResourcesFilePath));
        // The result is dropped because the remote already counts as fetched; the schedule has to
        // be in place when this call returns, as the controller is built right after it.
        static_cast<void>(initializer->InitializeAsync());
        // Bound before the controller is injected, so that the controller can be given it.
        container->Bind<Initializer>().FromInstance(initializer);
        auto* controller =
            engine::GameObject::Create("Tutorials")->AddComponent<MetaTutorialController>();
        container->InjectObject(*controller);
        return *controller;
    }
    // Fills the list of one level and leaves the others without any. The order of the vector is
    // the order in which tutorials are offered.
    std::shared_ptr<GameTutorialsContainer> GameContainer(
        std::int32_t level, const std::vector<TutorialAbstract*>& tutorials) {
        auto game = std::make_shared<GameTutorialsContainer>();
        TutorialList list;
        for (auto* t : tutorials) list.Tutorials.emplace_back(t);
        game->tutorials.Set(level, list);
        return game;
    }
    // Keyed by tutorial name, since the schedule refers to tutorials by name. A scheduled name
    // that is not among these keys finds no tutorial.
    std::shared_ptr<MetaTutorialsContainer> MetaContainer(
        const std::vector<TutorialAbstract*>& tutorials) {
        auto meta = std::make_shared<MetaTutorialsContainer>();
        for (auto* t : tutorials)
            meta->tutorials.Set(t->tutorialName, engine::Ref<TutorialAbstract>(t));
        return meta;
    }
    // Turns the answer into a name, with an empty string for nothing due, so a table row can state
    // both outcomes in one field. This needs test tutorials to have non-empty names.
    template <class K, class C>
    static std::string Due(C& controller) {
        TutorialAbstract* due = nullptr;
        return controller.template WillShowTutorial<K>(due) ? due->tutorialName : "";
    }
    static std::string Current(TutorialControllerBase& controller) {
        TutorialAbstract* current = controller.GetCurrentTutorial();
        return current ? current->tutorialName : "";
    }

    // Declared first and so destroyed last, after the container and the models below it.
    test::EngineWorld world;
    test::TempDataFolder data;
    test::LogCapture log;
    std::shared_ptr<di::Container> container;
    std::shared_ptr<CoreDataModel> core;
    std::shared_ptr<TutorialDataModel> shown;
    // Like remote, created by its initializer before the constructor body runs, because Fresh()
    // already uses both.
    std::shared_ptr<TutorialReferences> references = std::make_shared<TutorialReferences>();
    std::shared_ptr<test::FakeRemoteConfig> remote = std::make_shared<test::FakeRemoteConfig>();
    // One step per fixture: closing it releases whichever run is paused on it, so a test need not
    // know which tutorial that is.
    WaitingStep waiting;
};

TEST_F(TutorialControllersTest, TheSwitchHidesEveryKindUntilItIsCleared) {
    auto hard = MakeTutorial<TutorialMultiStepsHard>("Hard");
    auto soft = MakeTutorial<TutorialMultiStepsSoft>("Soft");
    core->SetCurrentLevel(4);
    Bind(GameContainer(4, {hard.get(), soft.get()}), nullptr);
    auto& controller = Game();
    // Set directly on the field here and cleared through DisableTutorials further down, so both
    // ways have to reach the same switch.
    controller.disableTutorials = true;
    EXPECT_EQ(Due<TutorialAbstract>(controller), "");
    EXPECT_EQ(Due<TutorialMultiStepsHard>(controller), "");
    EXPECT_EQ(Due<TutorialMultiStepsSoft>(controller), "");
    EXPECT_FALSE(controller.IsCurrentTutorialHard());
    EXPECT_EQ(controller.WillShowTutorial(TutorialKind::MultiStepsSoft), nullptr);
    EXPECT_FALSE(controller.TryShowCurrentLevelTutorial());
    // Hard has no steps, so a start that slipped past the switch would have finished by now and
    // left its name in the list.
    EXPECT_FALSE(shown->HasShownGivenTutorial("Hard"));

    controller.DisableTutorials(false);
    // Asking while the switch was on used nothing up: both tutorials are due again without a new
    // scene.
    EXPECT_EQ(Due<TutorialMultiStepsSoft>(controller), "Soft");
    EXPECT_TRUE(controller.IsCurrentTutorialHard());
    EXPECT_EQ(controller.WillShowTutorial(TutorialKind::MultiStepsHard), hard.get());
}

// Which tutorial each scene offers, over its containers, the schedule and the shown list.
TEST_F(TutorialControllersTest, TheDueTutorialFollowsTheListsScheduleAndShownNames) {
    // Each waits to be closed, so a run can be seen between its start and its end.
    auto soft = MakeTutorial<TutorialMultiStepsSoft>("Soft", &waiting);
    auto hard = MakeTutorial<TutorialMultiStepsHard>("Hard", &waiting);
    auto atThree = MakeTutorial<TutorialMultiSteps>("AtThree", &waiting, true);
    auto atFive = MakeTutorial<TutorialMultiSteps>("AtFive", &waiting, false);
    auto atEight = MakeTutorial<TutorialMultiSteps>("AtEight", &waiting, false);
    auto atFifteen = MakeTutorial<TutorialMultiSteps>("AtFifteen", &waiting, false);
    // The entry for 5 stands after the one for 15 on purpose: if the walk went by level instead of
    // list order, level 12 would reach AtFive too. Missing comes before AtEight, so skipping an
    // absent name has to lead on to the next name of the same entry.
    const std::vector<TutorialRemoteData> schedule = {{3, {"AtThree", "Unknown"}},
                                                      {8, {"Missing", "AtEight"}},
                                                      {15, {"AtFifteen"}},
                                                      {5, {"AtFive"}}};
    // dueAny is also the tutorial that the start has to run. The map rows leave dueHard empty
    // because their tutorials are all plain TutorialMultiSteps.
    struct Row {
        const char* name;
        bool map;
        std::int32_t level;
        std::vector<std::string> alreadyShown;
        std::string dueAny;
        std::string dueHard;
    };
    const Row rows[] = {
        // A soft and then a hard one: each kind finds its own, any kind the first.
        {"level soft then hard", false, 6, {}, "Soft", "Hard"},
        {"level soft shown", false, 6, {"Soft"}, "Hard", "Hard"},
        {"level without a list", false, 7, {}, "", ""},
        // No entry for 12: the catch-up walk stops at the entry for 15, so the later entry for
        // 5 is never seen, and the level-3 tutorial is kept to its level.
        {"map catch-up", true, 12, {}, "AtEight", ""},
        {"map catch-up all shown", true, 12, {"AtEight"}, "", ""},
        // A scheduled entry wins even when all it names is shown; the name the container lacks
        // is skipped.
        {"map scheduled", true, 8, {}, "AtEight", ""},
        {"map scheduled shown", true, 8, {"AtEight"}, "", ""},
        {"map before any entry", true, 2, {}, "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        Schedule(schedule);
        Bind(GameContainer(6, {soft.get(), hard.get()}),
             MetaContainer({atThree.get(), atFive.get(), atEight.get(), atFifteen.get()}));
        core->SetCurrentLevel(row.level);
        for (const auto& name : row.alreadyShown) shown->ShownTutorialsAdd(name);
        // The two controller types do not convert to each other, so one branch is cast to the base
        // to give the conditional a common type. Only the chosen branch is evaluated, so a row
        // builds one controller.
        TutorialControllerBase& controller =
            row.map ? static_cast<TutorialControllerBase&>(Meta()) : Game();
        EXPECT_EQ(Due<TutorialAbstract>(controller), row.dueAny);
        EXPECT_EQ(Due<TutorialMultiStepsHard>(controller), row.dueHard);
        // This asks whether a hard tutorial is due, not whether the first one due is hard: in the
        // first row Soft comes first, yet the answer is true because Hard is due as well.
        EXPECT_EQ(controller.IsCurrentTutorialHard(), !row.dueHard.empty());
        // The start comes after the questions above, since a run changes what is due.
        EXPECT_EQ(controller.TryShowCurrentLevelTutorial(), !row.dueAny.empty());

        EXPECT_EQ(Current(controller), row.dueAny);
        // Closing sets a flag and no more; the frame below polls it and lets the run finish. Rows
        // with nothing due run the frame as well, to show that nothing starts late.
        if (!row.dueAny.empty()) waiting.CloseTutorialStep();
        world.RunFrame();
        EXPECT_EQ(Current(controller), "");
        if (!row.dueAny.empty()) {
            EXPECT_TRUE(controller.HasShownGivenTutorial(row.dueAny));
        }
    }
    // The log is not cleared between rows, so this covers the whole table, including the scheduled
    // names that the container lacks.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(TutorialControllersTest, EachControllerKnowsTheLevelOfATutorial) {
    auto listed = MakeTutorial<TutorialMultiStepsSoft>("Listed");
    auto unlisted = MakeTutorial<TutorialMultiStepsSoft>("Unlisted");
    // Listed appears under 30 and then under 10. The map is expected to answer 30, so the first
    // entry in the list wins, not the lowest level.
    Schedule({{30, {"Listed"}}, {10, {"Listed"}}});
    Bind(GameContainer(9, {listed.get()}), MetaContainer({listed.get()}));
    auto& game = Game();
    auto& meta = Meta();
    struct Row {
        TutorialControllerBase* controller;
        const TutorialAbstract* tutorial;
        bool found;
        std::int32_t level;
    };
    // The controllers differ on a miss. For a tutorial without a level the level scene answers
    // false with 0, while the map answers true with 0; for null the level scene writes -1 and the
    // map 0. Callers have to check the result as well as the number.
    const Row rows[] = {
        {&game, listed.get(), true, 9},   {&game, unlisted.get(), false, 0},
        {&game, nullptr, false, -1},      {&meta, listed.get(), true, 30},
        {&meta, unlisted.get(), true, 0}, {&meta, nullptr, false, 0},
    };
    for (const Row& row : rows) {
        std::int32_t level = 99;
        EXPECT_EQ(row.controller->TryGetTutorialLevel(row.tutorial, level), row.found)
            << (row.controller == &game ? "game " : "meta ") << row.level;
        EXPECT_EQ(level, row.level);
    }
}

// The run: started and finished are logged with the name, raised once each, and a second
// start during a run is refused with a warning instead of running the tutorial twice.
TEST_F(TutorialControllersTest, ARunIsReportedOnceAndASecondStartIsRefused) {
    auto soft = MakeTutorial<TutorialMultiStepsSoft>("Soft", &waiting);
    auto hard = MakeTutorial<TutorialMultiStepsHard>("Hard");
    core->SetCurrentLevel(2);
    Bind(GameContainer(2, {soft.get(), hard.get()}), nullptr);
    auto& controller = Game();
    int started = 0, finished = 0;
    auto s = controller.OnTutorialStarted().Subscribe([&] { ++started; });
    auto f = controller.OnTutorialFinished().Subscribe([&] { ++finished; });
    EXPECT_EQ(Current(controller), "");

    ASSERT_TRUE(controller.TryShowCurrentLevelTutorial());
    // No frame has run yet: the start event is raised inside the starting call.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Current(controller), "Soft");
    EXPECT_TRUE(log.ContainsExact("Tutorial Controller | Current Tutorial Started: Soft"));
    world.RunFrames(2);
    // Soft is recorded only when it finishes, so it is still the due tutorial here. The refusal
    // comes from the run in progress, not from the shown list.
    EXPECT_FALSE(controller.TryShowCurrentLevelTutorial());
    EXPECT_TRUE(log.ContainsExact(
        "Tutorial Controller | Soft is still running; no other tutorial is started."));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Current(controller), "Soft");

    waiting.CloseTutorialStep();
    world.RunFrame();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(log.ContainsExact("Tutorial Controller | Current Tutorial Finished: Soft"));
    EXPECT_EQ(Current(controller), "");
    // The handlers detached themselves: the next run reports once more, not twice.
    ASSERT_TRUE(controller.TryShowCurrentLevelTutorial());
    EXPECT_EQ(started, 2);
    EXPECT_EQ(finished, 2);  // no step pauses: it ended inside the start
    EXPECT_EQ(shown->ShownTutorials(), (std::vector<std::string>{"Soft", "Hard"}));
    // Both names are in the shown list now, so this start fails for want of a due tutorial, not
    // because of a run in progress.
    EXPECT_FALSE(controller.TryShowCurrentLevelTutorial());
    EXPECT_EQ(Current(controller), "");
}

// The level-start ticks against the real controller: with a hard and a soft tutorial due, the
// hard tick starts the hard one and the soft tick, finding it running, starts nothing and
// holds nothing.
TEST_F(TutorialControllersTest, TheStartTicksRunOneTutorialAtATime) {
    auto hard = MakeTutorial<TutorialMultiStepsHard>("Hard", &waiting);
    auto soft = MakeTutorial<TutorialMultiStepsSoft>("Soft");
    core->SetCurrentLevel(5);
    Bind(GameContainer(5, {hard.get(), soft.get()}), nullptr);
    auto& controller = Game();
    // Aliasing an empty shared_ptr gives a pointer that is not null but owns nothing. The game
    // object keeps ownership, and releasing this pointer does not delete the controller.
    const std::shared_ptr<ITutorialController> asCaller(std::shared_ptr<void>(), &controller);
    auto* ticks = engine::GameObject::Create("Ticks");
    auto* hardTick = ticks->AddComponent<TickShowHardTutorial>();
    auto* softTick = ticks->AddComponent<TickShowTutorial>();
    hardTick->Construct(di::Optional<ITutorialController>(asCaller));
    softTick->Construct(di::Optional<ITutorialController>(asCaller));

    // The hard tick has to go first: Hard pauses on the waiting step, and that gives the soft tick
    // a running tutorial to meet.
    engine::Coroutine hardRun = hardTick->StartCoroutine(hardTick->Tick());
    engine::Coroutine softRun = softTick->StartCoroutine(softTick->Tick());
    world.RunFrame();
    // Both ticks are done while Hard still waits to be closed, so neither of them holds up the
    // level start for the length of a tutorial.
    EXPECT_TRUE(hardRun.IsDone());
    EXPECT_TRUE(softRun.IsDone());
    EXPECT_EQ(Current(controller), "Hard");
    EXPECT_TRUE(log.ContainsExact(
        "Tutorial Controller | Hard is still running; no other tutorial is started."));
    int started = 0;
    for (const auto& line : log.Messages()) {
        // rfind with position 0 matches at the start of the line only, and the comparison adds 1
        // or 0. Counting is needed because a search for one line would not reveal a second start.
        started += line.rfind("Tutorial Controller | Current Tutorial Started:", 0) == 0;
    }
    EXPECT_EQ(started, 1);

    waiting.CloseTutorialStep();
    world.RunFrame();
    EXPECT_EQ(shown->ShownTutorials(), std::vector<std::string>{"Hard"});
    // The refused start did not use Soft up; it stays due for a later attempt.
    EXPECT_EQ(Due<TutorialMultiStepsSoft>(controller), "Soft");
}

TEST_F(TutorialControllersTest, ARunThatNeverPausesEndsInsideTheStart) {
    auto instant = MakeTutorial<TutorialMultiStepsSoft>("Instant");
    core->SetCurrentLevel(1);
    Bind(GameContainer(1, {instant.get()}), nullptr);
    auto& controller = Game();
    int before = 0, after = 0;

    auto early = controller.OnTutorialFinished().Subscribe([&] { ++before; });
    ASSERT_TRUE(controller.TryShowCurrentLevelTutorial());
    // Subscribed after the run has ended. The finish is not replayed to late listeners, so after
    // stays 0 even once two more frames have passed.
    auto late = controller.OnTutorialFinished().Subscribe([&] { ++after; });
    world.RunFrames(2);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(Current(controller), "");
    EXPECT_TRUE(shown->HasShownGivenTutorial("Instant"));
}

// A run stopped with its component raises nothing and leaves the tutorial due, to be started
// again once the component is back; an inactive component starts nothing.
TEST_F(TutorialControllersTest, DeactivatingTheControllerMidRunLeavesTheTutorialDue) {
    auto soft = MakeTutorial<TutorialMultiStepsSoft>("Soft", &waiting);
    core->SetCurrentLevel(3);
    Bind(GameContainer(3, {soft.get()}), nullptr);
    auto& controller = Game();
    int finished = 0;
    auto f = controller.OnTutorialFinished().Subscribe([&] { ++finished; });
    ASSERT_TRUE(controller.TryShowCurrentLevelTutorial());
    world.RunFrame();
    // Deactivating the object stops its coroutines, so the close and the frames that follow find
    // no run to continue.
    controller.gameObject()->SetActive(false);
    waiting.CloseTutorialStep();
    world.RunFrames(2);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(shown->HasShownGivenTutorial("Soft"));
    EXPECT_EQ(Due<TutorialAbstract>(controller), "Soft");
    // The interrupted run must also give up its place as the current tutorial, or the later start
    // would be refused as a second one.
    EXPECT_EQ(Current(controller), "");
    EXPECT_FALSE(controller.TryShowCurrentLevelTutorial());
    EXPECT_TRUE(log.ContainsExact(
        "Tutorial Controller | The controller is inactive; Soft is not started."));

    // Activating the object does not resume the old run; a new start is needed, and it plays the
    // tutorial from its first step.
    controller.gameObject()->SetActive(true);
    ASSERT_TRUE(controller.TryShowCurrentLevelTutorial());
    waiting.CloseTutorialStep();
    world.RunFrame();
    // One and not two: the interrupted run left no handler behind that would report this finish a
    // second time.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(shown->HasShownGivenTutorial("Soft"));
}

// Without a usable container nothing is due, and the scene says so once.
TEST_F(TutorialControllersTest, AControllerWithoutAUsableContainerHasNothingDue) {
    auto soft = MakeTutorial<TutorialMultiStepsSoft>("Soft");
    struct Row {
        const char* name;
        std::shared_ptr<TutorialsContainerBase> game;
        std::shared_ptr<TutorialsContainerBase> meta;
        const char* line;
        engine::LogType type;
    };
    // A container of the map's type under the level scene's id counts as no container and gives
    // the same warning. One that is bound but empty is reported as an ordinary log line.
    const Row rows[] = {
        {"none bound", nullptr, nullptr, GameTutorialController::kNoContainerLog,
         engine::LogType::Warning},
        {"the map's kind", MetaContainer({soft.get()}), nullptr,
         GameTutorialController::kNoContainerLog, engine::LogType::Warning},
        {"empty", std::make_shared<GameTutorialsContainer>(), nullptr,
         GameTutorialController::kEmptyContainerLog, engine::LogType::Log},
        {"map none bound", nullptr, nullptr, MetaTutorialController::kNoContainerLog,
         engine::LogType::Warning},
        {"map empty", nullptr, std::make_shared<MetaTutorialsContainer>(),
         MetaTutorialController::kEmptyContainerLog, engine::LogType::Log},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Two rows expect the same line, so without this the second would count 2.
        log.Clear();
        Fresh();
        // The schedule names Soft in every row, so the map rows have nothing due because of the
        // container, not for want of an entry.
        Schedule({{0, {"Soft"}}});
        Bind(row.game, row.meta);
        // The row's name picks the scene: it has to begin with "map" for the map controller. "the
        // map's kind" begins otherwise and so runs in the level scene.
        const bool map = std::string(row.name).rfind("map", 0) == 0;
        TutorialControllerBase& controller =
            map ? static_cast<TutorialControllerBase&>(Meta()) : Game();
        // Three rounds of two calls ask for the container again and again, yet the count below
        // must stay at one line.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Due<TutorialAbstract>(controller), "");
            EXPECT_FALSE(controller.TryShowCurrentLevelTutorial());
        }
        int lines = 0;
        for (const auto& entry : log.Entries()) {
            if (entry.message == row.line) {
                ++lines;
                EXPECT_EQ(entry.type, row.type);
            }
        }
        EXPECT_EQ(lines, 1);
    }
}

// The containers are bound once the content address is known, maybe after the scene.
TEST_F(TutorialControllersTest, AContainerBoundAfterTheSceneIsFoundWhenAsked) {
    auto soft = MakeTutorial<TutorialMultiStepsSoft>("Soft");
    core->SetCurrentLevel(1);
    // The controller is injected while no container is bound. It looks for one when first asked,
    // so binding before the first question is early enough and no warning appears.
    auto& controller = Game();
    Bind(GameContainer(1, {soft.get()}), nullptr);
    EXPECT_EQ(Due<TutorialAbstract>(controller), "Soft");
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

// A view that closes itself hides with everything below it at each finish, and listens no
// more once destroyed.
TEST_F(TutorialControllersTest, AViewClosesItselfWhenTheTutorialFinishes) {
    auto soft = MakeTutorial<TutorialMultiStepsSoft>("Soft", &waiting);
    auto hard = MakeTutorial<TutorialMultiStepsHard>("Hard", &waiting);
    core->SetCurrentLevel(1);
    Bind(GameContainer(1, {soft.get(), hard.get()}), nullptr);
    auto& controller = Game();
    auto* view = engine::GameObject::Create("TutorialView");
    auto* child = engine::GameObject::Create("Hand", view->transform());
    // Kept inactive while the component is added and injected, so that it has its controller by
    // the time the view is activated.
    view->SetActive(false);
    auto* closer = view->AddComponent<OnTutorialFinishedCloseSelf>();
    container->Bind<TutorialControllerBase>().FromInstance(&controller);
    container->InjectObject(*closer);
    view->SetActive(true);

    ASSERT_TRUE(controller.TryShowCurrentLevelTutorial());
    EXPECT_TRUE(view->activeSelf());
    waiting.CloseTutorialStep();
    world.RunFrame();
    EXPECT_FALSE(view->activeSelf());
    // The child is never switched off itself; it is hidden because its parent is inactive.
    EXPECT_FALSE(child->activeInHierarchy());

    view->SetActive(true);
    engine::Object::Destroy(view);
    // Destroying takes effect at the end of a frame, so one has to pass before the next run can
    // meet a view that is gone.
    world.RunFrame();
    // Soft has been shown, so this runs Hard. A view still listening would be called on its finish
    // after being destroyed, which the exception count at the end would bring to light.
    ASSERT_TRUE(controller.TryShowCurrentLevelTutorial());
    waiting.CloseTutorialStep();
    world.RunFrame();
    EXPECT_TRUE(shown->HasShownGivenTutorial("Hard"));
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

}  // namespace
}  // namespace pev
