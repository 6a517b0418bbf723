/*
 * Runs the campaign popup as an awaitable step. The start hands out a task from CompletionSource,
 * and the wait's callback or KillElement resolves it through CompleteSequence.
 */
#include "live_features/rewarded_campaign/sequence/rewarded_campaign_sequence_controller_new.h"

#include <utility>

#include "platform/tasks/frame_tasks.h"

namespace pev {

RewardedCampaignSequenceControllerNew::RewardedCampaignSequenceControllerNew(
    std::shared_ptr<PopupManager> popupManager,
    std::shared_ptr<RewardedCampaignSystemController> rewardedCampaignSystemController,
    std::shared_ptr<RewardedCampaignDataModel> rewardedCampaignDataModel,
    std::shared_ptr<di::SignalBus> signalBus)
    : _rewardedCampaignSystemController(std::move(rewardedCampaignSystemController)),
      wait_(std::move(popupManager), std::move(rewardedCampaignDataModel), std::move(signalBus)) {}

tasks::FrameTask<> RewardedCampaignSequenceControllerNew::StartTaskAsync(tasks::CancellationToken) {
    if (!CanOpen()) return tasks::FrameTasks::CompletedTask();
    CompletionSource = tasks::FrameTaskCompletionSource<>();
    // The task is taken before opening, because a popup that fails to open completes the source
    // inside OpenCampaignPopup.
    auto task = CompletionSource.Task();
    OpenCampaignPopup();
    return task;
}

void RewardedCampaignSequenceControllerNew::OpenCampaignPopup() {
    wait_.Open([this] { CompleteSequence(); });
}

void RewardedCampaignSequenceControllerNew::CompleteSequence() {
    wait_.Release();
    CompletionSource.TrySetResult();
}

// Killing a waiting step resolves its task as a normal completion, so whoever awaits it is not
// left hanging; otherwise nothing happens.
void RewardedCampaignSequenceControllerNew::KillElement() {
    if (wait_.IsWaiting()) CompleteSequence();
}

}  // namespace pev
