// The crown info popup, the one-time tutorial object, the info button and the crown lines of
// the QA dump.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../gameplay/crown/crown_fixture.h"
#include "boosters/crown/crown_info_popup.h"
#include "boosters/crown/crown_level_play_object_info_button_listener.h"
#include "boosters/crown/crown_qa_logger.h"
#include "boosters/crown/crown_tutorial.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/crown_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/models/settings_data_model.h"
#include "gameplay/crown/crown_manager.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/ui/ui_types.h"
#include "platform/tween/tween_types.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "ui/buttons/button_rig.h"
#include "ui/popup/popup.h"

namespace pev {
namespace {

class CrownViewsTest : public crowntest::CrownFixture {
  protected:
    CrownViewsTest() : CrownFixture(std::vector<std::string>{}) {}
};

// The shipped popup view, cloned inactive as the popup manager builds a window, then opened.
class CrownInfoPopupTest : public CrownViewsTest {
  protected:
    // Registration has to come before Open, which builds the shipped view out of these types.
    CrownInfoPopupTest() {
        engine::RegisterUiTypes();
        engine::RegisterRenderingTypes();
        tween::RegisterTweenEnums();
    }
    // The stage is written to the model before the popup exists, so it is there when the popup
    // sets itself up. A failed load prints the captured log. ASSERT macros cannot be used in a
    // function that returns a value, so the tests check the returned popup themselves.
    CrownInfoPopup* Open(int stage) {
        crown->UpdateModel(stage, 0);
        auto* view = engine::AssetLibrary::Instance().LoadTemplate("popups/views/View_CrownInfo");
        EXPECT_NE(view, nullptr) << testing::PrintToString(log.Messages());
        auto* popup = container->InstantiatePrefabForComponent<CrownInfoPopup>(*view, {});
        return popup;
    }
    // Collects one flag per row in stage order; the function passed in picks the part to look at.
    // A list of three then describes that part across the popup.
    static std::vector<bool> Shown(CrownInfoPopup& p, engine::GameObject* (*part)(CrownData&)) {
        std::vector<bool> shown;
        for (auto& row : p.crownDatas) shown.push_back(part(row)->activeSelf());
        return shown;
    }
    static engine::GameObject* Tick(CrownData& r) { return r.TickImage.Get(); }
    static engine::GameObject* Target(CrownData& r) { return r.TargetText.Get(); }
    static engine::GameObject* Lit(CrownData& r) { return r.CrownOpenImage->gameObject(); }
    static engine::GameObject* Unlit(CrownData& r) { return r.CrownCloseImage->gameObject(); }
    // Counts by name prefix, so other children of the same parent are left out and anything
    // appended to a particle's name does no harm. Each match adds one, as true converts to 1.
    static int Particles(CrownInfoPopup& p) {
        int count = 0;
        for (std::size_t i = 0; i < p.particleSpawnPos->childCount(); ++i)
            count += p.particleSpawnPos->GetChild(i)->gameObject()->name().starts_with(
                "CrownInfoParticle");
        return count;
    }
};

TEST_F(CrownInfoPopupTest, AtStageZeroThreeUnlitCrownsEveryTargetAndNoTickOrParticle) {
    auto* popup = Open(0);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->crownDatas.size(), 3u);
    // Enough time passes for a late tick or particle to show itself; at stage 0 none may.
    world.RunSeconds(1.5);
    EXPECT_EQ(Shown(*popup, Lit), std::vector<bool>({false, false, false}));
    EXPECT_EQ(Shown(*popup, Unlit), std::vector<bool>({true, true, true}));
    EXPECT_EQ(Shown(*popup, Tick), std::vector<bool>({false, false, false}));
    EXPECT_EQ(Shown(*popup, Target), std::vector<bool>({true, true, true}));
    EXPECT_EQ(Particles(*popup), 0);
    EXPECT_FLOAT_EQ(popup->_fillBar->fillAmount(), 0.0f);
}

// Just the crown of the current stage is lit: at stage 2 that is row 1, and row 0 is unlit
// although it was passed. Targets disappear for both rows reached.
TEST_F(CrownInfoPopupTest, AtStageTwoTheTicksAppearInTheFrameTheFillArrives) {
    auto* popup = Open(2);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Shown(*popup, Lit), std::vector<bool>({false, true, false}));
    EXPECT_EQ(Shown(*popup, Unlit), std::vector<bool>({true, false, true}));
    EXPECT_EQ(Shown(*popup, Target), std::vector<bool>({false, false, true}));
    EXPECT_EQ(Particles(*popup), 1);
    // The particle is drawn behind the crowns, at the lit crown.
    auto* first = popup->particleSpawnPos->GetChild(0);
    EXPECT_TRUE(first->gameObject()->name().starts_with("CrownInfoParticle"));
    EXPECT_EQ(first->position(), popup->crownDatas[1].CrownImagePos->position());

    int frames = 0;
    // The fill for stage 2 ends at 0.5. Ticks must stay hidden in every frame before that and be
    // there in the frame that reaches it. The cap of 200 frames, about 6.7 seconds, ends the loop
    // if the fill stalls, and the check below then fails.
    while (popup->_fillBar->fillAmount() < 0.5f && frames < 200) {
        EXPECT_EQ(Shown(*popup, Tick), std::vector<bool>({false, false, false}));
        world.RunFrame(1.0 / 30);
        ++frames;
    }
    EXPECT_FLOAT_EQ(popup->_fillBar->fillAmount(), 0.5f);
    EXPECT_EQ(Shown(*popup, Tick), std::vector<bool>({true, true, false}));
}

// The fill is uneven, with 0.125 for stage 1 and 0.5 for stage 2. Stages outside 0 to 3, such as 4
// and -1, give an empty bar.
TEST(CrownInfoPopupFill, TheFillOfEachStage) {
    const std::vector<std::pair<int, float>> cases = {{0, 0.0f}, {1, 0.125f}, {2, 0.5f},
                                                      {3, 1.0f}, {4, 0.0f},   {-1, 0.0f}};
    for (const auto& [stage, fill] : cases)
        EXPECT_FLOAT_EQ(CrownInfoPopup::CalculateCurrentFillBar(stage), fill) << stage;
}

TEST_F(CrownViewsTest, TheTutorialShowsOnceOnTheOpeningLevelAndKeepsItsEditorLookElsewhere) {
    const struct {
        int level;
        bool shownBefore;
        bool active;
        bool shownAfter;
    } cases[] = {
        {15, false, true, true},   // the opening level, first time: shown and saved
        {15, true, false, true},   // seen already
        {14, false, true, false},  // elsewhere before it was seen: left as the editor set it
        {16, true, false, true},   // elsewhere after it was seen: hidden
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        core->SetCurrentLevel(c.level);
        crown->SetTutorialShown(c.shownBefore);
        auto* object = engine::GameObject::Create("CrownTutorial");
        // Injection happens while the object is inactive, so the decision made on enabling can
        // read the level and the saved flag. An object that must hide then turns itself off again,
        // which activeSelf shows.
        object->SetActive(false);
        container->InstantiateComponent<CrownTutorial>(*object);
        object->SetActive(true);
        EXPECT_EQ(object->activeSelf(), c.active);
        EXPECT_EQ(crown->TutorialShown(), c.shownAfter);
    }
}

TEST_F(CrownViewsTest, TheQaDumpEndsWithTheStageAndTheStageAtLevelStart) {
    // A new container replaces the fixture's, because the logger and the two models it reads have
    // to be bound before Build.
    container = di::Container::Create();
    BindCrown(std::vector<std::string>{});
    auto playerData = std::make_shared<PlayerData>();
    auto settings = std::make_shared<SettingsDataModel>();
    container->Bind<PlayerData>().FromInstance(playerData);
    container->Bind<SettingsDataModel>().FromInstance(settings);
    // The logger is resolved through its base type, so the call below also proves that the crown
    // version overrides the dump.
    container->Bind<QALogger>().To<CrownQALogger>().AsSingle();
    container->Build();
    crown->UpdateModel(2, 0);
    const auto logger = container->Resolve<QALogger>();
    const std::string dump = logger->GetPlayerDataLog("head\n");
    EXPECT_TRUE(dump.starts_with("head\n"));
    // The crown lines must follow the last line of the general dump. Stage 2 beside a level-start
    // stage of 0 shows that the two values are kept apart: updating the one leaves the other.
    EXPECT_TRUE(
        dump.ends_with("Notification: Off\nCrown stage: 2\nCrown stage at Level Start: 0\n"))
        << dump;
}

}  // namespace
}  // namespace pev

namespace pev {
namespace {

TEST(CrownLevelPlayObjectInfoButtonListener, ATapOpensTheCrownInfoPopup) {
    test::LogCapture log;
    test::ButtonRig rig(false, {CrownInfoPopup::kPopupName});
    std::vector<std::string> opened;
    // Records each opened popup by name, so comparing the whole list also catches a second
    // opening.
    auto sub = rig.manager->PopupOpened().Subscribe(
        [&](Popup* popup) { opened.push_back(popup ? popup->name() : ""); });
    auto* button = rig.OnNewButton<CrownLevelPlayObjectInfoButtonListener>("CrownInfoButton");
    button->Button()->Press();
    // The popup is requested by the press, and the frames give the manager time to open it.
    rig.RunFrames(5);
    EXPECT_EQ(opened, std::vector<std::string>{CrownInfoPopup::kPopupName});
}

}  // namespace
}  // namespace pev
