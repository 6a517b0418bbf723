/*
 * Runs one step of a sequence chain: it opens the daily reward popup if the opening rule allows
 * it, then holds the chain until that popup closes. A run ends as completed or as no action, and
 * both endings go through ReportOnce, which StartElementSequence rearms at its start.
 */
#include "reward_features/daily_reward/sequence/daily_reward_session_sequence_controller.h"

#include <string>
#include <utility>

#include "platform/engine/debug.h"
#include "reward_features/daily_reward/daily_reward_sequence_controller_new.h"

namespace pev {

void DailyRewardSessionSequenceController::Construct(
    std::shared_ptr<PopupManager> popupManager, di::Optional<DailyRewardManager> dailyRewardManager,
    std::shared_ptr<CoreDataModel>, std::shared_ptr<TutorialDataModel> tutorialDataModel,
    di::Optional<TutorialsContainerRemoteInitializer>) {
    _popupManager = std::move(popupManager);
    // Unwrapping the optional can leave null here; StartElementSequence then takes the no-action
    // path.
    _dailyRewardManager = std::move(dailyRewardManager).Get();
    _tutorialDataModel = std::move(tutorialDataModel);
}

void DailyRewardSessionSequenceController::StartElementSequence() {
    // Comes before any exit, since even the early no-action path needs a fresh report for this
    // run.
    RearmReport();
    if (!_popupManager || !_dailyRewardManager || !_tutorialDataModel ||
        !DailyRewardOpeningRule(*_dailyRewardManager, *_tutorialDataModel)) {
        SequenceElementNoAction();
        return;
    }
    closed_ =
        _popupManager->PopupClosed().Subscribe([this](Popup* popup) { OnPopupClosed(popup); });
    _popupManager->OpenPopup(kPopupName, true);
    _sequencePopup = _popupManager->GetPopupWithGiveName(kPopupName);
    // A popup that did not open would hold the chain for good.
    if (_sequencePopup == nullptr || !_popupManager->IsPopupInStack(_sequencePopup)) {
        engine::Debug::LogError(std::string("DailyRewardSessionSequenceController | ") +
                                kPopupName + " did not open; the daily reward is skipped");
        // With no popup on the stack there is no close to wait for, so the subscription goes
        // before the step is reported.
        closed_.Reset();
        SequenceElementNoAction();
    }
}

void DailyRewardSessionSequenceController::OnPopupClosed(Popup* popup) {
    // Other popups may close meanwhile, so the pointer is compared with the one remembered at
    // opening. The null test matters because _sequencePopup is itself null until a popup has been
    // found.
    if (popup == nullptr || popup != _sequencePopup) return;
    closed_.Reset();
    SequenceElementCompleted();
}

void DailyRewardSessionSequenceController::SequenceElementCompleted() {
    ReportOnce(SequenceActions::Complete);
}

void DailyRewardSessionSequenceController::SequenceElementNoAction() {
    ReportOnce(SequenceActions::NoAction);
}

}  // namespace pev
