#pragma once

// The short names of the save files, one per persisted model (the file is
// "PD/" + name + ".json"). Each feature's provider passes its own; they are gathered here
// so that the migration of old saves and the backups see the whole set.
namespace pev::SaveFileNames {

inline constexpr const char* PlayerData = "pyr";
inline constexpr const char* CoreData = "crd";
inline constexpr const char* SettingsData = "sts";
inline constexpr const char* AnalyticsData = "als";
inline constexpr const char* ConceptData = "cpt";
inline constexpr const char* TutorialData = "tol";
inline constexpr const char* PlayOnCommonData = "ponc";
inline constexpr const char* LevelResultData = "lrdm";
inline constexpr const char* CrownData = "cwd";
inline constexpr const char* BattlePassData = "bps";
inline constexpr const char* PiggyBankData = "pgbk";
inline constexpr const char* WinStreakData = "wsdm";
inline constexpr const char* DailyEventData = "det";
inline constexpr const char* DailyRewardData = "dre";
inline constexpr const char* EndlessTreasureData = "etdm";
inline constexpr const char* ShopRewardsData = "srdm";
inline constexpr const char* RemoveAdsData = "rva";
inline constexpr const char* CampaignThemeData = "cte";
inline constexpr const char* RewardedCampaignData = "rcn";
inline constexpr const char* CrossPromoData = "cpdm";
inline constexpr const char* InterstitialShownData = "isw";
inline constexpr const char* RewardedBannerData = "rbr";
// The four rewarded-ad placements share one model and handler and differ only by file.
inline constexpr const char* RewardedAdLifeShop = "ral";
inline constexpr const char* RewardedAdPlayOn = "rapo";
inline constexpr const char* RewardedAdPrePlay = "rapp";
inline constexpr const char* RewardedAdDailyReward = "dra";
inline constexpr const char* OffersData = "odm";
inline constexpr const char* OffersNotificationData = "ondm";
inline constexpr const char* OffersSequenceData = "osdm";
inline constexpr const char* TierData = "ofrts";
inline constexpr const char* BannersData = "bandm";
inline constexpr const char* TraditionalData = "tradm";
inline constexpr const char* BuyOneGetTwoData = "bogtdm";
inline constexpr const char* ChooseOneData = "codm";
inline constexpr const char* EnchantedPathData = "epdm";
inline constexpr const char* GrowingData = "grwdm";
inline constexpr const char* PickOneBuyAllData = "pobadm";
// The store transactions whose purchase has been granted (each is granted once).
inline constexpr const char* IAPTransactionData = "iapt";

}  // namespace pev::SaveFileNames
