// The tutorial controllers of the level and the map scene, in the composed game: the project
// context, the scenes through their builders, test tutorials in the two containers and a
// schedule in the data folder's cache.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/installers/installer_fixture.h"
#include "app/scene_builders/level_common_scene_builder.h"
#include "app/scene_builders/map_scene_builder.h"
#include "app/scene_builders/project_context_builder.h"
#include "foundation/data_carrier/data_carrier.h"
#include "foundation/data_carrier/data_carrier_ids.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/models/tutorial_data_provider.h"
#include "gameplay/level/scriptable_level_vared3a.h"
#include "gameplay/loop/game_state_manager.h"
#include "platform/base/file_system.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/sdk/audio_middleware_recording.h"
#include "startup/content_address/custom_url_evaluator.h"
#include "startup/contexts/pev_project_context.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/scenes/scene_names.h"
#include "startup/signals/gameplay_signals.h"
#include "tutorial/containers/game_tutorials_container.h"
#include "tutorial/containers/meta_tutorials_container.h"
#include "tutorial/containers/tutorials_container_remote.h"
#include "tutorial/controllers/game_tutorial_controller.h"
#include "tutorial/controllers/meta_tutorial_controller.h"
#include "tutorial/definitions/tutorial_multi_steps.h"
#include "tutorial/references/vared3a_tutorial_references.h"
#include "tutorial/steps/map/tutorial_step_map_ui.h"
#include "tutorial/views/tutorial_sound_middle_man.h"

namespace pev {
namespace {

using Level = ScriptableLevelVared3A;
using LevelCarrier = DataCarrier<std::shared_ptr<Level>>;

// One step that waits until it is closed.
class WaitingStep : public TutorialStepAbstract {
  public:
    // The coroutine suspends on its only yield and stays there until isTutorialStepFinished is
    // set, so a test decides how long the tutorial lasts. The references argument is ignored, so
    // the step runs the same in the level and on the map.
    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences>) override {
        BeginWaiting();
        co_yield UntilStepFinished();
    }
    // Only sets the flag. The waiting coroutine notices it when the world next runs, so callers
    // must run frames before they look at the result.
    void CloseTutorialStep() override { isTutorialStepFinished = true; }
};

// Builds the project context once per test, then lets each test load the level or the map scene on
// top of it. The two tutorials and their steps are members of the fixture, so a test can close a
// step directly while a controller is running it.
class TutorialScenesComposedTest : public test::InstallerFixture {
  protected:
    // Each name serves as the tutorial's own name and as its entry in the shown list. The map's
    // name is also its key in the "Meta" container and in the schedule, so the spellings must
    // agree.
    static constexpr const char* kLevelTutorial = "FirstLevelTutorial";
    static constexpr const char* kMapTutorial = "FirstMapTutorial";

    void SetUp() override {
        // Installed before the project and the scenes are built, so that they find the recorder
        // and not another instance. The fixture keeps its own pointer to read the recorded sounds.
        audio = std::make_shared<sdk::RecordingAudioMiddleware>(sdk::AudioBank::LoadFromAssets());
        sdk::IAudioMiddleware::SetInstance(audio);
        world->Scenes().RegisterScene(SceneNames::LevelCommon, &LevelCommonSceneBuilder::Build);
        world->Scenes().RegisterScene(SceneNames::Map, &MapSceneBuilder::Build);
        levelTutorial.tutorialName = kLevelTutorial;
        levelTutorial.tutorialSteps.emplace_back(&levelStep);
        mapTutorial.tutorialName = kMapTutorial;
        mapTutorial.tutorialSteps.emplace_back(&mapStep);
        // The schedule must be on disk before BuildProject runs. The joined pieces give one entry,
        // level 1 with the list ["FirstMapTutorial"]. The level's tutorial isn't in it, because
        // that one is found through its container's level key.
        ASSERT_TRUE(File::WriteAllText(
            data.File(TutorialsContainerRemoteInitializer::kPersistentFileName),
            R"({"version": 2, "tutorialsRemoteData": [{"level": 1, "tutorials": [")" +
                std::string(kMapTutorial) + R"("]}]})"));
        BuildProject();
    }
    // The middleware instance is static and outlives the fixture, so without this reset the next
    // test in the process would start with this test's recorder.
    void TearDown() override { sdk::IAudioMiddleware::SetInstance(nullptr); }

    // The content address is known from the start, so the shipped containers are bound at
    // once; the test's tutorials go into them.
    void BuildProject() {
        // Whether the remote path is available is static state, so an earlier test in the same
        // process may have settled it already. An evaluator is created only when that hasn't
        // happened.
        if (!CustomUrlEvaluator::IsRemotePathAvailable()) {
            evaluator = std::make_unique<CustomUrlEvaluator>(std::make_shared<CoreDataModel>());
        }
        // A failed ASSERT leaves only this helper, but it counts as a fatal failure during SetUp,
        // so gtest skips the test body.
        ASSERT_TRUE(CustomUrlEvaluator::IsRemotePathAvailable());
        project = BuildProjectContext(world->App().Loop(), world->Runtime());
        // Starts from an empty shown list. A name left in it would make the controllers treat that
        // tutorial as already shown.
        Project().Resolve<TutorialDataModel>()->ShownTutorialsClear();
        // Both containers are bound under the same base type and told apart by id. The cast to the
        // concrete type is needed to reach its tutorials map, and gives null if something else is
        // bound there.
        auto game = std::dynamic_pointer_cast<GameTutorialsContainer>(
            Project().ResolveId<TutorialsContainerBase>("Game"));
        auto meta = std::dynamic_pointer_cast<MetaTutorialsContainer>(
            Project().ResolveId<TutorialsContainerBase>("Meta"));
        ASSERT_TRUE(game && meta);
        TutorialList list;
        list.Tutorials.emplace_back(&levelTutorial);
        // The level's container is keyed by level number and holds a list for each level, while
        // the map's container on the next line is keyed by tutorial name and holds a single
        // tutorial.
        game->tutorials.Set(1, list);
        meta->tutorials.Set(kMapTutorial, engine::Ref<TutorialAbstract>(&mapTutorial));
    }
    // The level has to be in the carrier before the scene loads, because the scene takes its level
    // from there and not from a parameter.
    void LoadLevel() {
        auto text = engine::Resources::LoadText("Level_1.json");
        ASSERT_TRUE(text.has_value());
        Project()
            .ResolveId<LevelCarrier>(DataCarrierIds::ScriptableLevelId)
            ->SetData(Level::FromDocument("Level_1", *text));
        world->Scenes().LoadScene(SceneNames::LevelCommon);
        world->RunFrame();
    }
    void LoadMap() {
        world->Scenes().LoadScene(SceneNames::Map);
        world->RunFrames(2);
    }

    di::Container& Project() { return *project->GetContainer(); }
    // Looks the context up on each call, since loading another scene replaces it. A scene must be
    // loaded already, as the result is dereferenced unchecked.
    di::Container& Scene() {
        return *world->Runtime().FindFirstObjectOfType<PevSceneContext>()->GetContainer();
    }
    std::shared_ptr<TutorialControllerBase> Controller() {
        return Scene().Resolve<TutorialControllerBase>();
    }
    // An empty string means that no tutorial is running, which lets tests compare names without
    // handling null.
    std::string Current() {
        TutorialAbstract* current = Controller()->GetCurrentTutorial();
        return current ? current->tutorialName : "";
    }
    // Falls back to Blank when the scene has no manager, so a RunUntil that waits for Play simply
    // keeps waiting.
    GameState State() {
        auto* manager = world->Runtime().FindFirstObjectOfType<GameStateManager>();
        return manager ? manager->GetGameState() : GameState::Blank;
    }
    // Counts over the whole test. Nothing resets the recorder when the scene changes, so a second
    // check must allow for sounds played earlier.
    int TutorialSounds() const {
        const auto& shots = audio->OneShots();
        return static_cast<int>(std::count_if(shots.begin(), shots.end(), [&](const auto& id) {
            return audio->NameOf(id) == "UISounds/NewItemInfoPopup";
        }));
    }
    // Fires on the project's bus, which both scenes share. Whether a sound follows depends on what
    // the loaded scene has listening.
    void ShowTutorialPopup() { Project().Resolve<di::SignalBus>()->Fire(SignalOnTutorialShow{}); }
    // Gives null when the scene binds another type of references, so callers assert on it first.
    std::shared_ptr<Vared3ATutorialReferences> References() {
        return std::dynamic_pointer_cast<Vared3ATutorialReferences>(
            Scene().Resolve<TutorialReferences>());
    }

    std::shared_ptr<sdk::RecordingAudioMiddleware> audio;
    std::unique_ptr<CustomUrlEvaluator> evaluator;
    PevProjectContext* project = nullptr;
    WaitingStep levelStep;
    WaitingStep mapStep;
    TutorialMultiStepsSoft levelTutorial;
    TutorialMultiSteps mapTutorial;
};

// Level 1's tutorial holds the level start until it is closed, the map's runs when asked, each
// once; the shown list on disk then holds both, so a new run of the app offers neither.
TEST_F(TutorialScenesComposedTest, EachScenesTutorialRunsOnceAndIsRemembered) {
    // Runs the level half first. The saved list is checked in order further down, with the level's
    // name before the map's.
    LoadLevel();
    ASSERT_NE(dynamic_cast<GameTutorialController*>(Controller().get()), nullptr);
    ASSERT_TRUE(world->RunUntil([&] { return Current() == kLevelTutorial; }, 300));
    // The extra frames show that the level really is held: without the wait, the state could have
    // moved on to Play by now.
    world->RunFrames(5);
    EXPECT_NE(State(), GameState::Play);
    EXPECT_FALSE(Controller()->TryShowCurrentLevelTutorial());  // refused: it runs
    levelStep.CloseTutorialStep();
    ASSERT_TRUE(world->RunUntil([&] { return State() == GameState::Play; }, 3000));
    EXPECT_EQ(Current(), "");
    EXPECT_FALSE(Controller()->TryShowCurrentLevelTutorial());
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0);

    LoadMap();
    auto map = Controller();
    ASSERT_NE(dynamic_cast<MetaTutorialController*>(map.get()), nullptr);
    TutorialAbstract* due = nullptr;
    EXPECT_TRUE(map->WillShowTutorial<TutorialAbstract>(due));
    int finished = 0;
    // Subscribed before the tutorial starts, so its finish can't be missed. The count also shows
    // that the event fires just once.
    auto sub = map->OnTutorialFinished().Subscribe([&] { ++finished; });
    ASSERT_TRUE(map->TryShowCurrentLevelTutorial());
    EXPECT_EQ(Current(), kMapTutorial);
    mapStep.CloseTutorialStep();
    world->RunFrames(2);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(map->TryShowCurrentLevelTutorial());

    // A freshly built provider loads the list from disk, so this checks what was saved and not the
    // model the project still holds in memory.
    TutorialDataProvider saved;
    EXPECT_EQ(saved.Model->ShownTutorials(),
              (std::vector<std::string>{kLevelTutorial, kMapTutorial}));

    // A new run of the app reads the list from disk: neither tutorial is due in either scene.
    auto again = std::make_shared<di::Container>(project->GetContainer());
    // Rebinds only the shown list in a container built on the project's. The tutorials and the
    // schedule still come from the project, so the list is the one thing that differs.
    again->Bind<TutorialDataModel>().FromInstance(saved.Model);
    // The casts give both elements one type, which the braced list needs. The components are
    // created outside their scenes and so have to be injected by hand below.
    for (auto* controller :
         {static_cast<TutorialControllerBase*>(
              engine::GameObject::Create("Game")->AddComponent<GameTutorialController>()),
          static_cast<TutorialControllerBase*>(
              engine::GameObject::Create("Meta")->AddComponent<MetaTutorialController>())}) {
        again->InjectObject(*controller);
        EXPECT_FALSE(controller->WillShowTutorial<TutorialAbstract>(due));
        // With the list cleared the same tutorial becomes due, which proves that the refusal above
        // came from the list and not from a missing tutorial. Both names are then put back, so the
        // second controller starts from the same full list.
        saved.Model->ShownTutorialsClear();
        EXPECT_TRUE(controller->WillShowTutorial<TutorialAbstract>(due));  // the same lists
        saved.Model->ShownTutorialsAdd(kLevelTutorial);
        saved.Model->ShownTutorialsAdd(kMapTutorial);
    }
}

// The bundle hands the steps the board in the level and the room and pager on the map; the
// display copy of the consumables and the item colours in both. The tutorial sound is the
// level's only.
TEST_F(TutorialScenesComposedTest, EachSceneHandsItsOwnServicesAndOnlyTheLevelPlaysTheSound) {
    LoadLevel();
    // Kept past the change of scene, because the map's references are compared with it at the end.
    auto level = References();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->InputManager);
    EXPECT_TRUE(level->GameTopBar);
    EXPECT_TRUE(level->GoalManager);
    EXPECT_TRUE(level->PlatformController);
    EXPECT_TRUE(level->ItemHolder);
    EXPECT_TRUE(level->GameTopBarUI);
    EXPECT_TRUE(level->GameBottomBarUI);
    EXPECT_FALSE(level->conceptLoader);
    EXPECT_FALSE(level->SliderMenuController);
    EXPECT_FALSE(level->ConceptSlideListedItems);
    // The bank lives for the whole run: the level's win list fills it.
    EXPECT_TRUE(level->PiggyBankController);
    EXPECT_TRUE(level->UIPlayerData);
    // The display copy is the project's single "UIPlayerData" object, and a different object from
    // the real player data. Steps can tell shown amounts from owned ones only while the two stay
    // separate.
    EXPECT_EQ(level->UIPlayerData, Project().ResolveId<PlayerData>("UIPlayerData"));
    EXPECT_NE(level->UIPlayerData, level->playerData);
    EXPECT_TRUE(level->ItemDefaultColorsCarrier);
    EXPECT_TRUE(level->popupManager);
    EXPECT_TRUE(level->TutorialDataModel);
    EXPECT_TRUE(Scene().TryResolve<TutorialSoundMiddleMan>());
    // The signal alone is enough for the sound. It is fired before the test waits for the level's
    // tutorial to start.
    ShowTutorialPopup();
    EXPECT_EQ(TutorialSounds(), 1);
    // Takes the level through its tutorial to Play, so no level tutorial is still waiting when the
    // map replaces the scene.
    ASSERT_TRUE(world->RunUntil([&] { return Current() == kLevelTutorial; }, 300));
    levelStep.CloseTutorialStep();
    ASSERT_TRUE(world->RunUntil([&] { return State() == GameState::Play; }, 3000));

    LoadMap();
    auto map = References();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->InputManager);
    EXPECT_FALSE(map->GameTopBar);
    EXPECT_FALSE(map->GoalManager);
    EXPECT_FALSE(map->PlatformController);
    EXPECT_FALSE(map->ItemHolder);
    EXPECT_FALSE(map->GameTopBarUI);
    EXPECT_FALSE(map->GameBottomBarUI);
    EXPECT_TRUE(map->conceptLoader);
    EXPECT_TRUE(map->SliderMenuController);
    EXPECT_TRUE(map->battlePassController);
    EXPECT_EQ(map->UIPlayerData, Project().ResolveId<PlayerData>("UIPlayerData"));
    EXPECT_EQ(map->ItemDefaultColorsCarrier, level->ItemDefaultColorsCarrier);
    EXPECT_FALSE(Scene().TryResolve<TutorialSoundMiddleMan>());
    ShowTutorialPopup();
    // Still 1, not 2: the recorder kept the level's sound, and the signal just fired on the map
    // added none.
    EXPECT_EQ(TutorialSounds(), 1);
}

// The decoration tutorial's two slide steps move the map's meta buttons: out past the screen's
// edge and back, with no warning about a missing view.
class MetaSlideStepRunner : public engine::Behaviour {};

TEST_F(TutorialScenesComposedTest, TheSlideStepsMoveTheMapsMetaButtonsOutAndBack) {
    LoadMap();
    // Lets the map settle before the resting positions are read, as both later comparisons are
    // made against them.
    world->RunSeconds(0.5);
    auto refs = References();
    ASSERT_NE(refs, nullptr);
    ASSERT_TRUE(refs->SlideOutMetaButtons);
    ASSERT_TRUE(refs->SlideInMetaButtons);
    const auto& slides = refs->SlideOutMetaButtons->_changePoisitionsList;
    ASSERT_FALSE(slides.empty());
    std::vector<engine::Vector3> before;
    // Copies the positions in list order, so before[i] belongs to slides[i] in both loops below.
    for (const auto& s : slides) before.push_back(s->transform()->localPosition());
    auto* runner =
        engine::GameObject::Create("MetaSlideStepRunner")->AddComponent<MetaSlideStepRunner>();
    // Drops whatever loading the map logged, so the warning count at the end covers the two slides
    // alone.
    log.Clear();
    // The step is a local that its coroutine uses while it runs, so it must stay in scope for as
    // long as the world is run.
    TutorialStepSlideOutMetaButtons out;
    runner->StartCoroutine(out.ShowTutorialStep(refs));
    world->RunSeconds(1.0);
    // The distance is absolute because buttons may leave on either side. One that rests at x = 400
    // passes at 1400 or beyond, or at -600 or below.
    for (std::size_t i = 0; i < slides.size(); ++i)
        EXPECT_GE(std::abs(slides[i]->transform()->localPosition().x - before[i].x), 1000.0f)
            << slides[i]->gameObject()->name();
    TutorialStepSlideInMetaButtons in;
    runner->StartCoroutine(in.ShowTutorialStep(refs));
    world->RunSeconds(1.0);
    for (std::size_t i = 0; i < slides.size(); ++i)
        EXPECT_NEAR(slides[i]->transform()->localPosition().x, before[i].x, 0.5f)
            << slides[i]->gameObject()->name();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << ::testing::PrintToString(log.Messages());
}

}  // namespace
}  // namespace pev
