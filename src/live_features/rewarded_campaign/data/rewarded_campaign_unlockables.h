#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/save/i_has_version.h"
#include "platform/base/json_fields.h"
#include "platform/di/injection.h"
#include "startup/remote_data/remote_service_data_initializer.h"

namespace pev {

// One amount of the reward tree: the consumable of the leaf's name.
struct RewardItem {
    std::int32_t min = 0;

    RewardItem Copy() const { return *this; }
    PEV_JSON_FIELDS(RewardItem, min)
};

struct RewardCurrencies {
    RewardItem VirtualCurrency;
    RewardItem MetaCurrency;

    RewardCurrencies Copy() const { return *this; }
    PEV_JSON_FIELDS(RewardCurrencies, VirtualCurrency, MetaCurrency)
};

struct RewardItems {
    RewardItem GPBooster1;
    RewardItem GPBooster2;
    RewardItem GPBooster3;
    RewardItem GPBooster4;
    RewardItem MPPowerUp1;
    RewardItem MPPowerUp2;
    RewardItem MPPowerUp3;

    RewardItems Copy() const { return *this; }
    PEV_JSON_FIELDS(RewardItems, GPBooster1, GPBooster2, GPBooster3, GPBooster4, MPPowerUp1,
                    MPPowerUp2, MPPowerUp3)
};

struct RewardEnergies {
    RewardItem Energy;
    RewardItem UnlimitedEnergy;
    RewardItem MPPowerUpUnlimited1;
    RewardItem MPPowerUpUnlimited2;
    RewardItem MPPowerUpUnlimited3;

    RewardEnergies Copy() const { return *this; }
    PEV_JSON_FIELDS(RewardEnergies, Energy, UnlimitedEnergy, MPPowerUpUnlimited1,
                    MPPowerUpUnlimited2, MPPowerUpUnlimited3)
};

// Every node exists with all its children, so a key the document leaves out is amount 0.
struct Guaranteed {
    RewardCurrencies currencies;
    RewardItems items;
    RewardEnergies energies;

    Guaranteed Copy() const { return *this; }
    PEV_JSON_FIELDS(Guaranteed, currencies, items, energies)
};

struct Reward {
    Guaranteed guaranteed;

    Reward Copy() const { return *this; }
    PEV_JSON_FIELDS(Reward, guaranteed)
};

// The weekday mask (Monday first) and the local start hour of a campaign's window.
struct UnlockableItemAdditionalProperties {
    std::string ActiveDays;
    std::string ActivateLocalTime;

    UnlockableItemAdditionalProperties Copy() const { return *this; }
    PEV_JSON_FIELDS(UnlockableItemAdditionalProperties, ActiveDays, ActivateLocalTime)
};

// A weekday campaign, or with the category "RewardedBanner" a banner's cool-down length.
struct UnlockableItemBase {
    std::string category;
    std::string description;
    std::string name;
    std::int64_t wait_time_sec = 0;
    Reward reward;
    UnlockableItemAdditionalProperties additional_properties;

    UnlockableItemBase Copy() const { return *this; }
    PEV_JSON_FIELDS(UnlockableItemBase, category, description, name, wait_time_sec, reward,
                    additional_properties)
};

class RewardedCampaignUnlockables : public IHasVersion {
  public:
    int Version() const override { return _version; }

    std::int32_t _version = 0;
    std::vector<UnlockableItemBase> unlockables;

    PEV_JSON_FIELDS(RewardedCampaignUnlockables, _version, unlockables)
};

// The campaigns' document: the cache "rewardedcampaignunlockables", else the shipped one; a
// remote copy replaces it only with a higher version, and then only from the next start on.
class RewardedCampaignUnlockablesInitializer
    : public RemoteServiceDataInitializer<RewardedCampaignUnlockables> {
  public:
    static constexpr const char* kPersistentFileName = "rewardedcampaignunlockables";
    static constexpr const char* kRemoteConfigKey = "RewardedCampaignUnlockables";
    static constexpr const char* kResourcesFilePath = "RewardedCampaignUnlockables";

    PEV_INJECT(RewardedCampaignUnlockablesInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}
};

}  // namespace pev
