#pragma once

#include <memory>

#include "ads_analytics/middle_men/middle_men_contracts.h"
#include "foundation/models/core_data_model.h"
#include "levelend/play_on/play_on_banner_state.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "ui/buttons/banners/banner_contracts.h"

namespace pev {

// Keeps the buyer flags and the game-server id as analytics user properties ("1" or "0"):
// the whole set once per app run, then each flag again when it changes.
class AnalyticsUserPropertyMiddleMan : public di::IDisposable {
  public:
    static constexpr const char* kIsBuyer = "isBuyer";
    static constexpr const char* kIsBpActive = "isBPActive";
    static constexpr const char* kIsBpBuyer = "isBPBuyer";
    static constexpr const char* kIsBannerBuyer = "isBannerBuyer";
    static constexpr const char* kNakamaId = "NakamaID";

    PEV_INJECT(AnalyticsUserPropertyMiddleMan, di::Optional<CoreDataModel> coreDataModel,
               di::Optional<IBattlePassOwnership> battlePassDataModel,
               di::Optional<IGameServerUser> gameServerSystem,
               di::Optional<BannersDataModel> bannersDataModel);
    ~AnalyticsUserPropertyMiddleMan() override;

    void SetUserPropertiesOnce();
    void Dispose() override;

    // The flag lives as long as the app; tests start a new run.
    static void ResetForTests() { _isPropertiesSet = false; }

  private:
    void SetBattlePassProperties();

    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<IBattlePassOwnership> _battlePassDataModel;
    std::shared_ptr<IGameServerUser> _gameServerSystem;
    std::shared_ptr<BannersDataModel> _bannersDataModel;
    static inline bool _isPropertiesSet = false;
    SubscriptionBag subscriptions_;
};

}  // namespace pev
