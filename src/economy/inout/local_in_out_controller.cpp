#include "economy/inout/local_in_out_controller.h"

#include <exception>

#include "platform/engine/debug.h"

namespace pev {

LocalConsumableInOutController::LocalConsumableInOutController(
    di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData)
    : _uiPlayerData(std::move(uiPlayerData).Get()) {}

void LocalConsumableInOutController::StartInoutSequence(
    const ConsumableData& changeSet, engine::Vector3,
    std::vector<std::function<void()>> onCompleted,
    std::shared_ptr<InOutControllerReferences> references, const std::string& source, int) {
    if (references) references->FlightStarted();
    if (_uiPlayerData) {
        _uiPlayerData->ConsumableData().Add(changeSet);
    } else {
        engine::Debug::LogError(std::string(kLogPrefix) + "no display copy for " + source);
    }
    for (auto& callback : onCompleted) {
        if (!callback) continue;
        try {
            callback();
        } catch (...) {
            engine::Debug::LogException(std::current_exception());
        }
    }
    if (references) references->FlightEnded();
}

}  // namespace pev
