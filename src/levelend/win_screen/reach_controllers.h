#pragma once

namespace pev {

// The level-reach chest as the win screen sees it. The reward features bind the real one;
// while none is bound the win screen takes the feature as not running.
class ILevelReachController {
  public:
    virtual ~ILevelReachController() = default;
    // The feature runs for this player (its progress bar may show).
    virtual bool IsSystemAvailable() const = 0;
    // A completed chest waits to be claimed.
    virtual bool IsRewardAvailable() const = 0;
};

// The star-reach chest, as above.
class IStarReachController {
  public:
    virtual ~IStarReachController() = default;
    virtual bool IsSystemAvailable() const = 0;
    virtual bool IsRewardAvailable() const = 0;
};

}  // namespace pev
