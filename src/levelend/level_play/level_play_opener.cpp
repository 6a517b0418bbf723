/*
 * Turns a press of the map's level button into a popup. An attempt first compares the unlocked
 * level with the current one, then makes sure the matching level is loaded, and downloads it only
 * when that check fails. The direct and the downloaded path both go through IsLevelAvailable, so
 * they share one test of what counts as loaded, and both end in the same choice of play popup.
 */
#include "levelend/level_play/level_play_opener.h"

#include <utility>

#include "foundation/time/i_network_time_manager.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/tasks/frame_tasks.h"
#include "startup/signals/ui_signals.h"

namespace pev {

LevelPlayOpener::LevelPlayOpener(
    std::shared_ptr<CoreDataModel> coreDataModel, std::shared_ptr<LevelUnlockManager> levelUnlock,
    std::shared_ptr<PopupManager> popupManager,
    di::Optional<ILevelDataProviderVared3A> levelDataProvider, di::Optional<Loader> levelLoader,
    std::shared_ptr<LevelBundleDownloader> levelBundleDownloader,
    std::shared_ptr<CrownManager> crownManager, std::shared_ptr<CrownDataModel> crownDataModel,
    std::shared_ptr<di::SignalBus> signalBus,
    di::Optional<INetworkConnectionChecker> connectionChecker,
    di::Optional<HardLevelPlayVariant> levelPlayVariant,
    di::Optional<HardLevelCrownTutorialVariant> levelPlayCrownTutorialVariant)
    : _coreDataModel(std::move(coreDataModel)),
      _levelUnlock(std::move(levelUnlock)),
      _popupManager(std::move(popupManager)),
      _levelDataProvider(std::move(levelDataProvider)),
      _levelLoader(std::move(levelLoader)),
      _levelBundleDownloader(std::move(levelBundleDownloader)),
      _crownManager(std::move(crownManager)),
      _crownDataModel(std::move(crownDataModel)),
      _signalBus(std::move(signalBus)),
      _connectionChecker(std::move(connectionChecker)),
      _levelPlayVariant(std::move(levelPlayVariant)),
      _levelPlayCrownTutorialVariant(std::move(levelPlayCrownTutorialVariant)) {}

// The clock and the connection checker may both be missing and the text is still written: a
// missing one reads as false, and without a clock the date part stays empty.
void LevelPlayOpener::LogState() {
    auto* clock = _levelUnlock->NowProvider();
    const bool network = clock && clock->IsUsingNetworkTime();
    const bool canConnect = _connectionChecker && _connectionChecker->CanConnect();
    std::string line = Format("Open LevelPlay Unlocked Level {0} ", _levelUnlock->UnlockedLevel());
    line += "\n";
    line += Format("Open LevelPlay IsUsingNetworkTime  {0} ", network);
    line += Format("CanConnect {0} ", canConnect);
    line += "\n";
    if (clock) {
        line += Format("Open LevelPlay date time UtcNow {0} ", clock->UtcNow());
        line += Format("Now {0} ", clock->Now());
    }
    line += "\n";
    line += Format("Open LevelPlay previous unlock {0} ", _levelUnlock->PreviousUnlock());
    line += Format("next unlock {0}", _levelUnlock->NextUnlock());
    engine::Debug::Log(line);
}

void LevelPlayOpener::TryOpenLevelPlay() {
    LogState();
    // Strictly less: with level 40 unlocked, a current level of 40 passes and 41 gets the locked
    // popup.
    if (_levelUnlock->UnlockedLevel() < _coreDataModel->CurrentLevel()) {
        OpenLockedPopup();
        return;
    }
    // May load the level as a side effect, so the download below starts only when the loaded level
    // still differs from the current one.
    if (IsLevelAvailable()) {
        OpenLevelPlayPopup();
        return;
    }
    DownloadLevelThenOpenLevelPlayPopupAsync().Forget();
}

void LevelPlayOpener::OpenLockedPopup() {
    auto* clock = _levelUnlock->NowProvider();
    const bool network = clock && clock->IsUsingNetworkTime();
    // The unlock answers count only with network time and a connection; if either is missing, the
    // no-connection popup opens whatever the schedule says.
    if (network && _connectionChecker && _connectionChecker->CanConnect()) {
        // The first true answer wins: new levels ready to unlock come before the message that all
        // are unlocked, and coming soon is what remains.
        if (_levelUnlock->CanUnlockNewLevels())
            _popupManager->OpenPopup(NewLevelsPopups::kNewLevels, true);
        else if (_levelUnlock->AreAllLevelsUnlocked())
            _popupManager->OpenPopup(NewLevelsPopups::kComingSoonStatic, true);
        else
            _popupManager->OpenPopup(NewLevelsPopups::kComingSoon, true);
        return;
    }
    _popupManager->OpenPopup(NewLevelsPopups::kNoConnection, true);
}

int LevelPlayOpener::LoadedLevel() const {
    return _levelDataProvider ? _levelDataProvider->LevelNumber() : 0;
}

bool LevelPlayOpener::IsLevelAvailable() {
    const int current = _coreDataModel->CurrentLevel();
    if (current == LoadedLevel()) return true;
    // Built before the load, so the result line still names the level found at the start: with
    // current 12 and loaded 11, it keeps saying 11 even after a success.
    const std::string mismatch = Format(kMismatch, current, LoadedLevel());
    engine::Debug::Log(Format(kLoadingAgain, mismatch, current));
    // A true from Load is not enough; the provider must report the current level afterwards, or
    // the play popup would open on another level's data.
    if (_levelLoader && _levelLoader->Load(current) && LoadedLevel() == current) {
        engine::Debug::Log(mismatch + ": Success.");
        return true;
    }
    engine::Debug::LogError(mismatch + ": Failure. Assume no connection.");
    return false;
}

void LevelPlayOpener::OpenLevelPlayPopup() {
    // Due only at the crown's opening level and until the tutorial was shown; a missing crown data
    // model counts as not shown, a missing manager as not due.
    const bool crownTutorialDue =
        _crownManager && _coreDataModel->CurrentLevel() == _crownManager->MinOpeningLevel &&
        !(_crownDataModel && _crownDataModel->TutorialShown());
    if (!crownTutorialDue) {
        const std::string name =
            _levelPlayVariant ? _levelPlayVariant->SetLevelString() : HardLevelPlay::normalPopup;
        _popupManager->OpenPopup(name, true);
        _signalBus->Fire<ILevelPlayOpenerEvents::OnCloseTutorialArrow>();
        return;
    }
    const std::string name = _levelPlayCrownTutorialVariant
                                 ? _levelPlayCrownTutorialVariant->SetLevelString()
                                 : HardLevelCrownTutorial::normalPopup;
    _popupManager->OpenPopup(name, true);
}

// An exception ends the attempt; the forgotten task reports it in the log.
tasks::FrameTask<> LevelPlayOpener::DownloadLevelThenOpenLevelPlayPopupAsync() {
    const int level = _coreDataModel->CurrentLevel();
    _popupManager->OpenPopup(kLoadProcessing, true);
    const bool downloaded = co_await _levelBundleDownloader->DownloadLevelAsync(level);
    PopupManager* popups = _popupManager.get();
    // Looked up before the close, because the wait below asks the stack about this very popup; a
    // null result ends the wait at once.
    Popup* processing = popups->GetPopupWithGiveName(kLoadProcessing);
    popups->ClosePopup(kLoadProcessing);
    // Keeps the next popup from opening while the processing one is still in the stack.
    co_await tasks::FrameTasks::WaitUntil(
        [popups, processing] { return !processing || !popups->IsPopupInStack(processing); });
    if (!downloaded) {
        engine::Debug::LogError(Format(kDownloadFailed, level));
        _popupManager->OpenPopup(NewLevelsPopups::kNoConnection, true);
    } else if (IsLevelAvailable()) {
        OpenLevelPlayPopup();
    } else {
        engine::Debug::LogError(Format(kLoadFailed, level));
        _popupManager->OpenPopup(NewLevelsPopups::kNoConnection, true);
    }
}

}  // namespace pev
