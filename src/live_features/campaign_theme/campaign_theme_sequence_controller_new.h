#pragma once

#include <memory>
#include <string>

#include "foundation/models/core_data_model.h"
#include "live_features/campaign_theme/data/campaign_theme_data.h"
#include "platform/di/injection.h"
#include "sequence/engine/new_sequence_element.h"
#include "sequence/engine/sequence_popup_wait.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// The theme campaign's step of the "Session" list: once per renewal period, from level 14,
// it opens "Popup_CampaignTheme" for a player who has not bought the package and waits for it
// to close. Without the feature's model (not composed) it has nothing to do.
class CampaignThemeSequenceControllerNew final : public NewSequenceElement {
  public:
    static constexpr const char* kName = "CampaignTheme";
    static constexpr const char* SequencePopup = "Popup_CampaignTheme";
    static constexpr int OpeningLevel = 12;

    PEV_INJECT(CampaignThemeSequenceControllerNew, std::shared_ptr<PopupManager> popupManager,
               di::Optional<CampaignThemeDataModel> campaignThemeDataModel,
               di::Optional<CoreDataModel> coreDataModel);

    std::string Name() const override { return kName; }
    bool HasAction() override;
    tasks::FrameTask<> StartTaskAsync(tasks::CancellationToken token) override;
    void OpPopupClosed(Popup* popup);

  private:
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<CampaignThemeDataModel> _campaignThemeDataModel;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    SequencePopupWait wait_;
};

}  // namespace pev
