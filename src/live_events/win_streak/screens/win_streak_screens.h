#pragma once

#include <memory>
#include <optional>

#include "foundation/player_data/consumable_item.h"
#include "platform/di/container.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace pev {

class ConsumableItemUIHelper;
class WinStreakAudioController;
class WinStreakDataController;
namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

// The win streak's info screen ("Screen_WinStreak_Info"): plays its sound when it starts.
class WinStreakInfoPopup : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "WinStreakInfoPopup";

    std::shared_ptr<WinStreakAudioController> _winStreakAudioController;
    PEV_INJECT_FIELDS(di::Field(&WinStreakInfoPopup::_winStreakAudioController))

  protected:
    void Start() override;
};

class WinStreakUnclaimedScreenReward;

// The unclaimed-rewards screen ("Screen_WinStreak_UnclaimedRewards"): one entry per item of
// every reached, unclaimed step's rewards, built once when the screen is made.
class WinScreenUnclaimedRewardScreenUI : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "WinScreenUnclaimedRewardScreenUI";

    engine::Ref<WinStreakUnclaimedScreenReward> _rewardTemplate;
    engine::Ref<engine::Transform> _rewardsParentTransform;

    void Construct(std::shared_ptr<WinStreakDataController> winStreakDataController,
                   std::shared_ptr<di::IInstantiator> instantiator);
    void SetUI();

  private:
    std::shared_ptr<WinStreakDataController> _winStreakDataController;
    std::shared_ptr<di::IInstantiator> _instantiator;
};

// One reward of the unclaimed-rewards screen: its picture and its amount (or duration).
class WinStreakUnclaimedScreenReward : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "WinStreakUnclaimedScreenReward";

    engine::Ref<ConsumableItemUIHelper> _uiHelper;
    engine::Ref<engine::Image> _rewardImage;
    engine::Ref<engine::Text> _rewardCount;

    // The item comes only as the creator's extra argument.
    void Construct(std::optional<ConsumableItem> consumableItem);
    void SetUI();
    const std::optional<ConsumableItem>& Reward() const { return _reward; }

  private:
    std::optional<ConsumableItem> _reward;
};

}  // namespace pev
