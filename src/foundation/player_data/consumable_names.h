#pragma once

namespace pev {

// The names of the consumables as the catalogue and the save files spell them; each value
// equals its constant's name. Compared ordinally, case-sensitive.
struct ConsumableNames {
    static constexpr const char* VirtualCurrency = "VirtualCurrency";
    static constexpr const char* Energy = "Energy";
    static constexpr const char* MetaCurrency = "MetaCurrency";
    static constexpr const char* CollectablePoint1 = "CollectablePoint1";
    static constexpr const char* GPBooster1 = "GPBooster1";
    static constexpr const char* GPBooster2 = "GPBooster2";
    static constexpr const char* GPBooster3 = "GPBooster3";
    static constexpr const char* GPBooster4 = "GPBooster4";
    static constexpr const char* MPPowerUp1 = "MPPowerUp1";
    static constexpr const char* MPPowerUp2 = "MPPowerUp2";
    static constexpr const char* MPPowerUp3 = "MPPowerUp3";
    static constexpr const char* EnergyBank = "EnergyBank";
    static constexpr const char* UnlimitedEnergy = "UnlimitedEnergy";
    static constexpr const char* MPPowerUpUnlimited1 = "MPPowerUpUnlimited1";
    static constexpr const char* MPPowerUpUnlimited2 = "MPPowerUpUnlimited2";
    static constexpr const char* MPPowerUpUnlimited3 = "MPPowerUpUnlimited3";
    static constexpr const char* RemoveAds = "RemoveAds";
};

}  // namespace pev
