#pragma once

#include <memory>
#include <optional>

#include "foundation/player_data/consumable_data.h"
#include "foundation/player_data/consumable_item.h"
#include "live_events/battle_pass/controller/battle_pass_controller.h"
#include "platform/di/container.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/text.h"
#include "ui/buttons/services/in_out_controller.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

class ConsumableItemUIHelper;
class BattlePassReminderPopupReward;
class BattlePassUnclaimedScreenReward;

// "Popup_BattlePass_Reminder": the premium rewards a player without the pass has already
// passed, steps 1 up to the one before the earned step (step 0's comes with the purchase).
class BattlePassReminderPopupUI : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "BattlePassReminderPopupUI";
    static constexpr float kScrollDuration = 1.0f;

    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<BattlePassReminderPopupReward> _paidRewardTemplate;
    engine::Ref<engine::Transform> _rewardsParentTransform;
    std::string _eventSource;

    void SetUI();
    int CellCount() const { return _cellCount; }

  protected:
    void OnEnable() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<BattlePassController> battlePassController,
                   std::shared_ptr<di::IInstantiator> instantiator);

    std::shared_ptr<BattlePassController> _battlePassController;
    std::shared_ptr<di::IInstantiator> _instantiator;
    int _cellCount = 0;
};

// One premium reward of the reminder: its picture and amount, or the step's chest for
// several items.
class BattlePassReminderPopupReward : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "BattlePassReminderPopupReward";

    engine::Ref<ConsumableItemUIHelper> _uiHelper;
    engine::Ref<engine::Image> _rewardImage;
    engine::Ref<engine::Text> _rewardCount;
    engine::Ref<engine::Image> _chestImage;

    void SetUI();
    const ConsumableData& Reward() const { return _reward; }
    int RewardIndex() const { return _rewardIndex; }

  private:
    friend struct di::InjectAccess;
    // The step comes only as the creator's extra argument; the cell reads its paid reward.
    void Construct(std::shared_ptr<BattlePassController> battlePassController,
                   std::optional<int> rewardIndex);

    std::shared_ptr<BattlePassController> _battlePassController;
    ConsumableData _reward;
    int _rewardIndex = -1;
};

// "Screen_BattlePass_UnclaimedRewards": one entry per item of what an ended pass left
// unclaimed, built once when the screen is made.
class BattlePassUnclaimedRewardScreenUI : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "BattlePassUnclaimedRewardScreenUI";

    engine::Ref<BattlePassUnclaimedScreenReward> _rewardTemplate;
    engine::Ref<engine::Transform> _rewardsParentTransform;

    void SetUI();

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<BattlePassController> battlePassController,
                   std::shared_ptr<di::IInstantiator> instantiator);

    std::shared_ptr<BattlePassController> _battlePassController;
    std::shared_ptr<di::IInstantiator> _instantiator;
};

class BattlePassUnclaimedScreenReward : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "BattlePassUnclaimedScreenReward";

    engine::Ref<ConsumableItemUIHelper> _uiHelper;
    engine::Ref<engine::Image> _rewardImage;
    engine::Ref<engine::Text> _rewardCount;

    void SetUI();
    const std::optional<ConsumableItem>& Reward() const { return _reward; }

  private:
    friend struct di::InjectAccess;
    void Construct(std::optional<ConsumableItem> consumableItem);

    std::optional<ConsumableItem> _reward;
};

// Pays everything an ended pass left unclaimed, flies it from the button and moves on to
// "Popup_BattlePass_Finished". Hidden at the first tap, so it pays once.
class BattlePassUnclaimedRewardButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "BattlePassUnclaimedRewardButtonListener";
    static constexpr int kLayerOrder = 20;

    engine::Ref<InOutController<ConsumableData>> _floatInOutController;

    void ClosePopup();

  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<BattlePassController> battlePassController,
                   std::shared_ptr<InOutControllerReferences> inOutControllerReferences,
                   std::shared_ptr<PopupManager> popupManager);

    std::shared_ptr<BattlePassController> _battlePassController;
    std::shared_ptr<InOutControllerReferences> _inOutControllerReferences;
    std::shared_ptr<PopupManager> _popupManager;
};

// "Screen_BattlePass_BonusBank": pays the full bank when first shown, flies the coins from
// the world origin and closes itself. Shown again under a closed popup, it pays nothing.
class BattlePassBonusBankClaimController : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "BattlePassBonusBankClaimController";
    static constexpr int kLayerOrder = -1;

    engine::Ref<InOutController<ConsumableData>> _chestInOutControllerReferences;

  protected:
    void OnEnable() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<BattlePassController> battlePassController,
                   std::shared_ptr<InOutControllerReferences> inOutControllerReferences);
    void Close();

    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<BattlePassController> _battlePassController;
    std::shared_ptr<InOutControllerReferences> _inOutControllerReferences;
    bool _claimed = false;
};

}  // namespace pev
