#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/data_asset.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"

namespace pev {

// How one campaign looks: its texts' keys and the backgrounds of its popup and map button.
struct DefaultRewardedCampaignDataModel {
    std::string Description;
    std::string CampaignSloganLocalizationKey;
    std::string CampaignHeaderLocalizationKey;
    engine::Ref<const engine::ObjectTemplate> CampaignPopupBg;
    engine::Ref<const engine::ObjectTemplate> CampaignMapButtonBg;
};

class DefaultRewardedCampaignDataSO : public engine::DataAsset {
  public:
    DefaultRewardedCampaignDataModel DefaultRewardedData;
};

// The campaigns' looks by description, shipped with the app. The dictionary is kept as two
// parallel lists; an asset that ships only the list has it rebuilt when it loads.
class DefaultRewardedCampaignDataHolder : public engine::DataAsset {
  public:
    static constexpr const char* kAssetKey = "DefaultRewardedCampaignDataHolder";
    static constexpr const char* kNoPresentation =
        "DefaultRewardedCampaignDataHolder | No presentation for the campaign '{0}'; its texts "
        "stay empty and it has no background.";
    static constexpr const char* kNoAsset =
        "DefaultRewardedCampaignDataHolder | The asset is missing; no campaign has a "
        "presentation.";

    struct RewardedCampaignDefaultDataDictionary {
        std::vector<std::string> keys;
        std::vector<DefaultRewardedCampaignDataModel> values;
    };

    std::vector<engine::Ref<DefaultRewardedCampaignDataSO>> defaultRewardedCampaignDataSoList;
    RewardedCampaignDefaultDataDictionary rewardedCampaignDefaultDataDictionary;

    void OnLoaded() override;
    // Rebuilds the dictionary from the list: each present entry under its Description.
    void SyncDataSets();

    // The entry of that description, or null (with a warning).
    const DefaultRewardedCampaignDataModel* Find(const std::string& description) const;

    // Each reads the shipped asset afresh; an unknown description gives an empty key or no
    // background.
    static std::string GetRewardedCampaignHeaderLocalizationKey(const std::string& description);
    static std::string GetRewardedCampaignSloganLocalizationKey(const std::string& description);
    static engine::Ref<const engine::ObjectTemplate> GetRewardedCampaignMapButtonBg(
        const std::string& description);
    static engine::Ref<const engine::ObjectTemplate> GetRewardedCampaignPopupBg(
        const std::string& description);

  private:
    static const DefaultRewardedCampaignDataModel* Lookup(const std::string& description);
};

}  // namespace pev
