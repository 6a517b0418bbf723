#pragma once

#include <memory>

#include "boosters/bottom/bottom_booster_job.h"
#include "platform/engine/ref.h"

namespace pev {

class FreezeView;
class UIHolder;
namespace di {
class SignalBus;
}

// Throws the freeze bomb; at its landing the use completes and the level timer stops for
// FreezeTime seconds.
class FreezeJob : public BottomBoosterJob {
  public:
    static constexpr float FreezeTime = 10.0f;
    static constexpr float kBombDepth = 3.0f;

    std::string BottomBoosterAnimationSound() const override { return "FreezeJobAnimationSound"; }
    std::string BottomBoosterHapticName() const override { return "FreezeJobAnimationHaptic"; }
    void DoJob(std::function<void()> onJobDone) override;
    void StartFreezeTime();

  private:
    friend struct pev::di::InjectAccess;
    void Constructor(engine::Ref<FreezeView> freezeView, std::shared_ptr<di::SignalBus> signalBus,
                     std::shared_ptr<UIHolder> uiHolder);

    std::shared_ptr<di::SignalBus> _signalBus;
    engine::Ref<FreezeView> _freezeView;
    std::shared_ptr<UIHolder> _uiHolder;
};

}  // namespace pev
