#pragma once

#include <cstdint>

namespace pev {

// The pre-play rewarded placement, as the level start asks it. The ads subsystem implements
// it (RewardedAdPrePlay); LocalRewardedAdPrePlay is a fixed answer for tests.
class IRewardedAdPrePlay {
  public:
    virtual ~IRewardedAdPrePlay() = default;
    // The pre-play rewarded ad has granted its rockets.
    virtual bool CanSpawnRocket() const = 0;
    // The level after which the pre-play bar is offered.
    virtual std::int32_t OpeningLevel() const = 0;
};

}  // namespace pev
