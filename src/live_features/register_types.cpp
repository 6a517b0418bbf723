#include "live_features/register_types.h"

#include "live_features/endless_treasure/sequence/endless_treasure_sequence_controllers.h"
#include "live_features/rewarded_campaign/controller/rewarded_campaign_system_controller.h"
#include "live_features/rewarded_campaign/data/default_rewarded_campaign_data.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/field_codec.h"

namespace pev {

namespace {

void RegisterEndlessTreasureTypes() {
    di::RegisterComponent<EndlessTreasureMapSequenceController>(
        EndlessTreasureMapSequenceController::kTypeName);
    di::RegisterComponent<EndlessTreasureSessionSequenceController>(
        EndlessTreasureSessionSequenceController::kTypeName);
}

void RegisterRewardedCampaignTypes() {
    engine::RegisterStruct<DefaultRewardedCampaignDataModel>()
        .Field("Description", &DefaultRewardedCampaignDataModel::Description)
        .Field("CampaignSloganLocalizationKey",
               &DefaultRewardedCampaignDataModel::CampaignSloganLocalizationKey)
        .Field("CampaignHeaderLocalizationKey",
               &DefaultRewardedCampaignDataModel::CampaignHeaderLocalizationKey)
        .Field("CampaignPopupBg", &DefaultRewardedCampaignDataModel::CampaignPopupBg)
        .Field("CampaignMapButtonBg", &DefaultRewardedCampaignDataModel::CampaignMapButtonBg);
    using Dictionary = DefaultRewardedCampaignDataHolder::RewardedCampaignDefaultDataDictionary;
    engine::RegisterStruct<Dictionary>()
        .Field("keys", &Dictionary::keys)
        .Field("values", &Dictionary::values);
    di::RegisterDataAsset<DefaultRewardedCampaignDataSO>("DefaultRewardedCampaignDataSO")
        .Field("DefaultRewardedData", &DefaultRewardedCampaignDataSO::DefaultRewardedData);
    di::RegisterDataAsset<DefaultRewardedCampaignDataHolder>("DefaultRewardedCampaignDataHolder")
        .Field("defaultRewardedCampaignDataSoList",
               &DefaultRewardedCampaignDataHolder::defaultRewardedCampaignDataSoList)
        .Field("rewardedCampaignDefaultDataDictionary",
               &DefaultRewardedCampaignDataHolder::rewardedCampaignDefaultDataDictionary);
    di::RegisterComponent<RewardedCampaignOnPopupOpenDataActions>(
        "RewardedCampaignOnPopupOpenDataActions");
}

}  // namespace

// Each feature's views and elements register here as they are built.
void RegisterLiveFeaturesTypes() {
    RegisterEndlessTreasureTypes();
    RegisterRewardedCampaignTypes();
}

}  // namespace pev
