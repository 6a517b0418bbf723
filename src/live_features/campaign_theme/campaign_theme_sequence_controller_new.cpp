/*
 * Opens the campaign popup as an awaitable step that stays suspended until the popup closes. The
 * same conditions are tested when the step is queried and again when it starts, since they may
 * have changed in between. The close callback sets the completion source, which resumes the
 * coroutine.
 */
#include "live_features/campaign_theme/campaign_theme_sequence_controller_new.h"

#include <utility>

namespace pev {

CampaignThemeSequenceControllerNew::CampaignThemeSequenceControllerNew(
    std::shared_ptr<PopupManager> popupManager,
    di::Optional<CampaignThemeDataModel> campaignThemeDataModel,
    di::Optional<CoreDataModel> coreDataModel)
    : _popupManager(std::move(popupManager)),
      _campaignThemeDataModel(std::move(campaignThemeDataModel).Get()),
      _coreDataModel(std::move(coreDataModel).Get()) {}

bool CampaignThemeSequenceControllerNew::HasAction() {
    if (!_campaignThemeDataModel || !_coreDataModel) return false;
    const auto& model = *_campaignThemeDataModel;
    // CanPopupShow is negated because true means already shown. Level 14 gives 13 > 12 and passes;
    // level 13 gives 12 and does not.
    return model.IsActive() && !model.CanPopupShow() && !model.HasPlayerBought() &&
           _coreDataModel->CurrentLevel() - 1 > OpeningLevel;
}

tasks::FrameTask<> CampaignThemeSequenceControllerNew::StartTaskAsync(tasks::CancellationToken) {
    if (!_popupManager || !HasAction()) co_return;
    // Source and task are renewed before opening: an earlier result cannot end this wait, and a
    // close during opening still counts.
    CompletionSource = tasks::FrameTaskCompletionSource<>();
    auto closed = CompletionSource.Task();
    if (!wait_.Open(*_popupManager, SequencePopup, "CampaignThemeSequenceControllerNew",
                    [this] { CompletionSource.TrySetResult(); }))
        co_return;
    // Shown once per renewal period.
    _campaignThemeDataModel->SetCanPopupShow(true);
    co_await std::move(closed);
}

void CampaignThemeSequenceControllerNew::OpPopupClosed(Popup* popup) {
    if (popup == nullptr || popup != wait_.WaitedPopup()) return;
    wait_.Release();
    CompletionSource.TrySetResult();
}

}  // namespace pev
