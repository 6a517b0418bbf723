/*
 * Handles the ways out of the win screen: two buttons that call the scene loader directly, and a
 * tap listener that offers a waiting chest before it asks for the next scene over the signal bus.
 * The load buttons hang steps on the loader that close the loading screen before the load and open
 * it afterwards. The next-level button does this in Awake, so its loader must be injected by then.
 * The screen component picks the star animation and sets the listener's target scene.
 */
#include "levelend/win_screen/game_win_screen_buttons.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "foundation/async/task_extensions.h"
#include "platform/engine/debug.h"
#include "platform/tasks/frame_tasks.h"
#include "startup/signals/gameplay_signals.h"
#include "startup/signals/match3d_signals.h"

namespace pev {

namespace {

using Screen = engine::Ref<LoadingScreenController>;
constexpr const char* kNoLoadingScreen = "GameWinScreen | The loading screen is gone.";

// The reference is tested when the step runs, not when it is appended, because the screen can go
// away in between. A missing screen gives a failed task carrying the message, not a completed one.
tasks::FrameTask<> CloseCurtain(Screen screen) {
    if (screen) return screen->CloseAnimationAsync();
    return tasks::FrameTasks::FromException<>(
        std::make_exception_ptr(std::runtime_error(kNoLoadingScreen)));
}

tasks::FrameTask<> OpenCurtain(Screen screen) {
    if (screen) return screen->OpenAnimationAsync();
    return tasks::FrameTasks::FromException<>(
        std::make_exception_ptr(std::runtime_error(kNoLoadingScreen)));
}

// The button on this object with every earlier click listener gone.
engine::Ref<engine::Button> TakeButton(engine::Behaviour& owner) {
    auto* button = owner.GetComponent<engine::Button>();
    if (button) {
        button->onClick.Clear();
    }
    // Empty when the object has no button, so the caller tests it before subscribing.
    return engine::Ref<engine::Button>(button);
}

}  // namespace

void GameWinScreenLoadMapButton::Construct(
    std::shared_ptr<SceneLoader> sceneLoader,
    engine::Ref<LoadingScreenController> loadingScreenController,
    std::shared_ptr<PlayerData> playerData,
    di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData,
    std::shared_ptr<PlayerDataSynchronizer> playerDataSynchronizer) {
    _sceneLoader = std::move(sceneLoader);
    _loadingScreenController = std::move(loadingScreenController);
    _playerData = std::move(playerData);
    // Both player data objects have the same type; the "UIPlayerData" id is what marks this one as
    // the display copy.
    _uiPlayerData = std::move(uiPlayerData).Get();
    _playerDataSynchronizer = std::move(playerDataSynchronizer);
}

// The handler captures this, so the base OnDestroy has to reset the subscription. A subclass that
// overrides Awake must call this one, or its click is never wired.
void WinScreenLoadButton::Awake() {
    _button = TakeButton(*this);
    if (_button) clickSubscription_ = _button->onClick.Subscribe([this] { Close(); });
}

void GameWinScreenLoadMapButton::Close() {
    if (!_sceneLoader) return;
    // The steps may run after this screen is gone, so they hold what they use.
    Screen screen = _loadingScreenController;
    _sceneLoader->AppendBeforeLoad([screen] { return CloseCurtain(screen); });
    std::shared_ptr<PlayerDataSynchronizer> synchronizer = _playerDataSynchronizer;
    std::shared_ptr<PlayerData> display = _uiPlayerData;
    std::shared_ptr<PlayerData> model = _playerData;
    // The step dereferences all three pointers, so injection must have supplied them. The display
    // copy goes first and the model second; the compiler would not catch a swap.
    _sceneLoader->AppendBeforeLoad([synchronizer, display, model] {
        return tasks::AsFrameTask(synchronizer->SynchronizeLifeAsTask(*display, *model));
    });
    _sceneLoader->AppendAfterLoad([screen] { return OpenCurtain(screen); });
    // The task is not awaited, so the steps above must be on the loader before this call.
    TaskExtensions::FireAndForget(_sceneLoader->LoadSceneAsync(kScene));
}

void GameWinScreenLoadNextLevelButton::Awake() {
    // Runs before the loader check, so the click is wired even without a loader; Close then does
    // nothing.
    WinScreenLoadButton::Awake();
    if (!_sceneLoader) return;
    Screen screen = _loadingScreenController;
    _sceneLoader->AppendBeforeLoad([screen] { return CloseCurtain(screen); });
    _sceneLoader->AppendAfterLoad([screen] { return OpenCurtain(screen); });
}

void GameWinScreenLoadNextLevelButton::Close() {
    if (_sceneLoader) TaskExtensions::FireAndForget(_sceneLoader->LoadSceneAsync(kScene));
}

void GameWinTapToContinueButtonListener::Construct(
    di::Optional<ILevelReachController> levelReachController,
    di::Optional<IStarReachController> starReachController,
    std::shared_ptr<di::SignalBus> signalBus) {
    _levelReachController = std::move(levelReachController).Get();
    _starReachController = std::move(starReachController).Get();
    _signalBus = std::move(signalBus);
    // Without a bus the chest signals are not heard, and GoNextScene logs an error instead of
    // leaving.
    if (!_signalBus) return;
    levelReachClosed_ = _signalBus->Subscribe<PevSignalLevelReachChestClose>(
        [this](const PevSignalLevelReachChestClose&) { GoNextScene(); });
    starReachClosed_ = _signalBus->Subscribe<PevSignalStarReachChestClose>(
        [this](const PevSignalStarReachChestClose&) { GoNextScene(); });
}

void GameWinTapToContinueButtonListener::OnDestroy() {
    levelReachClosed_.Reset();
    starReachClosed_.Reset();
}

// Tries the chests in a fixed order within one tap. If both wait, the level-reach panel shows and
// the star check is not reached; if neither waits, the call falls through StarReachReward to
// GoNextScene. A controller that is not bound counts as having no reward.
void GameWinTapToContinueButtonListener::LevelReachReward() {
    if (_levelReachController && _levelReachController->IsRewardAvailable()) {
        if (defaultContent) defaultContent->SetActive(false);
        if (levelReachClaimContent) levelReachClaimContent->SetActive(true);
        return;
    }
    StarReachReward();
}

void GameWinTapToContinueButtonListener::StarReachReward() {
    if (_starReachController && _starReachController->IsRewardAvailable()) {
        if (defaultContent) defaultContent->SetActive(false);
        // This method is public and can be entered without LevelReachReward, so it also hides the
        // other claim panel.
        if (levelReachClaimContent) levelReachClaimContent->SetActive(false);
        if (starReachClaimContent) starReachClaimContent->SetActive(true);
        return;
    }
    GoNextScene();
}

void GameWinTapToContinueButtonListener::GoNextScene() {
    if (!_signalBus) {
        engine::Debug::LogError(kNoBus + nextScene, this);
        return;
    }
    // Only announces the scene by name; the load is left to whoever handles the signal.
    _signalBus->Fire(PevSignalLoadScene{nextScene});
}

void GameWinScreenUI::Awake() {
    const std::int32_t stars = _levelEndDataCarrier ? _levelEndDataCarrier->LevelStar() : 0;
    if (animator) {
        switch (stars) {
            case 3:
                animator->SetTrigger("threeStars");
                break;
            case 2:
                animator->SetTrigger("twoStars");
                break;
            case 1:
                animator->SetTrigger("oneStar");
                break;
            // Zero stars, or no star source, sets no trigger.
            default:
                break;
        }
    }
    // Replaces the scene the listener held, including one set through its registered field.
    if (tapToContinueButton) tapToContinueButton->nextScene = kNextScene;
}

}  // namespace pev
