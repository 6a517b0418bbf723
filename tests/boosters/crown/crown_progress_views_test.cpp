// The crown's progress views: the level-play panel, the progress bar, the map and level
// crown object and the retry panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boosters/crown/crown_level_play_popup_object_ui.h"
#include "boosters/crown/crown_map_object_ui.h"
#include "boosters/crown/crown_retry_popup_object_ui.h"
#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/crown_data_model.h"
#include "gameplay/crown/crown_manager.h"
#include "gameplay/level/level_end_data_vared3a.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/game_object.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "ticks/start/level_end_carrier.h"

namespace pev {
namespace {

// Expected texts are looked up by key at run time, so no assertion depends on the wording of the
// loaded language.
std::string Localized(const char* key) {
    return GetTranslationFromLocalizedTexts::GetLocalizedText(key);
}

// Runs the real crown manager over models that the fixture keeps hold of, so a test can change the
// saved stage both before a view is injected and after it. Views are made through the container
// and driven by stepping the engine world.
class CrownProgressViewsTest : public ::testing::Test {
  protected:
    CrownProgressViewsTest() {
        di::SignalBusInstaller::Install(*container);
        di::DeclareSignal<SignalLevelQuit>(*container);
        di::DeclareSignal<SignalGameQuit>(*container);
        container->Bind<CoreDataModel>().FromInstance(core);
        container->Bind<CrownDataModel>().FromInstance(crown);
        container->Bind<LevelEndCarrier>().WithId("LevelEndData").FromInstance(levelEnd);
        // The manager is bound like the models, and every binding stands before Build, after which
        // the panels ask the container for what they need.
        container->BindInterfacesAndSelfTo<CrownManager>().AsSingle().WithArguments(
            std::vector<std::string>{});
        container->Build();
        // The carrier was bound as an instance, so filling its data after Build still reaches
        // whoever holds that same carrier.
        levelEnd->Data = std::make_shared<LevelEndDataVared3A>();
        // Four sprites for stages 0 to 3, so a stage is its own index. Naming them after the index
        // lets a test read the shown stage back: stage 2 must give "Crown2".
        for (int i = 0; i < 4; ++i) {
            sprites.push_back(std::make_unique<engine::Sprite>());
            sprites.back()->SetName("Crown" + std::to_string(i));
        }
        // Counts the changes the model reports, which lets a test prove how often a view wrote to
        // it.
        writes = crown->OnChanged([this](CrownDataModel&, const CrownDataModel&) { ++saved; });
    }
    // The changed flag is static and outlives the fixture, so it is cleared here; otherwise a test
    // that left it set would alter how the next crown object starts.
    ~CrownProgressViewsTest() override { CrownMapObjectUI::SetCrownChanged(false); }

    // New objects go to the active scene.
    void EnterScene(const char* name) {
        // The scene is registered with an empty builder, as just its name matters to the views.
        // The frame after the load lets the switch take effect before the name is checked.
        // ASSERT_EQ leaves this helper but not the calling test.
        world.Scenes().RegisterScene(name, [](engine::Scene) {});
        world.Scenes().LoadScene(name);
        world.RunFrame();
        ASSERT_EQ(world.Scenes().GetActiveScene().name(), name);
    }

    engine::Image* NewImage(engine::GameObject& parent, const std::string& name) {
        auto* object = engine::GameObject::Create(name);
        object->transform()->SetParent(parent.transform());
        return object->AddComponent<engine::Image>();
    }
    engine::GameObject* NewObject(engine::GameObject& parent, const std::string& name) {
        auto* object = engine::GameObject::Create(name);
        object->transform()->SetParent(parent.transform());
        return object;
    }

    // A panel with every editor part set, enabled after injection as a shown popup is.
    template <class T>
    T* NewPanel() {
        auto* root = engine::GameObject::Create("CrownPanel");
        // The root stays inactive while the component is created and its parts are assigned, so
        // the code that runs on enabling finds both the injected models and the complete set of
        // parts.
        root->SetActive(false);
        root->AddComponent<engine::CanvasGroup>();
        auto* panel = container->InstantiateComponent<T>(*root);
        panel->stageImage = NewImage(*root, "Stage");
        // The panel gets bare pointers; the fixture keeps ownership of the sprites for as long as
        // the test runs.
        for (auto& sprite : sprites) panel->crownStageSprites.emplace_back(sprite.get());
        for (int i = 0; i < 3; ++i) {
            auto* segment = NewImage(*root, "Segment" + std::to_string(i));
            // No test expects 0.7, so a panel that forgets to set its segments on enabling fails
            // at once instead of passing on a default value.
            segment->SetFillAmount(0.7f);
            panel->fillImages.emplace_back(segment);
        }
        panel->infoButton = NewObject(*root, "Info");
        panel->canvasGroup = root->GetComponent<engine::CanvasGroup>();
        panel->lockObject = NewObject(*root, "Lock");
        panel->descriptionText = NewObject(*root, "Description")->AddComponent<engine::Text>();
        panel->progressText = NewObject(*root, "Progress")->AddComponent<engine::Text>();
        // The slider and stage text belong to the bar alone. With if constexpr the branch is
        // dropped for the other panel types, which need not have these members to compile.
        if constexpr (std::is_same_v<T, CrownBarUI>) {
            panel->stageSlider = NewObject(*root, "Slider")->AddComponent<engine::Slider>();
            panel->stageText = NewObject(*root, "StageText")->AddComponent<engine::Text>();
        }
        // Activating comes last, because it starts the panel's display and its tweens from the
        // model values of this moment.
        root->SetActive(true);
        return panel;
    }

    // Gives the fills in segment order, so a whole panel compares with one list: stage 2 of 3
    // reads as 1, 1, 0.
    static std::vector<float> Fills(const CrownPanelBase& panel) {
        std::vector<float> fills;
        for (const auto& segment : panel.fillImages) fills.push_back(segment->fillAmount());
        return fills;
    }
    // An image without a sprite yields a name that no stage sprite has, so the comparison fails
    // cleanly rather than dereferencing null.
    static std::string SpriteName(const CrownPanelBase& panel) {
        return panel.stageImage->sprite() ? panel.stageImage->sprite()->name() : "";
    }

    // Members are built in this order and destroyed in reverse, so the engine world exists before
    // the container and models and goes after them.
    test::EngineWorld world;
    test::LogCapture log;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<CrownDataModel> crown = std::make_shared<CrownDataModel>();
    std::shared_ptr<LevelEndCarrier> levelEnd = std::make_shared<LevelEndCarrier>();
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
    Subscription writes;
    int saved = 0;
};

// Level 14 is one short of the opening level, 15. The saved stage of 2 must not show through the
// lock: the sprite, the segments and the counter all stand at stage 0.
TEST_F(CrownProgressViewsTest, TheLevelPlayPanelIsLockedBeforeTheOpeningLevelWhateverTheStage) {
    core->SetCurrentLevel(14);
    crown->UpdateModel(2, 0);
    auto* panel = NewPanel<CrownLevelPlayPopupObjectUI>();
    // The crown image starts at scale zero and grows to full size, which is why its scale is
    // checked both before and after time runs.
    EXPECT_FLOAT_EQ(panel->stageImage->transform()->localScale().x, 0.0f);
    world.RunSeconds(1.5);
    EXPECT_EQ(SpriteName(*panel), "Crown0");
    EXPECT_FLOAT_EQ(panel->stageImage->transform()->localScale().x, 1.0f);
    EXPECT_EQ(Fills(*panel), std::vector<float>({0, 0, 0}));
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha(), 0.5f);
    EXPECT_FALSE(panel->infoButton->activeSelf());
    EXPECT_TRUE(panel->lockObject->activeSelf());
    EXPECT_EQ(panel->descriptionText->text(), Localized("Description_Menuplay_Crown_Lock"));
    EXPECT_EQ(panel->progressText->text(), "0/3");
}

TEST_F(CrownProgressViewsTest, TheLevelPlayPanelOpensAtTheOpeningLevelAndFillsItsStageInTurn) {
    const struct {
        int stage;
        std::vector<float> fills;
    } cases[] = {{0, {0, 0, 0}}, {2, {1, 1, 0}}, {3, {1, 1, 1}}};
    // The cases share one world and one model but build a new panel each time, because a panel
    // keeps the stage it was injected with.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        core->SetCurrentLevel(15);
        crown->UpdateModel(c.stage, 0);
        auto* panel = NewPanel<CrownLevelPlayPopupObjectUI>();
        // The segments start empty, and a later segment waits for the one before it.
        EXPECT_EQ(Fills(*panel), std::vector<float>({0, 0, 0}));
        // At 0.45 seconds the second segment must still be empty, which shows that the fills run
        // one after another. By 1.65 seconds the last of them has ended, even at stage 3.
        world.RunSeconds(0.45);
        if (c.stage >= 2) {
            EXPECT_FLOAT_EQ(panel->fillImages[1]->fillAmount(), 0.0f);
        }
        world.RunSeconds(1.2);
        EXPECT_EQ(Fills(*panel), c.fills);
        EXPECT_EQ(SpriteName(*panel), "Crown" + std::to_string(c.stage));
        EXPECT_FLOAT_EQ(panel->canvasGroup->alpha(), 1.0f);
        EXPECT_TRUE(panel->infoButton->activeSelf());
        EXPECT_FALSE(panel->lockObject->activeSelf());
        EXPECT_EQ(panel->descriptionText->text(), Localized("Squirrel's Gift"));
        EXPECT_EQ(panel->progressText->text(), std::to_string(c.stage) + "/3");
    }
}

// The model moves from stage 1 to stage 3 after injection, and SetAllUI redraws the panel. The
// result is still "1/3" with one full segment, so a redraw does not read the model afresh.
TEST_F(CrownProgressViewsTest, ThePanelKeepsTheValuesOfItsInjection) {
    core->SetCurrentLevel(20);
    crown->UpdateModel(1, 0);
    auto* panel = NewPanel<CrownLevelPlayPopupObjectUI>();
    crown->UpdateModel(3, 2);
    panel->SetAllUI();
    world.RunSeconds(2);
    EXPECT_EQ(panel->progressText->text(), "1/3");
    EXPECT_EQ(Fills(*panel), std::vector<float>({1, 0, 0}));
}

// The starting point is the stage minus the change. Stage 2 with change 1 slides from 1/3 up to
// 2/3; stage 0 with change -3 starts full and slides down to empty.
TEST_F(CrownProgressViewsTest, TheBarSlidesFromTheStageBeforeTheChangeAndAcknowledgesItOnce) {
    const struct { int stage, change; } cases[] = {{2, 1}, {0, -3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        core->SetCurrentLevel(20);
        crown->UpdateModel(c.stage, c.change);
        // The counter is reset after the test's own update, so that it measures just what the bar
        // writes.
        saved = 0;
        auto* bar = NewPanel<CrownBarUI>();
        const int previous = c.stage - c.change;
        EXPECT_FLOAT_EQ(bar->stageSlider->value(), previous / 3.0f);
        EXPECT_EQ(bar->stageText->text(), std::to_string(previous) + " / 3");
        EXPECT_EQ(SpriteName(*bar), "Crown" + std::to_string(previous));
        // The change is still pending at 0.25 seconds, while the bar is sliding. It is cleared
        // once the slide has ended, within 0.6 seconds, and in a single write that leaves the
        // stage alone.
        world.RunSeconds(0.25);
        EXPECT_EQ(crown->GetChange(), c.change);
        world.RunSeconds(0.35);
        EXPECT_FLOAT_EQ(bar->stageSlider->value(), c.stage / 3.0f);
        EXPECT_EQ(crown->GetChange(), 0);
        EXPECT_EQ(crown->GetStage(), c.stage);
        EXPECT_EQ(saved, 1);
        EXPECT_EQ(bar->stageText->text(), std::to_string(c.stage) + " / 3");
        EXPECT_EQ(SpriteName(*bar), "Crown" + std::to_string(c.stage));

        // Enabled again: the stage at once, nothing more written.
        bar->gameObject()->SetActive(false);
        // With the change now zero, the previous stage and the current one are equal, so there is
        // nothing to slide and nothing left to acknowledge.
        bar->gameObject()->SetActive(true);
        EXPECT_FLOAT_EQ(bar->stageSlider->value(), c.stage / 3.0f);
        world.RunSeconds(1);
        EXPECT_EQ(saved, 1);
    }
}

// The text is removed after the first enabling, and the bar is enabled again before any time has
// passed. The change of 1 is therefore still pending, and the second slide has to finish and clear
// it without a stage text to write to.
TEST_F(CrownProgressViewsTest, TheBarWithoutItsStageTextStillSlides) {
    crown->UpdateModel(1, 1);
    auto* bar = NewPanel<CrownBarUI>();
    bar->stageText = nullptr;
    bar->gameObject()->SetActive(false);
    bar->gameObject()->SetActive(true);
    world.RunSeconds(1);
    EXPECT_FLOAT_EQ(bar->stageSlider->value(), 1 / 3.0f);
    EXPECT_EQ(crown->GetChange(), 0);
}

// Adds a real animator to the fixture, so a test can see which stage trigger the crown object has
// set.
class CrownMapObjectTest : public CrownProgressViewsTest {
  protected:
    CrownMapObjectTest() {
        controller = std::make_unique<engine::AnimatorController>();
        for (const char* trigger : {"Stage1", "Stage2", "Stage3"})
            controller->parameters().push_back(
                {trigger, engine::AnimatorControllerParameterType::Trigger});
        // The single Idle state is given no transition, so nothing consumes a trigger and it can
        // still be read after further frames.
        engine::AnimatorControllerLayer layer;
        layer.states.emplace_back();
        layer.states.back().name = "Idle";
        controller->layers().push_back(layer);
        controller->Validate();
    }

    // Builds the object inactive, as NewPanel does, and remembers it in crownObject, so Triggered
    // refers to the newest crown even when a test makes several.
    CrownMapObjectUI* NewCrown() {
        auto* root = engine::GameObject::Create("Crown");
        root->SetActive(false);
        root->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller.get());
        crownObject = container->InstantiateComponent<CrownMapObjectUI>(*root);
        // The base objects have no entry for stage 0, so stage 2 is found at index 1. The sprites
        // added below do have one, so there stage 2 is at index 2.
        for (int stage = 1; stage <= 3; ++stage) {
            crownObject->_crownAnimationDatas.push_back({stage, "Stage" + std::to_string(stage)});
            crownObject->crownBaseObjects.emplace_back(
                NewObject(*root, "Base" + std::to_string(stage)));
        }
        for (auto& sprite : sprites) crownObject->crownStageSprites.emplace_back(sprite.get());
        crownObject->crownStageImg = NewImage(*root, "StageImg");
        crownObject->_fillBar = NewImage(*root, "Fill");
        crownObject->crownStageText = NewObject(*root, "StageText")->AddComponent<engine::Text>();
        crownObject->infoButton = NewObject(*root, "Info");
        root->SetActive(true);
        return crownObject;
    }
    bool Triggered(const char* name) const {
        return crownObject->GetComponent<engine::Animator>()->GetTrigger(name);
    }

    std::unique_ptr<engine::AnimatorController> controller;
    CrownMapObjectUI* crownObject = nullptr;
};

// In the level scenes the crown appears from level 16, one after the opening level; on the map it
// appears from level 15 itself. "Game" and "LevelCommon" must behave alike.
TEST_F(CrownMapObjectTest, TheLevelSceneHidesItBeforeTheLevelAfterTheOpeningOneUnderBothNames) {
    const struct {
        const char* scene;
        int level;
        bool shown;
    } cases[] = {{"Game", 15, false},       {"Game", 16, true}, {"LevelCommon", 15, false},
                 {"LevelCommon", 16, true}, {"Map", 14, false}, {"Map", 15, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.level));
        EnterScene(c.scene);
        core->SetCurrentLevel(c.level);
        auto* object = NewCrown();
        EXPECT_EQ(object->gameObject()->activeSelf(), c.shown);
        // The level scene's crown has no info button.
        EXPECT_EQ(object->infoButton->activeSelf(), std::string(c.scene) == "Map");
    }
}

// Stage 2 reached by a change of 1 starts from the look of stage 1. Text, fill and trigger move to
// stage 2 together, after the half-second check and before 1.1 seconds.
TEST_F(CrownMapObjectTest, InTheLevelAfterAChangeItRisesFromTheStageBeforeOnce) {
    for (const char* scene : {"Game", "LevelCommon"}) {
        SCOPED_TRACE(scene);
        EnterScene(scene);
        core->SetCurrentLevel(16);
        crown->UpdateModel(2, 1);
        CrownMapObjectUI::SetCrownChanged(true);
        auto* object = NewCrown();
        EXPECT_EQ(object->crownStageText->text(), "1/3");
        // The rise starts from the level table, 0.3 for stage 1, but ends on the exact fraction
        // 2/3. An object shown without a rise takes 0.66 from the table instead, and the float
        // comparison does tell the two apart.
        EXPECT_FLOAT_EQ(object->_fillBar->fillAmount(), 0.3f);
        EXPECT_TRUE(object->crownBaseObjects[1]->activeSelf());
        // While the rise is pending, the base object of the new stage is shown in place of the
        // stage image.
        EXPECT_FALSE(object->crownStageImg->gameObject()->activeSelf());
        world.RunSeconds(0.5);
        EXPECT_EQ(object->crownStageText->text(), "1/3");
        EXPECT_FALSE(Triggered("Stage2"));
        world.RunSeconds(0.6);
        EXPECT_FLOAT_EQ(object->_fillBar->fillAmount(), 2 / 3.0f);
        EXPECT_EQ(object->crownStageText->text(), "2/3");
        EXPECT_TRUE(Triggered("Stage2"));
        EXPECT_FALSE(CrownMapObjectUI::CrownChanged());

        // The next crown object shows the stage as it is.
        auto* next = NewCrown();
        EXPECT_EQ(next->crownStageText->text(), "2/3");
        EXPECT_FLOAT_EQ(next->_fillBar->fillAmount(), 0.66f);
        EXPECT_EQ(next->crownStageImg->sprite()->name(), "Crown2");
        // Triggered now reads the second object's animator, because NewCrown replaced crownObject;
        // the trigger set on the first one does not count here.
        EXPECT_FALSE(Triggered("Stage2"));
    }
}

// With no pending change the map crown still animates its fill to 1/3 in about a second and then
// sets the trigger of the stage reached.
TEST_F(CrownMapObjectTest, OnTheMapItFillsToTheStageThenPlaysItsTrigger) {
    EnterScene("Map");
    core->SetCurrentLevel(30);
    crown->UpdateModel(1, 0);
    auto* object = NewCrown();
    EXPECT_TRUE(object->crownBaseObjects[0]->activeSelf());
    world.RunSeconds(1.1);
    EXPECT_FLOAT_EQ(object->_fillBar->fillAmount(), 1 / 3.0f);
    EXPECT_EQ(object->crownStageText->text(), "1/3");
    EXPECT_TRUE(Triggered("Stage1"));
}

TEST_F(CrownMapObjectTest, TheFirstModelChangeSetsTheSharedFlagUnlessTheCrownWasFull) {
    EnterScene("Map");
    core->SetCurrentLevel(30);
    const struct {
        int from, to;
        bool changed;
    } cases[] = {{1, 2, true}, {0, 1, true}, {3, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        crown->UpdateModel(c.from, 0);
        // The flag is preset to the opposite of the expected result, so the check passes only if
        // the model change really writes it. For 3 to 0 it starts true and must become false.
        CrownMapObjectUI::SetCrownChanged(!c.changed);
        NewCrown();
        crown->UpdateModel(c.to, c.to - c.from);
        EXPECT_EQ(CrownMapObjectUI::CrownChanged(), c.changed);
        // Only the first change after enabling is seen.
        CrownMapObjectUI::SetCrownChanged(!c.changed);
        // The preset is repeated and has to survive this second update, which shows that the crown
        // has stopped listening.
        crown->UpdateModel(c.to, 0);
        EXPECT_EQ(CrownMapObjectUI::CrownChanged(), !c.changed);
        // The old crown is disabled so that the next pass works with its own crown alone.
        crownObject->gameObject()->SetActive(false);
    }
}

TEST(CrownMapObjectFill, TheTwoFillTables) {
    const struct {
        int stage;
        float level, map;
    } cases[] = {{0, 0, 0}, {1, 0.3f, 1 / 3.0f}, {2, 0.66f, 2 / 3.0f}, {3, 1, 1}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(CrownMapObjectUI::CalculateCurrentFillBar(c.stage), c.level) << c.stage;
        EXPECT_FLOAT_EQ(CrownMapObjectUI::MapFill(c.stage), c.map) << c.stage;
    }
}

TEST_F(CrownProgressViewsTest, TheRetryPanelEmptiesThePreviousStageOneSegmentAfterAnother) {
    core->SetCurrentLevel(20);
    // The retry panel takes its starting stage from the level-end data and not from the crown
    // model, which this test leaves untouched. It must be set before the panel is created.
    levelEnd->Data->previousCrownStage = 2;
    auto* panel = NewPanel<CrownRetryPopupObjectUI>();
    EXPECT_EQ(Fills(*panel), std::vector<float>({1, 1, 0}));
    EXPECT_EQ(SpriteName(*panel), "Crown2");
    // The counter already shows the lost progress, while the segments still start from the
    // previous stage and drain.
    EXPECT_EQ(panel->progressText->text(), "0/3");
    EXPECT_EQ(panel->descriptionText->text(), Localized("Squirrel's Gift"));
    EXPECT_TRUE(panel->infoButton->activeSelf());
    EXPECT_FALSE(panel->lockObject->activeSelf());
    // Emptying runs from the highest filled segment downwards, the reverse of the play panel.
    // After 0.45 seconds segment 1 is nearly drained and segment 0 has not begun; both are empty
    // by 1.05 seconds.
    world.RunSeconds(0.45);
    // Segment 1 empties first; segment 0 waits.
    EXPECT_LT(panel->fillImages[1]->fillAmount(), 0.2f);
    EXPECT_FLOAT_EQ(panel->fillImages[0]->fillAmount(), 1.0f);
    world.RunSeconds(0.6);
    EXPECT_EQ(Fills(*panel), std::vector<float>({0, 0, 0}));
    // The crown shrinks away over a second, then the empty one pops back.
    EXPECT_EQ(SpriteName(*panel), "Crown0");
    world.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(panel->stageImage->transform()->localScale().x, 1.0f);
}

// Level 10 lies below the opening level, so the previous stage of 2 is ignored and nothing drains.
// The dimming and the lock match the play panel, but the description stays the one of the open
// crown.
TEST_F(CrownProgressViewsTest, TheRetryPanelBeforeTheOpeningLevelIsLockedWithTheOpenText) {
    core->SetCurrentLevel(10);
    levelEnd->Data->previousCrownStage = 2;
    auto* panel = NewPanel<CrownRetryPopupObjectUI>();
    world.RunSeconds(1);
    EXPECT_EQ(Fills(*panel), std::vector<float>({0, 0, 0}));
    EXPECT_EQ(SpriteName(*panel), "Crown0");
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha(), 0.5f);
    EXPECT_TRUE(panel->lockObject->activeSelf());
    EXPECT_EQ(panel->descriptionText->text(), Localized("Squirrel's Gift"));
}

}  // namespace
}  // namespace pev
