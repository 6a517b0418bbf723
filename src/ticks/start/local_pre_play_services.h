#pragma once

#include <cstdint>
#include <string>

#include "platform/di/injection.h"
#include "ticks/start/i_hard_level_pre_play_ads_variant.h"
#include "ticks/start/i_rewarded_ad_pre_play.h"

namespace pev {

// Stand-in while no hard-level lists exist: every level is normal.
class LocalHardLevelPrePlayAdsVariant : public IHardLevelPrePlayAdsVariant {
  public:
    static constexpr const char* kNormalName = "Bar_PrePlayADS";
    using Interfaces = di::TypeList<IHardLevelPrePlayAdsVariant>;

    std::string SetLevelString() override { return kNormalName; }
};

// Stand-in while no pre-play rewarded ad exists: nothing was ever rewarded, and the bar's
// opening level is the default one.
class LocalRewardedAdPrePlay : public IRewardedAdPrePlay {
  public:
    static constexpr std::int32_t kDefaultOpeningLevel = 3;
    using Interfaces = di::TypeList<IRewardedAdPrePlay>;

    bool CanSpawnRocket() const override { return false; }
    std::int32_t OpeningLevel() const override { return kDefaultOpeningLevel; }
};

}  // namespace pev
