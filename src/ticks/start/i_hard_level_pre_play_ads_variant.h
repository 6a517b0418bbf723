#pragma once

#include <string>

namespace pev {

// The pre-play bar's name for the current level's difficulty ("Bar_PrePlayADS", or its
// "_Hard" / "_SuperHard" form). The level-end subsystem implements it from its hard-level
// lists (HardLevelPrePlayAdsVariant).
class IHardLevelPrePlayAdsVariant {
  public:
    virtual ~IHardLevelPrePlayAdsVariant() = default;
    virtual std::string SetLevelString() = 0;
};

}  // namespace pev
