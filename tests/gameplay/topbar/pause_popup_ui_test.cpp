// The pause flow through the real popup manager and the shipped "Popup_Pause": the top
// bar's pause button pauses the level, resume goes on from where the timer stopped, and the
// quit question stacks above the hidden pause popup.
#include "gameplay/topbar/pause_popup_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "../goals/goal_fixture.h"
#include "gameplay/loop/game_state_manager.h"
#include "gameplay/topbar/game_top_bar.h"
#include "platform/di/container.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/ui_test_driver.h"
#include "ui/popup/popup_rig.h"

namespace pev {
namespace {

// Key of the popup asset, which in turn names the view below as its prefab.
constexpr const char* kQuitKey = "popups/Popup_LevelQuit";
constexpr const char* kQuitViewKey = "tests/pause/View_LevelQuit";

// Puts the state manager, the popup manager and the top bar on one shared bus, so a tap on the
// pause button travels the whole way to the popup and back to the timer. The level starts in Play
// with 60 s on the clock.
class PausePopupTest : public ::testing::Test {
  protected:
    PausePopupTest() {
        engine::RegisterRenderingTypes();
        auto& library = engine::AssetLibrary::Instance();
        // The level-quit question comes with another feature; a plain one stands in here.
        const nlohmann::json rect = {{"type", "RectTransform"},
                                     {"fields", nlohmann::json::object()}};
        nlohmann::json view = {{"name", "View_LevelQuit"}, {"components", {rect}}};
        view["children"] = {{{"name", "Popup_Container"}, {"components", {rect}}}};
        // Each key is emptied before it is loaded, so nothing held under it earlier stands in for
        // the new document. The view goes in first because the popup document refers to it by key.
        library.Unload(kQuitViewKey);
        library.LoadFromJson(kQuitViewKey, {{"type", "ObjectTemplate"}, {"root", view}});
        library.Unload(kQuitKey);
        library.LoadFromJson(
            kQuitKey, {{"type", "Popup"}, {"fields", {{"prefab", {{"asset", kQuitViewKey}}}}}});

        bus->DeclareSignal<SignalPauseGameplay>();
        bus->DeclareSignal<SignalContinueGameplay>();
        bus->DeclareSignal<SignalEnableSettingsButton>();
        // Made by hand because it needs the rig's popup parent, background and coroutine runner.
        // It is then bound as an instance, so whatever resolves a PopupManager from this container
        // gets the same one the test uses.
        popups = std::make_shared<PopupManager>(
            rig.installer->_popupParent, rig.installer->_background,
            engine::Ref<CoroutineRunner>(rig.runner), popupContainer, bus);
        popupContainer->Bind<PopupManager>().FromInstance(popups).AsSingle();
        popupContainer->Build();

        state = engine::GameObject::Create("GameState")->AddComponent<GameStateManager>();
        state->Construct(bus, popups);
        auto* canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        const auto* prefab = library.LoadTemplate("gameplay/LevelTopBar");
        engine::GameObject* topBarView = prefab->Instantiate(canvas->transform());
        // Pause taps "Canvas/LevelTopBar/PauseButton", so the names of the canvas and of this
        // instance must match that path.
        topBarView->SetName("LevelTopBar");
        ui = topBarView->GetComponent<GameTopBarUI>();
        ui->Construct(carrier, popups, bus, {});
        carrier->Data = std::make_shared<LevelEndDataVared3A>();
        provider->levelTime = 60;
        topBar = std::make_shared<GameTopBar>();
        // No looper is passed, so the tests here must stay well clear of the end of the level's
        // time.
        topBar->Constructor(provider, engine::Ref<GameTopBarUI>(ui), bus, carrier, {}, {},
                            engine::Ref<GameStateManager>(state));
        topBar->SetUIData();
        // One frame lets the new components start before the state changes to Play, which sets the
        // countdown going.
        rig.RunFrames(1);
        state->SetGameState(GameState::Play);
    }
    ~PausePopupTest() override {
        // The top bar goes first because it listens to the bus and drives the view; the manager
        // goes before the container that holds it, and the templates are unloaded last.
        topBar->Dispose();
        popups->Dispose();
        popupContainer->Dispose();
        engine::AssetLibrary::Instance().Unload(kQuitKey);
        engine::AssetLibrary::Instance().Unload(kQuitViewKey);
    }

    // Taps the top bar's pause button and lets the popup open.
    PausePopupUI* Pause() {
        // EXPECT rather than ASSERT, because a function that returns a value cannot use ASSERT's
        // plain return.
        EXPECT_TRUE(engine::UiTestDriver::Tap("Canvas/LevelTopBar/PauseButton"));
        rig.Settle();
        EXPECT_EQ(state->GetGameState(), GameState::Pause);
        Popup* pause = popups->GetPopupWithGiveName(PausePopupUI::kPausePopup);
        EXPECT_TRUE(popups->IsPopupActive(pause));
        return pause->ObjectInScene->GetComponentInChildren<PausePopupUI>(true);
    }
    // Gives an empty name when no popup is active, so tests can compare the result without a null
    // check.
    std::string Top() {
        Popup* top = popups->ActivePopup();
        return top ? top->name() : "";
    }

    test::PopupRig rig;
    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    std::shared_ptr<di::Container> popupContainer = di::Container::Create();
    std::shared_ptr<PopupManager> popups;
    std::shared_ptr<GameTopBar::LevelEndCarrier> carrier =
        std::make_shared<GameTopBar::LevelEndCarrier>();
    std::shared_ptr<test::FakeLevelDataProvider> provider =
        std::make_shared<test::FakeLevelDataProvider>();
    GameStateManager* state = nullptr;
    GameTopBarUI* ui = nullptr;
    std::shared_ptr<GameTopBar> topBar;
};

TEST_F(PausePopupTest, ResumeWithNothingAboveGoesOnFromWhereTheTimerStopped) {
    // Eight frames are a second, so the rig's frame is an eighth of a second, and about 59 s are
    // left when the button is tapped.
    rig.RunFrames(8);  // a second of play
    PausePopupUI* pause = Pause();
    ASSERT_NE(pause, nullptr);
    const float stopped = ui->RemainingTime();
    EXPECT_LT(stopped, 59.2f);
    // Two seconds of pause, during which the timer must not move.
    rig.RunFrames(16);
    EXPECT_FLOAT_EQ(ui->RemainingTime(), stopped);

    pause->resumeButton->Press();
    rig.Settle();
    EXPECT_EQ(state->GetGameState(), GameState::Resume);
    EXPECT_EQ(Top(), "");
    EXPECT_TRUE(ui->IsCounting());
    EXPECT_LT(ui->RemainingTime(), stopped);
    // Some time passes while the closing popup settles, so the timer has already moved on. The
    // bound of 1.6 s is less than the two paused seconds, so a timer that charged them afterwards
    // would fail here.
    EXPECT_GT(ui->RemainingTime(), stopped - 1.6f);
}

TEST_F(PausePopupTest, QuitStacksAboveTheHiddenPausePopupAndClosingItShowsTheMenuAgain) {
    PausePopupUI* pause = Pause();
    ASSERT_NE(pause, nullptr);
    pause->quitButton->Press();
    rig.Settle();
    EXPECT_EQ(Top(), PausePopupUI::kLevelQuitPopup);
    EXPECT_FALSE(pause->gameObject()->activeInHierarchy()) << "hidden beneath";
    // Hidden by hand, so the panel can be active at the end of the test only if showing the popup
    // again switches it on.
    pause->pauseMenuUI->SetActive(false);

    // A resume while another popup is on top closes nothing.
    pause->closeButton->Press();
    rig.Settle();
    EXPECT_EQ(Top(), PausePopupUI::kLevelQuitPopup);
    EXPECT_EQ(state->GetGameState(), GameState::Pause);

    popups->ClosePopup(PausePopupUI::kLevelQuitPopup);
    rig.Settle();
    EXPECT_EQ(Top(), PausePopupUI::kPausePopup);
    EXPECT_TRUE(pause->pauseMenuUI->activeSelf()) << "the menu panel is shown on every show";
    // Closing the question just uncovers the pause menu; it does not resume the level, so the
    // timer still stands.
    EXPECT_EQ(state->GetGameState(), GameState::Pause);
    EXPECT_FALSE(ui->IsCounting());
}

}  // namespace
}  // namespace pev
