#pragma once

#include <memory>

namespace pev {

class WinStreakAudioController;
class WinStreakDataController;

// What a rung bar hands its step to when the rung is full and the step unclaimed: the step
// claim button's listener on the bar's claim-button object implements it.
class IWinStreakStepClaimButton {
  public:
    virtual ~IWinStreakStepClaimButton() = default;
    virtual void Init(int stepIndex,
                      std::shared_ptr<WinStreakDataController> winStreakDataController,
                      std::shared_ptr<WinStreakAudioController> winStreakAudioController) = 0;
};

}  // namespace pev
