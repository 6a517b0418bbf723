#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/time/i_network_time_manager.h"
#include "live_features/campaign_theme/data/campaign_theme_data.h"
#include "platform/base/date_time.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "purchases/store/iap_controller.h"

namespace pev {

// The theme campaign's rules: the current entry from the clock (once per run), the weekly
// renewal of its popup, and the purchase of its package.
class CampaignTheme {
  public:
    static constexpr const char* kPurchaseException =
        "Exception on CampaignTheme OnPurchaseSuccess. {0}";

    void Construct(std::shared_ptr<CoreDataModel> coreDataModel,
                   std::shared_ptr<CampaignThemeDataModel> campaignThemeModel,
                   di::Optional<IAPController<PlayerData>> iapController,
                   std::shared_ptr<CampaignThemeDataSO> campaignThemeDataSo,
                   di::Optional<INetworkTimeManager> networkTimeManager);

    bool SetCurrentCampaignIndex();
    // The renewal check; the map button runs it once per map load.
    void StartAction();
    bool IsCurrentLevelValid(const CampaignThemeDatas& campaignData) const;
    std::int32_t CalculateNextRenewDateTime(const CampaignThemeDatas& campaignData) const;
    void CalculateNextPopupTime(std::int32_t renewDay);
    void OnPurchaseSuccess(const IAPControllerBase::ProductPtr& product, double localizedPrice,
                           const std::string& isoCurrencyCode);

    // The current entry, or null.
    const CampaignThemeDatas* CurrentCampaign() const;
    bool IsListeningForPurchases() const { return purchase_.Active(); }
    DateTime UtcNow() const;

  private:
    void ScheduleStep();

    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<CampaignThemeDataModel> _campaignThemeModel;
    std::shared_ptr<IAPControllerBase> _iapController;
    std::shared_ptr<CampaignThemeDataSO> _campaignThemeDataSo;
    std::shared_ptr<INetworkTimeManager> _networkTimeManager;
    std::int32_t nextRenewDayCount = 0;
    std::int64_t remainingSeconds_ = 0;
    Subscription purchase_;
};

}  // namespace pev
