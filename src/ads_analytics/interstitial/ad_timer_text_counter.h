#pragma once

#include <memory>

#include "ads_analytics/interstitial/interstitial_show_per_time.h"
#include "foundation/behaviours/slow_behaviour.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/text.h"
#include "startup/ads/i_ads_controller.h"

namespace pev {

// A debug text of the interstitial timer: the gameplay seconds since the last full-screen ad
// against the time the current level's range asks for.
class AdTimerTextCounter : public SlowBehaviour {
  public:
    static constexpr const char* kRemoveAds = "You have Remove Ads!";
    static constexpr const char* kOpeningLevel = "Complete Opening Level";
    static constexpr const char* kSpentTime = "Spent Time: {0} / {1}";

    engine::Ref<engine::Text> textTimer;

  protected:
    void SlowLateTick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PlayerData> playerData,
                   std::shared_ptr<CoreDataModel> coreDataModel,
                   std::shared_ptr<IAdsController> adsController);

    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    int _currentLevel = 0;
    std::shared_ptr<InterstitialShowPerTime> _interstitialShowPerTime;
    bool isPerTime = false;
    std::shared_ptr<IAdsController> _adsController;
};

}  // namespace pev
