#pragma once

#include <string>

#include "platform/base/event.h"

namespace pev {

// The pre-play rewarded placement as its bar sees it; the ads subsystem's RewardedAdPrePlay
// implements it next to the level start's IRewardedAdPrePlay.
class IPrePlayRewardedPlacement {
  public:
    virtual ~IPrePlayRewardedPlacement() = default;
    // Raised after the rocket reward was marked for the level start.
    virtual EventSink<> OnRewardClaim() = 0;
    virtual EventSink<> OnRewardFailedToClaim() = 0;
    // The reward display's name; nothing sets it, so it stays empty.
    virtual const std::string& prePlayAdsRewardName() const = 0;
    virtual void OnRewardedSuccess() = 0;
    virtual void OnRewardedFail() = 0;
};

}  // namespace pev
