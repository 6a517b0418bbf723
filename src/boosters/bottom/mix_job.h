#pragma once

#include <memory>

#include "boosters/bottom/bottom_booster_job.h"
#include "platform/engine/ref.h"

namespace pev {

class ItemHolder;
class MixView;

// Stirs every free board item for the view's TurnDuration; the use completes at its end.
class MixJob : public BottomBoosterJob {
  public:
    std::string BottomBoosterAnimationSound() const override { return "MixJobAnimationSound"; }
    std::string BottomBoosterHapticName() const override { return "MixJobAnimationHaptic"; }
    void DoJob(std::function<void()> onJobDone) override;

  private:
    friend struct pev::di::InjectAccess;
    void Constructor(engine::Ref<MixView> mixView, std::shared_ptr<ItemHolder> itemHolder);

    std::shared_ptr<ItemHolder> _itemHolder;
    engine::Ref<MixView> _mixView;
};

}  // namespace pev
