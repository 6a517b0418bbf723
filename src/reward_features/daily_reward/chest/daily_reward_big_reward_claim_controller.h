#pragma once

#include <memory>

#include "economy/inout/screens/claim_screen_reference_holders.h"
#include "foundation/player_data/consumable_data.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "reward_features/daily_reward/chest/daily_reward_big_reward_ui.h"
#include "reward_features/daily_reward/chest/daily_reward_chest_in_out_controller.h"
#include "reward_features/daily_reward/controller/daily_reward_controllers.h"
#include "ui/buttons/services/in_out_controller.h"

namespace pev {

// Starts the paid streak chest's presentation when the claim shows it: the chest leaves its
// mark on the track for the popup's chest screen.
class DailyRewardBigRewardClaimController : public engine::Behaviour {
  public:
    static constexpr const char* kSortingLayer = "UI";
    static constexpr int kLayerOrder = 21;

    engine::Ref<DailyRewardChestInOutController> _chestInOutControllerReferences;
    engine::Ref<DailyRewardBigRewardUIManager> _dailyRewardBigRewardUIManager;
    engine::Ref<engine::Transform> _chestEndPosition;
    engine::Ref<ChestScreenReferenceHolder> _chestScreenReferenceHolder;

    // What the claim committed of the chest; without it the chest's table contents show.
    void SetPaidContents(const ConsumableData& paid) {
        paid_ = paid.Copy();
        hasPaid_ = true;
    }
    void SetConsumableData();
    void StartChestInOut();
    const ConsumableData& ChestInOutData() const { return _chestInOutData; }

    void Construct(std::shared_ptr<DailyRewardBigPackageController> bigPackageController,
                   di::Optional<InOutControllerReferences> references);

  protected:
    void OnEnable() override { StartChestInOut(); }

  private:
    std::shared_ptr<DailyRewardBigPackageController> _bigPackageController;
    std::shared_ptr<InOutControllerReferences> _references;
    ConsumableData _chestInOutData;
    ConsumableData paid_;
    bool hasPaid_ = false;
};

}  // namespace pev
