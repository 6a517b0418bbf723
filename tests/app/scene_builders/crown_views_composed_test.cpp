// The crown views where the game puts them: the panels of the level-play and retry popups,
// the crown object of the map and of the level scene.
#include <gtest/gtest.h>

#include <string>

#include "app/scene_builders/crown_objects_builder.h"
#include "app/scene_builders/level_scene_fixture.h"
#include "app/scene_builders/map_scene_builder.h"
#include "boosters/crown/crown_level_play_popup_object_ui.h"
#include "boosters/crown/crown_map_object_ui.h"
#include "boosters/crown/crown_retry_popup_object_ui.h"
#include "foundation/models/core_data_model.h"
#include "gameplay/topbar/game_top_bar_ui.h"
#include "levelend/level_exit/level_exit_buttons.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/transform.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

// Relative to the popup's own root object. The level-play and the retry popups must both keep the
// panel at this path.
constexpr const char* kPanelPath = "Popup_Container/Panel/CrownPanel";

class CrownViewsComposedTest : public test::LevelSceneFixture {
  protected:
    CrownViewsComposedTest() {
        world->Scenes().RegisterScene(SceneNames::Map, &MapSceneBuilder::Build);
        UseShippedLevel(1);
    }
    // The flag is set through the class and not an object, so it outlives the scene. Resetting it
    // here keeps one test's crown change from reaching the next test in the same process.
    ~CrownViewsComposedTest() override { CrownMapObjectUI::SetCrownChanged(false); }

    void SetLevel(int level) { Project().Resolve<CoreDataModel>()->SetCurrentLevel(level); }
    // The panel of a popup opened over the scene, once its pop-in is over.
    template <class T>
    T* OpenPanel(const std::string& popup) {
        // There are three ways to get null: the window did not open, the panel is not at its path,
        // or it lacks the component. Only the missing path records a failure here, so callers must
        // assert the result before using it.
        engine::GameObject* window = OpenWindow(popup);
        if (!window) return nullptr;
        auto* found = window->transform()->Find(kPanelPath);
        EXPECT_NE(found, nullptr) << popup;
        return found ? found->gameObject()->GetComponent<T>() : nullptr;
    }
    // The checks are not fatal, so one call reports several missing links at once. The three fill
    // segments match the progress texts, which count out of three.
    static void ExpectWired(const CrownPanelBase& panel) {
        EXPECT_TRUE(panel.stageImage && panel.infoButton && panel.canvasGroup && panel.lockObject &&
                    panel.descriptionText && panel.progressText);
        EXPECT_EQ(panel.fillImages.size(), 3u);
        for (const auto& segment : panel.fillImages) EXPECT_TRUE(segment);
    }
    // Null means either that there is no top bar or that it has no crown child; an inactive crown
    // is still returned.
    engine::Transform* LevelCrown() {
        auto* topBar = Find<GameTopBarUI>();
        return topBar ? topBar->transform()->Find(CrownObjectsBuilder::kCrownName) : nullptr;
    }
};

TEST_F(CrownViewsComposedTest, EveryLevelPlayPopupHasTheCrownPanelLockedAt14AndOpenAt15) {
    world->Scenes().LoadScene(SceneNames::Map);
    world->RunFrames(3);
    for (const char* popup :
         {"Popup_LevelPlay", "Popup_LevelPlay_Hard", "Popup_LevelPlay_SuperHard",
          "Popup_CrownTutorialLevelPlay", "Popup_CrownHardTutorialLevelPlay",
          "Popup_CrownSuperHardTutorialLevelPlay"}) {
        // The two levels lie on either side of the opening: at 14 the lock is on and the info
        // button off, at 15 it is the other way round. The progress reads 0/3 in both cases.
        for (int level : {14, 15}) {
            SCOPED_TRACE(std::string(popup) + " " + std::to_string(level));
            // The level changes while no popup is open, so each panel is opened with the level
            // under test already set.
            SetLevel(level);
            auto* panel = OpenPanel<CrownLevelPlayPopupObjectUI>(popup);
            ASSERT_NE(panel, nullptr);
            ExpectWired(*panel);
            EXPECT_EQ(panel->lockObject->activeSelf(), level == 14);
            EXPECT_EQ(panel->infoButton->activeSelf(), level == 15);
            EXPECT_EQ(panel->progressText->text(), "0/3");
            // The popup is closed and given a second to go away, so the next one does not open
            // over it.
            Popups()->CloseAllPopups();
            world->RunSeconds(1.0);
        }
    }
}

TEST_F(CrownViewsComposedTest, TheRetryPopupsShowTheCrownOfTheStageBeforeTheLoss) {
    SetLevel(20);
    LoadUntilPlay();
    for (const char* popup :
         {"Popup_RetryLevel", "Popup_RetryLevel_Hard", "Popup_RetryLevel_SuperHard"}) {
        SCOPED_TRACE(popup);
        // Writes the stage straight into the level's record, so no level has to be lost. The panel
        // must then hold 2 as the old stage while its bar and text already show 0/3.
        Record()->previousCrownStage = 2;
        auto* panel = OpenPanel<CrownRetryPopupObjectUI>(popup);
        ASSERT_NE(panel, nullptr);
        ExpectWired(*panel);
        EXPECT_EQ(panel->OldCrownStage(), 2);
        EXPECT_FALSE(panel->lockObject->activeSelf());
        EXPECT_FLOAT_EQ(panel->fillImages[0]->fillAmount(), 0.0f);
        EXPECT_EQ(panel->progressText->text(), "0/3");
        Popups()->CloseAllPopups();
        world->RunSeconds(1.0);
    }
}

TEST_F(CrownViewsComposedTest, TheLevelSceneShowsItsCrownFromTheLevelAfterTheOpeningOne) {
    // The popup panels open at level 15, but the crown in the level scene waits for 16. The object
    // is there in both cases and only its active flag differs.
    for (const auto& [level, shown] : {std::pair{15, false}, std::pair{16, true}}) {
        SCOPED_TRACE(level);
        SetLevel(level);
        // The scene is loaded anew for each level, so the crown must be looked up again after
        // every load and no pointer kept from the last pass.
        Load();
        world->RunFrames(2);
        auto* crown = LevelCrown();
        ASSERT_NE(crown, nullptr);
        EXPECT_EQ(crown->gameObject()->activeSelf(), shown);
        EXPECT_NE(Find<GameQuitController>(), nullptr);
    }
}

TEST_F(CrownViewsComposedTest, TheMapCrownFillsToTheSavedStageFromTheOpeningLevel) {
    SetLevel(15);
    // The stage is saved before the map loads, so the crown finds stage 1 when it is built.
    Project().Resolve<CrownDataModel>()->UpdateModel(1, 0);
    world->Scenes().LoadScene(SceneNames::Map);
    world->RunFrames(3);
    auto* crown = Find<CrownMapObjectUI>();
    ASSERT_NE(crown, nullptr);
    // The bar needs time to fill. By the end of the wait it must stand exactly at its target, one
    // third.
    world->RunSeconds(1.2);
    // The divisor is a float because 1 / 3 in integers would be 0.
    EXPECT_FLOAT_EQ(crown->_fillBar->fillAmount(), 1 / 3.0f);
    EXPECT_EQ(crown->crownStageText->text(), "1/3");
    EXPECT_TRUE(crown->infoButton && crown->infoButton->activeSelf());
}

// The stage triggers the crown plays are parameters of its controller, and every stage has
// its picture.
TEST_F(CrownViewsComposedTest, TheMapCrownHasItsStageTriggersAndPictures) {
    SetLevel(15);
    world->Scenes().LoadScene(SceneNames::Map);
    world->RunFrames(3);
    auto* crown = Find<CrownMapObjectUI>();
    ASSERT_NE(crown, nullptr);
    auto* animator = crown->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // The trigger names are plain strings in the crown's data, so a misspelt one would compile.
    // Looking each one up in the animator catches it, and the message names the culprit.
    for (const auto& data : crown->_crownAnimationDatas)
        EXPECT_TRUE(animator->HasParameter(data.AnimationName)) << data.AnimationName;
    EXPECT_EQ(crown->_crownAnimationDatas.size(), 3u);
    // Progress out of three has four stages, 0 to 3, hence four pictures against three triggers.
    ASSERT_EQ(crown->crownStageSprites.size(), 4u);
    for (const auto& sprite : crown->crownStageSprites) EXPECT_TRUE(sprite && sprite->hasImage());
}

}  // namespace
}  // namespace pev
