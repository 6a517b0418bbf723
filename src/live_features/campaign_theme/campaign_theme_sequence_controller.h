#pragma once

#include <memory>

#include "foundation/models/core_data_model.h"
#include "live_features/campaign_theme/data/campaign_theme_data.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "ui/popup/popup_manager.h"
#include "ui/sequence_chain/abstract_sequence_element.h"

namespace pev {

// The theme campaign in the older callback chain. This base only listens for its popup's
// close (completed then); the session element below decides whether to open it.
class CampaignThemeSequenceController : public AbstractSequenceElement {
  public:
    static constexpr const char* kTypeName = "CampaignThemeSequenceController";
    static constexpr const char* kPopupName = "Popup_CampaignTheme";

    void Construct(std::shared_ptr<PopupManager> popupManager,
                   di::Optional<CampaignThemeDataModel> campaignThemeDataModel);
    void StartElementSequence() override;
    // Opens the popup and marks the period shown; false (logged) when it did not open.
    bool OpenCampaignPopup();
    void OnPopupClosed(Popup* popup);
    void CompleteSequence();

  protected:
    void OnDestroy() override { closed_.Reset(); }
    void Subscribe();

    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<CampaignThemeDataModel> _campaignThemeDataModel;
    Subscription closed_;
};

// The "Session" chain's element: from level 14, once per renewal period, for a player who
// has not bought the package; no action otherwise.
class CampaignThemeSessionSequenceController : public CampaignThemeSequenceController {
  public:
    static constexpr const char* kTypeName = "CampaignThemeSessionSequenceController";

    void StartElementSequence() override;

  private:
    friend struct di::InjectAccess;
    void Constructor(di::Optional<CoreDataModel> coreDataModel) {
        _coreDataModel = std::move(coreDataModel).Get();
    }

    std::shared_ptr<CoreDataModel> _coreDataModel;
};

}  // namespace pev
