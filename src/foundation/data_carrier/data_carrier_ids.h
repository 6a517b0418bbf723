#pragma once

namespace pev {

// Binding ids of the data carriers. The installer binds each carrier once per id and carried
// type; the same id with another type is a different binding.
struct DataCarrierIds {
    static constexpr const char* GameWinRewardsId = "GameWinRewards";
    static constexpr const char* CurrentInAppRewardsId = "CurrentInAppRewards";
    static constexpr const char* MenuPlayPowerUpsId = "MenuPlayPowerUps";
    static constexpr const char* ConceptPreviewIndexId = "ConceptPreviewIndex";
    static constexpr const char* ScriptableLevelId = "ScriptableLevel";
    static constexpr const char* LevelEndDataId = "LevelEndData";
    static constexpr const char* GameLoopFieldDataId = "GameLoopFieldData";
    static constexpr const char* MoveModifierData = "MoveModifierData";
    static constexpr const char* LevelWinRewardCoinInOutPoolId = "LevelWinRewardCoinInOutPool";
    static constexpr const char* GameWinBattlePassRewardId = "GameWinBattlePassReward";
    static constexpr const char* LevelReachRewardsId = "LevelReachRewards";
    static constexpr const char* PowerUpCreateId = "PowerUpCreate";
    static constexpr const char* SlotContentDestroyId = "SlotContentDestroy";
    static constexpr const char* DiscoHitId = "DiscoHit";
    static constexpr const char* GameWinPiggyBankRewardId = "GameWinPiggyBankReward";
    // The value keeps its "Id" suffix: existing bindings look it up by this text.
    static constexpr const char* ItemDefaultColorsId = "ItemDefaultColorsId";
};

}  // namespace pev
