/*
 * Lands a reward within one call: the base class start runs first, the change set is added next
 * and the caller's end action comes last, so it runs when the amounts are already in.
 */
#include "economy/inout/local_in_out_controller.h"

#include "foundation/player_data/transaction.h"
#include "platform/engine/debug.h"

namespace pev {

LocalConsumableInOutController::LocalConsumableInOutController(
    di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData)
    : _uiPlayerData(std::move(uiPlayerData).Get()) {}

void LocalConsumableInOutController::StartInoutSequence(
    const ConsumableData& changeSet, engine::Vector3 startPosition, EndAction& onEnded,
    std::shared_ptr<InOutControllerReferences> references, const std::string& source,
    int layerOrder) {
    InOutController::StartInoutSequence(changeSet, startPosition, onEnded, references, source,
                                        layerOrder);
    if (_uiPlayerData) {
        _uiPlayerData->ConsumableData().Add(changeSet);
    } else {
        // With nowhere to add the amounts, this line is the only trace of them; the end action
        // below still runs.
        engine::Debug::LogError(std::string(kLogPrefix) + "no display copy for " + source);
    }
    if (onEnded) onEnded();
}

}  // namespace pev
