/*
 * Describes the remote rules of three rewarded placements and the initializers that load them.
 * Each initializer hands its PathData to the shared remote-data base and names its own saved file,
 * remote key and resource path. Play-on and life shop use the plain record, while pre-play extends
 * it with a level and also carries a gifts asset.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "foundation/save/i_has_version.h"
#include "gameplay/level/pre_game_play_objects.h"
#include "platform/base/json_fields.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "startup/remote_data/remote_service_data_initializer.h"

namespace pev {

// A rewarded placement's remote rules: the daily cap of watches.
class RewardedAdRemoteDataBase : public IHasVersion {
  public:
    int Version() const override { return version; }

    std::int32_t version = 0;
    // The play-on placement reads the initial 0 as switched off.
    std::int32_t maxRewardedCount = 0;

    // A new field must be added to this list as well to take part in the JSON.
    PEV_JSON_FIELDS(RewardedAdRemoteDataBase, version, maxRewardedCount)
};

// The pre-play bar is offered only above this level.
class RewardedAdRemoteDataPrePlay : public RewardedAdRemoteDataBase {
  public:
    // Any loaded record replaces the placement's own default of 3, so a record that leaves this at
    // 0 gives 0.
    std::int32_t openingLevel = 0;

    PEV_JSON_FIELDS_DERIVED(RewardedAdRemoteDataPrePlay, RewardedAdRemoteDataBase, openingLevel)
};

class RewardedAdPrePlayInitializer
    : public RemoteServiceDataInitializer<RewardedAdRemoteDataPrePlay> {
  public:
    static constexpr const char* kPersistentFileName = "rewardedpreplay";
    static constexpr const char* kRemoteConfigKey = "RewardedAdPrePlay";
    static constexpr const char* kResourcesFilePath = "RewardedAdPrePlay";

    // The gifts come by injection and not from the remote record. Inside the parentheses the name
    // means the parameter, which hides the member.
    PEV_INJECT(RewardedAdPrePlayInitializer, PathData pathData,
               engine::Ref<PreGamePlayObjects> rewardedAdPrePlayRewards)
        : RemoteServiceDataInitializer(std::move(pathData)),
          rewardedAdPrePlayRewards(std::move(rewardedAdPrePlayRewards)) {}

    // The gifts of a watched pre-play video (editor data); null when none is set.
    engine::Ref<PreGamePlayObjects> rewardedAdPrePlayRewards;
};

class RewardedAdPlayOnInitializer : public RemoteServiceDataInitializer<RewardedAdRemoteDataBase> {
  public:
    static constexpr const char* kPersistentFileName = "rewardedplayon";
    static constexpr const char* kRemoteConfigKey = "RewardedAdPlayOn";
    static constexpr const char* kResourcesFilePath = "RewardedAdPlayOn";

    PEV_INJECT(RewardedAdPlayOnInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}
};

// Shares its record type with play-on but is a class of its own, so each has a separate saved file
// and remote key.
class RewardedAdLifeShopInitializer
    : public RemoteServiceDataInitializer<RewardedAdRemoteDataBase> {
  public:
    static constexpr const char* kPersistentFileName = "rewardedlifeshop";
    static constexpr const char* kRemoteConfigKey = "RewardedAdLifeShop";
    static constexpr const char* kResourcesFilePath = "RewardedAdLifeShop";

    PEV_INJECT(RewardedAdLifeShopInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}
};

}  // namespace pev
