/*
 * Presents and reports the win: sound, events, the tap-to-skip and pre-win screens, the win screen
 * and the interstitial. The skip flag in the gameplay data controller ties the screen steps
 * together. TickShowTapToSkip clears it and sets it again once a tap has closed its screen;
 * TickShowPreWinScreen watches it to end early, and TickCloseTapToSkip reads it to see whether the
 * screen is still its to close. The tap-to-skip step must therefore run before the other two. Some
 * steps end at once, while others hold the chain until a popup or an ad is done.
 */
#include "ticks/win/win_screen_ticks.h"

#include <exception>
#include <string>
#include <utility>

#include "foundation/routines/wait_for.h"
#include "gameplay/level/gameplay_data_model.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/preferences.h"
#include "platform/engine/time.h"
#include "startup/signals/analytics_signals.h"
#include "startup/signals/gameplay_signals.h"
#include "startup/signals/level_signals.h"
#include "ticks/common/tick_started_log.h"
#include "ui/views/level_popup_views.h"

namespace pev {

namespace {

// Used where a failing popup or sound must not stop the chain: the step logs the error and goes
// on.
void LogCaught(const std::exception& e) {
    engine::Debug::LogError(std::string(kGameplayTicksErrorPrefix) + e.what());
}

}  // namespace

// ---- Log, sound, events --------------------------------------------------------------------

engine::Routine TickLogGameWin::Tick() {
    _signalBus->Fire<IGameplayEvents::OnGameWin>();
    engine::Debug::Log(kLog);
    co_return;
}

void TickPlayGameWinSound::Construct(std::shared_ptr<AudioController> audioController) {
    _audioController = std::move(audioController);
}

engine::Routine TickPlayGameWinSound::Tick() {
    _audioController->PlayOneShot("GamePlaySounds", "GameWinSound");
    co_return;
}

engine::Routine TickTriggerGameWinEvent::Tick() {
    const auto& record = *levelEndData->Data;
    IGameWinEvent::GameWinEvent event;
    event.LevelCode = std::to_string(record.level) + "." + std::to_string(record.revisionNumber);
    event.remainigMove = record.remainingMove;
    event.currentLevel = record.level;
    _signalBus->Fire(event);
    co_return;
}

engine::Routine TickSendGameWinEvent::Tick() {
    _signalBus->Fire<ISendLevelDesignEvents::SendLevelDesignWinEvents>();
    // Tokens are looked up by the current level, so a level without one ends the step here.
    const int level = _coreDataModel->CurrentLevel();
    const auto& tokens = _attribution->TokenCollection().LevelTokens;
    const auto token = tokens.find(level);
    if (token == tokens.end()) co_return;
    // The sender counted this win during the fire above.
    if (!_coreDataModel->IsTestUser() && engine::Preferences::GetInt(kWonLevelsKey, 0) != level)
        co_return;
    // A regular player gets here on level 12 only with a stored count of 12; a count of 11, or
    // none at all, which reads as 0, has ended the step above.
    _attribution->SendEvent(EventData(token->second));
}

// ---- Tap to skip ---------------------------------------------------------------------------

void TickShowTapToSkip::Construct(std::shared_ptr<PopupManager> popupManager,
                                  engine::Ref<Vared3AGameplayDataController> gameplayDataController,
                                  std::shared_ptr<di::SignalBus> signalBus,
                                  std::shared_ptr<AudioController> audioController) {
    _popupManager = std::move(popupManager);
    _gameplayDataController = gameplayDataController;
    _signalBus = std::move(signalBus);
    _audioController = std::move(audioController);
}

engine::Routine TickShowTapToSkip::Tick() {
    OpenTapToSkip();
    co_return;
}

void TickShowTapToSkip::OpenTapToSkip() {
    // Cleared before anything that can throw, so a skip left over from an earlier win cannot cut
    // this pre-win screen short.
    _gameplayDataController->SetIsTapToSkipActive(false);
    try {
        _audioController->StopLoopedSound("BackgroundSounds", "gamePlayBackgroundMusic");
        _audioController->StopGameSceneSounds();
        _popupManager->OpenPopup(win_popups::kTapToSkip, false);
        _audioController->PlayOneShot("WinScreenSounds", "Win");
        tapSubscription_ = _signalBus->Subscribe<PevSignalTapToSkipActivated>(
            [this] { OnPressedTapToSkipButton(); });
        // The close notice comes for other popups too; CloseTapToSkipScreen picks out its own.
        closedSubscription_ = _popupManager->PopupClosed().Subscribe(
            [this](Popup* popup) { CloseTapToSkipScreen(popup); });
    } catch (const std::exception& e) {
        LogCaught(e);
    }
}

void TickShowTapToSkip::OnPressedTapToSkipButton() {
    // Tick has ended by the time of a tap, so the closing runs as a coroutine of its own beside
    // the chain.
    StartCoroutine(OnPressedTapToSkipButtonCor());
}

engine::Routine TickShowTapToSkip::OnPressedTapToSkipButtonCor() {
    // Dropped before the first wait, so a second tap during the closing starts no second routine.
    tapSubscription_.Reset();
    engine::Debug::Log(kCorStarted);
    // The pre-win screen lies above it: take it off the stack where it lies, leaving the
    // screens above as they are.
    auto close = _popupManager->ClosePopupWhereItLies(win_popups::kTapToSkip);
    // Without a closing routine to wait for, one frame is let pass instead.
    if (close)
        co_yield close;
    else
        co_yield nullptr;
    engine::Debug::Log(kClosed);
    _isTapToSkipButtonPressed = true;
    // Set only after the screen has closed: the flag tells the other steps that the skip is
    // complete, not merely asked for. The controller is checked because the wait may have
    // outlasted it.
    if (_gameplayDataController) _gameplayDataController->SetIsTapToSkipActive(true);
    engine::Debug::Log(kCorEnded);
}

void TickShowTapToSkip::CloseTapToSkipScreen(Popup* popup) {
    // Compared by identity with the popup known under this name, so the closing of another screen
    // leaves both subscriptions in place.
    if (popup == nullptr || popup != _popupManager->GetPopupWithGiveName(win_popups::kTapToSkip))
        return;
    closedSubscription_.Reset();
    tapSubscription_.Reset();
}

// ---- Pre-win screen ------------------------------------------------------------------------

void TickShowPreWinScreen::Construct(
    std::shared_ptr<PopupManager> popupManager,
    engine::Ref<Vared3AGameplayDataController> gameplayDataController) {
    _popupManager = std::move(popupManager);
    _gameplayDataController = gameplayDataController;
}

void TickShowPreWinScreen::ClosePreWinScreen(Popup* popup) {
    if (popup == nullptr || popup != _popupManager->GetPopupWithGiveName(win_popups::kPreGameWin))
        return;
    closedSubscription_.Reset();
}

engine::Routine TickShowPreWinScreen::CloseScreen() {
    auto close = _popupManager->ClosePopup(win_popups::kPreGameWin, false);
    if (close)
        co_yield close;
    else
        co_yield nullptr;
    // The background goes last, so it stays behind the screen until that has closed.
    _popupManager->CloseBackground();
}

engine::Routine TickShowPreWinScreen::Tick() {
    // Stays null when opening fails or the active popup has no such view; the step then closes the
    // screen without waiting for an animation. The waits stand after the try block because a
    // coroutine cannot suspend inside a catch handler.
    PreWinScreenUI* view = nullptr;
    try {
        _popupManager->OpenPopupAdditively(win_popups::kPreGameWin, false);
        if (auto* active = _popupManager->ActivePopupObjectInScene())
            view = active->GetComponentInChildren<PreWinScreenUI>(true);
        closedSubscription_ = _popupManager->PopupClosed().Subscribe(
            [this](Popup* popup) { ClosePreWinScreen(popup); });
        _onWinScreenOpen.Invoke();
        if (tickShowPreWinScreenUIHaptic) tickShowPreWinScreenUIHaptic->PlayHaptic();
    } catch (const std::exception& e) {
        LogCaught(e);
    }
    // Runs even when the screen failed to open, so the attempt count starts afresh after each win.
    GameplayDataModel::PlayAttempt = 0;
    if (view == nullptr) {
        co_yield CloseScreen();
        co_return;
    }
    const float length = view->GetAnimLength();
    float elapsed = 0.0f;
    // Checked once a frame: a length of 1 s at 0.25 s a frame waits four frames, and a length of 0
    // waits none. A skip ends the loop at the next check.
    while (!_gameplayDataController->IsTapToSkipActive() && elapsed < length) {
        co_yield nullptr;
        elapsed += engine::Time::deltaTime();
    }
    co_yield CloseScreen();
}

void TickCloseTapToSkip::Construct(
    std::shared_ptr<PopupManager> popupManager,
    engine::Ref<Vared3AGameplayDataController> gameplayDataController) {
    _popupManager = std::move(popupManager);
    _gameplayDataController = gameplayDataController;
}

engine::Routine TickCloseTapToSkip::Tick() {
    // A skip's own routine closes it.
    if (_gameplayDataController->IsTapToSkipActive()) co_return;
    // No tap has completed a skip, so the screen is taken off the stack even if others lie above
    // it.
    auto close = _popupManager->ClosePopupWhereItLies(win_popups::kTapToSkip);
    if (close)
        co_yield close;
    else
        co_yield nullptr;
}

// ---- Win screen and interstitial -----------------------------------------------------------

void TickShowGameWinScreen::Construct(std::shared_ptr<PopupManager> popupManager,
                                      std::shared_ptr<AudioController> audioController) {
    _popupManager = std::move(popupManager);
    _audioController = std::move(audioController);
}

engine::Routine TickShowGameWinScreen::Tick() {
    _popupManager->OpenPopup(win_popups::kGameWin, true);
    co_return;
}

void TickShowInterstitial::Construct(std::shared_ptr<IAdsController> adsController) {
    _adsController = std::move(adsController);
}

// Releases the latest run, whose flag Tick stores in the member. The flag made with the object
// keeps the pointer valid before the first run.
void TickShowInterstitial::OnSuccessCallback() {
    *_canContinue = true;
    _onInterstitialShown.Invoke();
}

void TickShowInterstitial::OnFailedCallback() {
    *_canContinue = true;
}

engine::Routine TickShowInterstitial::Tick() {
    // Each run has its own flag: an answer that comes after the scene (and this step) ended
    // touches only the flag.
    auto canContinue = std::make_shared<bool>(false);
    // Lets the two callback methods reach this run's flag, while the lambdas below hold the flag
    // itself and never the step.
    _canContinue = canContinue;
    auto onSuccess = [canContinue] {
        // The first answer wins: a repeated success, or one after a failure, does not raise the
        // event again. The event is static, so raising it needs no living step.
        if (*canContinue) return;
        *canContinue = true;
        _onInterstitialShown.Invoke();
    };
    auto onFailed = [canContinue] { *canContinue = true; };
    try {
        // An answer given during the call, or an exception, sets the flag before the loop below is
        // reached, and the step ends without waiting a frame.
        _adsController->ShowInterstitialAds(onSuccess, onFailed, "", kTag);
    } catch (...) {
        *canContinue = true;
    }
    while (!*canContinue) co_yield WaitFor::EndOfFrame();
}

}  // namespace pev
