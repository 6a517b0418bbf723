/*
 * Pays the reward of the loaded room and then shows it being paid. The two elements share no
 * pointer to each other: the grant and the flight meet in the concept data model, whose claimed
 * flag the second reads. The claim therefore has to run before the chest in a chain, or the chest
 * reports no action.
 */
#include "sequence/room_chain/concept_reward_elements.h"

#include <utility>

#include "meta/rewards/room_reward_grant.h"
#include "platform/engine/debug.h"

namespace pev {

void ConceptClaimRewards::Construct(engine::Ref<ConceptLoader> conceptLoader,
                                    std::shared_ptr<PlayerData> playerData,
                                    std::shared_ptr<ConceptDataModel> conceptDataModel,
                                    std::shared_ptr<di::SignalBus> signalBus) {
    _conceptLoader = conceptLoader;
    _playerData = std::move(playerData);
    _conceptDataModel = std::move(conceptDataModel);
    _signalBus = std::move(signalBus);
}

void ConceptClaimRewards::StartElementSequence() {
    const Concept* room = _conceptLoader ? _conceptLoader->LoadedConcept() : nullptr;
    // The order of the tests matters: Give dereferences all three services and the room, so it is
    // reached only once each is known to be there. A missing dependency and a refused grant end
    // the same way.
    if (!room || !_playerData || !_conceptDataModel || !_signalBus ||
        !RoomRewardGrant::Give(*_playerData, *_conceptDataModel, *_signalBus, room->Rewards)) {
        OnSequenceElementNoAction();
        return;
    }
    OnSequenceElementCompleted();
}

void ConceptChestClaimController::Construct(
    engine::Ref<ConceptLoader> conceptLoader,
    std::shared_ptr<InOutControllerReferences> inOutControllerReferences,
    std::shared_ptr<ConceptDataModel> conceptDataModel) {
    _conceptLoader = conceptLoader;
    _inOutControllerReferences = std::move(inOutControllerReferences);
    _conceptDataModel = std::move(conceptDataModel);
}

void ConceptChestClaimController::StartElementSequence() {
    const Concept* room = _conceptLoader ? _conceptLoader->LoadedConcept() : nullptr;
    // A refused grant paid nothing, and a flight would still grow the shown balances.
    if (!room || !_conceptDataModel || !_conceptDataModel->RewardClaimed()) {
        OnSequenceElementNoAction();
        return;
    }
    // The reward is already paid at this point, so a missing asset must not stop the chain: the
    // shown balances are raised directly, if there are any, and the element completes.
    if (!conceptChestInOutController) {
        engine::Debug::LogError(kNoChest, this);
        if (_inOutControllerReferences && _inOutControllerReferences->UIPlayerData)
            _inOutControllerReferences->UIPlayerData->ConsumableData().Add(room->Rewards);
        OnSequenceElementCompleted();
        return;
    }
    // The flight ends later, when this element may be gone; the callback tests the handle before
    // reporting. Until then the chain waits on this element.
    engine::Ref<ConceptChestClaimController> self(this);
    InOutController<ConsumableData>::EndAction onEnded = [self] {
        if (self) self->OnSequenceElementCompleted();
    };
    conceptChestInOutController->UsingButtonActivator = false;
    conceptChestInOutController->StartInoutSequence(room->Rewards, engine::Vector3{}, onEnded,
                                                    _inOutControllerReferences, kSource,
                                                    kLayerOrder);
}

}  // namespace pev
