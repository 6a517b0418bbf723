/*
 * Finds a campaign's texts and backgrounds by its description. Loading the asset fills the
 * dictionary if it is empty; each static getter then goes through Lookup, which loads the asset
 * and hands the search to Find. A missing asset and an unknown description log different warnings
 * but give the caller the same empty result.
 */
#include "live_features/rewarded_campaign/data/default_rewarded_campaign_data.h"

#include "platform/base/composite_format.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"

namespace pev {

void DefaultRewardedCampaignDataHolder::OnLoaded() {
    // A dictionary that ships with keys is kept as it is, so later edits to the list reach it only
    // through SyncDataSets.
    if (rewardedCampaignDefaultDataDictionary.keys.empty()) SyncDataSets();
}

void DefaultRewardedCampaignDataHolder::SyncDataSets() {
    auto& dictionary = rewardedCampaignDefaultDataDictionary;
    // Both lists are emptied first, so a second run does not add every entry twice.
    dictionary.keys.clear();
    dictionary.values.clear();
    for (const auto& entry : defaultRewardedCampaignDataSoList) {
        // An empty slot is skipped for both lists alike, which keeps each key at the same index as
        // its value.
        if (!entry) continue;
        dictionary.keys.push_back(entry->DefaultRewardedData.Description);
        dictionary.values.push_back(entry->DefaultRewardedData);
    }
}

const DefaultRewardedCampaignDataModel* DefaultRewardedCampaignDataHolder::Find(
    const std::string& description) const {
    const auto& dictionary = rewardedCampaignDefaultDataDictionary;
    // Stops at the end of the shorter list, so 3 keys with 2 values never read past the values.
    // With duplicate descriptions the first one wins.
    for (std::size_t i = 0; i < dictionary.keys.size() && i < dictionary.values.size(); ++i) {
        // Points into the values list; SyncDataSets makes such a pointer invalid.
        if (dictionary.keys[i] == description) return &dictionary.values[i];
    }
    engine::Debug::LogWarning(Format(kNoPresentation, description));
    return nullptr;
}

const DefaultRewardedCampaignDataModel* DefaultRewardedCampaignDataHolder::Lookup(
    const std::string& description) {
    const auto* holder =
        engine::AssetLibrary::Instance().Load<DefaultRewardedCampaignDataHolder>(kAssetKey);
    if (!holder) {
        engine::Debug::LogWarning(kNoAsset);
        return nullptr;
    }
    return holder->Find(description);
}

std::string DefaultRewardedCampaignDataHolder::GetRewardedCampaignHeaderLocalizationKey(
    const std::string& description) {
    const auto* data = Lookup(description);
    // Returned as a copy, so the caller need not keep the asset or the entry.
    return data ? data->CampaignHeaderLocalizationKey : std::string();
}

std::string DefaultRewardedCampaignDataHolder::GetRewardedCampaignSloganLocalizationKey(
    const std::string& description) {
    const auto* data = Lookup(description);
    return data ? data->CampaignSloganLocalizationKey : std::string();
}

engine::Ref<const engine::ObjectTemplate>
DefaultRewardedCampaignDataHolder::GetRewardedCampaignMapButtonBg(const std::string& description) {
    const auto* data = Lookup(description);
    // The empty Ref means no background, whether the asset or the entry was missing.
    return data ? data->CampaignMapButtonBg : engine::Ref<const engine::ObjectTemplate>();
}

engine::Ref<const engine::ObjectTemplate>
DefaultRewardedCampaignDataHolder::GetRewardedCampaignPopupBg(const std::string& description) {
    const auto* data = Lookup(description);
    return data ? data->CampaignPopupBg : engine::Ref<const engine::ObjectTemplate>();
}

}  // namespace pev
