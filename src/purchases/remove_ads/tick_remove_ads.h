#pragma once

#include <memory>
#include <string>

#include "ads_analytics/interstitial/interstitial_shown_model.h"
#include "foundation/models/core_data_model.h"
#include "gameplay/loop/tick_base.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "purchases/remove_ads/remove_ads.h"
#include "purchases/remove_ads/remove_ads_data_model.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// In the lose chain: after every third interstitial (every fifth from level 200 on) shown
// during this level, opens the remove-ads campaign popup and waits until it is closed;
// otherwise passes at once. Either way the popup layer's background is hidden after it.
class TickRemoveAds : public TickBase {
  public:
    static constexpr const char* kNoPopup =
        "TickRemoveAds | No popup named Popup_RemoveAdsCampaign; the chain goes on without it.";

    std::string RemoveAdsPopup = "Popup_RemoveAdsCampaign";
    int MaxCampaignLevel = 200;

    void InitTick() override;
    engine::Routine Tick() override;

    int frequency() const { return frequency_; }
    bool canPass() const { return canPass_; }
    bool canRemoveAds() const { return canRemoveAds_; }

  protected:
    void OnDestroy() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<CoreDataModel> coreDataModel,
                   std::shared_ptr<RemoveAds> removeAds,
                   std::shared_ptr<RemoveAdsDataModel> removeAdsDataModel,
                   std::shared_ptr<InterstitialShownModel> interstitialShownModel);

    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<RemoveAds> _removeAds;
    std::shared_ptr<RemoveAdsDataModel> _removeAdsDataModel;
    std::shared_ptr<InterstitialShownModel> _InterstitialShownModel;
    int frequency_ = 3;
    bool canPass_ = false;
    bool canRemoveAds_ = false;
    // Both end with the step: the models and the popup stack outlive the level.
    Subscription _countChanged;
    Subscription _popupClosed;
};

}  // namespace pev
