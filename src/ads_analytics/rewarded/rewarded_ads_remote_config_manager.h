/*
 * Gives readers the one rewarded-ad record in force, leaving loading and segment choice to
 * SegmentRecordManager.
 */
#pragma once

#include <memory>

#include "ads_analytics/rewarded/rewarded_ads_data.h"
#include "ads_analytics/segments/segment_record_manager.h"
#include "platform/di/injection.h"
#include "ui/buttons/services/neighbour_services.h"

namespace pev {

// The rewarded-ad settings of the player's deep-link segment, read by the pre-level popup,
// the play-on offers and the game-win screen.
class RewardedAdsRemoteConfigManager
    : public IRewardedAdsRemoteConfigManager,
      public SegmentRecordManager<RewardedAdsDataInitializer, RewardedAdsWithDeeplink> {
  public:
    using Interfaces = di::TypeList<IRewardedAdsRemoteConfigManager>;
    // RunLoad appends the label directly, hence the trailing spaces: "Rewarded ads deeplink
    // Default".
    static constexpr const char* kDeeplink = "Rewarded ads deeplink  ";

    // The base starts the "Default" load inside its own constructor, before this class is fully
    // built.
    PEV_INJECT(RewardedAdsRemoteConfigManager,
               std::shared_ptr<RewardedAdsDataInitializer> dataInitializer,
               std::shared_ptr<IRemoteConfig> remoteConfig)
        : SegmentRecordManager(std::move(dataInitializer), std::move(remoteConfig), kDeeplink,
                               "RewardedAdsRemoteConfigManager") {}

    // Never null, even before a load has finished: it is the address of the base's record, whose
    // contents a later load overwrites in place.
    const RewardedAdsWithDeeplink* CurrentEntry() const override {
        return &SegmentRecordManager::CurrentData();
    }
    const RewardedAdsWithDeeplink& CurrentData() const {
        return SegmentRecordManager::CurrentData();
    }
};

}  // namespace pev
