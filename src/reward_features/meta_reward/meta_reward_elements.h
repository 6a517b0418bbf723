#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "foundation/models/concept_data_model.h"
#include "foundation/player_data/consumable_data.h"
#include "meta/loading/concept_loader.h"
#include "meta/rewards/meta_reward_controller.h"
#include "platform/base/event.h"
#include "platform/engine/ref.h"
#include "ui/buttons/services/in_out_controller.h"
#include "ui/sequence_chain/abstract_sequence_element.h"

namespace pev {

// The quest chain's grant of the last decorated quest's meta reward, with no animation. The
// quest is recorded as paid in the grant's turn (MetaRewardGrant): a replayed chain pays
// nothing. Completed when there is nothing to pay or the grant is committed; no action when
// the grant is refused.
class GiveMetaReward : public AbstractSequenceElement {
  public:
    static constexpr const char* kTypeName = "GiveMetaReward";
    static constexpr const char* kNoRoom = "GiveMetaReward | No room is loaded; nothing is paid.";

    void Construct(std::shared_ptr<MetaRewardController> metaRewardController,
                   engine::Ref<ConceptLoader> conceptLoader,
                   std::shared_ptr<ConceptDataModel> conceptDataModel);
    void StartElementSequence() override;

  private:
    std::shared_ptr<MetaRewardController> _metaRewardController;
    engine::Ref<ConceptLoader> _conceptLoader;
    std::shared_ptr<ConceptDataModel> _conceptDataModel;
};

// The quest's meta reward flown out of a chest into the bars. It flies only a reward granted
// in this run of the scene (the quest of the last committed grant, heard from OnGiveReward):
// a refused or earlier grant shows nothing, so the bars never grow by items not paid.
class MetaRewardChestClaim : public AbstractSequenceElement {
  public:
    static constexpr const char* kTypeName = "MetaRewardChestClaim";
    static constexpr int kLayerOrder = -1;
    static constexpr const char* kNoChest =
        "MetaRewardChestClaim | No chest flight; the reward is shown at once.";

    // Scene field: the chest reward-flight asset.
    engine::Ref<InOutController<ConsumableData>> conceptChestInOutController;

    void Construct(std::shared_ptr<MetaRewardController> metaRewardController,
                   std::shared_ptr<InOutControllerReferences> inOutControllerReferences,
                   engine::Ref<ConceptLoader> conceptLoader);
    void StartElementSequence() override;

  protected:
    void OnDestroy() override { _rewardGiven = {}; }

  private:
    // (room, quest) of the loaded room now; none without a room.
    std::optional<std::pair<std::int32_t, std::int32_t>> CurrentQuest() const;

    std::shared_ptr<MetaRewardController> _metaRewardController;
    std::shared_ptr<InOutControllerReferences> _inOutControllerReferences;
    engine::Ref<ConceptLoader> _conceptLoader;
    Subscription _rewardGiven;
    std::optional<std::pair<std::int32_t, std::int32_t>> _granted;
};

}  // namespace pev
