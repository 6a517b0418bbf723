/*
 * Decides whether the daily reward popup is due, opens it and holds the session sequence until it
 * closes. HasAction and StartTaskAsync both go through DailyRewardOpeningRule, so the rule is
 * evaluated again when the step starts. The wait ends through CompletionSource, completed by the
 * callback given to wait_ or by OpPopupClosed.
 */
#include "reward_features/daily_reward/daily_reward_sequence_controller_new.h"

#include <utility>

#include "platform/engine/debug.h"
#include "platform/tasks/frame_tasks.h"

namespace pev {

DailyRewardSequenceControllerNew::DailyRewardSequenceControllerNew(
    std::shared_ptr<PopupManager> popupManager, di::Optional<DailyRewardManager> dailyRewardManager,
    di::Optional<TutorialDataModel> tutorialDataModel)
    : _popupManager(std::move(popupManager)),
      _dailyRewardManager(std::move(dailyRewardManager).Get()),
      _tutorialDataModel(std::move(tutorialDataModel).Get()) {}

bool DailyRewardOpeningRule(DailyRewardManager& manager, TutorialDataModel& tutorials) {
    if (manager.EarlyOpenAction()) return true;
    if (tutorials.HasShownGivenTutorial(DailyRewardManager::kTutorialName) &&
        (manager.IsDailyRewardEarlyClaimed() || manager.IsLevelValid()))
        return !manager.IsDailyRewardClaimed();
    return false;
}

bool DailyRewardSequenceControllerNew::HasAction() {
    if (!_dailyRewardManager || !_tutorialDataModel) return false;
    return DailyRewardOpeningRule(*_dailyRewardManager, *_tutorialDataModel);
}

tasks::FrameTask<> DailyRewardSequenceControllerNew::StartTaskAsync(tasks::CancellationToken) {
    if (!_popupManager || !HasAction()) co_return;
    // Each run gets a fresh source, and its task is taken before the popup opens, so a close
    // reported during Open still completes the task awaited below.
    CompletionSource = tasks::FrameTaskCompletionSource<>();
    auto closed = CompletionSource.Task();
    if (!wait_.Open(*_popupManager, kPopupName, "DailyRewardSequenceControllerNew",
                    [this] { CompletionSource.TrySetResult(); }))
        co_return;
    co_await std::move(closed);
}

void DailyRewardSequenceControllerNew::OpPopupClosed(Popup* popup) {
    // Null is turned down first, so it cannot match when no popup is being waited for; the closing
    // of another popup is ignored.
    if (popup == nullptr || popup != wait_.WaitedPopup()) return;
    wait_.Release();
    CompletionSource.TrySetResult();
}

}  // namespace pev
