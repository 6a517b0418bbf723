#pragma once

#include <memory>

#include "foundation/models/concept_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_data.h"
#include "meta/loading/concept_loader.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/ref.h"
#include "ui/buttons/services/in_out_controller.h"
#include "ui/sequence_chain/abstract_sequence_element.h"

namespace pev {

// Pays the finished room's reward (see RoomRewardGrant): completed when the grant is
// committed, no action when it is refused.
class ConceptClaimRewards : public AbstractSequenceElement {
  public:
    static constexpr const char* kTypeName = "ConceptClaimRewards";

    void Construct(engine::Ref<ConceptLoader> conceptLoader, std::shared_ptr<PlayerData> playerData,
                   std::shared_ptr<ConceptDataModel> conceptDataModel,
                   std::shared_ptr<di::SignalBus> signalBus);
    void StartElementSequence() override;

  private:
    engine::Ref<ConceptLoader> _conceptLoader;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<ConceptDataModel> _conceptDataModel;
    std::shared_ptr<di::SignalBus> _signalBus;
};

// The room's reward flown out of a chest into the bars, from the world origin. The flight
// shows what the grant committed: with the reward not claimed there is nothing to show.
class ConceptChestClaimController : public AbstractSequenceElement {
  public:
    static constexpr const char* kTypeName = "ConceptChestClaimController";
    static constexpr const char* kSource = "MetaComplete";
    static constexpr int kLayerOrder = -1;
    static constexpr const char* kNoChest =
        "ConceptChestClaimController | No chest flight; the reward is shown at once.";

    // Scene field: the chest reward-flight asset.
    engine::Ref<InOutController<ConsumableData>> conceptChestInOutController;

    void Construct(engine::Ref<ConceptLoader> conceptLoader,
                   std::shared_ptr<InOutControllerReferences> inOutControllerReferences,
                   std::shared_ptr<ConceptDataModel> conceptDataModel);
    void StartElementSequence() override;

  private:
    engine::Ref<ConceptLoader> _conceptLoader;
    std::shared_ptr<InOutControllerReferences> _inOutControllerReferences;
    std::shared_ptr<ConceptDataModel> _conceptDataModel;
};

}  // namespace pev
