#pragma once

#include <memory>

#include "boosters/bottom/bottom_booster_job.h"

namespace pev {

class ItemHolder;
class UIHolder;

// Pulls three free items of one goal kind to the magnet button; each arrival reports
// completion, so a use completes three times.
class MagnetJob : public BottomBoosterJob {
  public:
    static constexpr int MagnetItemCount = 3;
    static constexpr float kTargetDepth = 3.0f;

    std::string BottomBoosterAnimationSound() const override { return "MagnetJobAnimationSound"; }
    std::string BottomBoosterHapticName() const override { return "MagnetJobAnimationHaptic"; }
    void DoJob(std::function<void()> onJobDone) override;

  private:
    friend struct pev::di::InjectAccess;
    void Constructor(std::shared_ptr<ItemHolder> itemHolder, std::shared_ptr<UIHolder> uiHolder) {
        _itemHolder = std::move(itemHolder);
        _uiHolder = std::move(uiHolder);
    }

    std::shared_ptr<ItemHolder> _itemHolder;
    std::shared_ptr<UIHolder> _uiHolder;
};

}  // namespace pev
