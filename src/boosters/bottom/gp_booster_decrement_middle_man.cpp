#include "boosters/bottom/gp_booster_decrement_middle_man.h"

#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_names.h"
#include "foundation/player_data/transaction.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/debug.h"
#include "startup/signals/gameplay_signals.h"

namespace pev {

void GPBoosterDecrementMiddleMan::Constructor(std::shared_ptr<PlayerData> playerData,
                                              std::shared_ptr<di::SignalBus> signalBus) {
    _playerData = std::move(playerData);
    _signalBus = std::move(signalBus);
    _signalBus->Subscribe<PevSignalGPBoosterTryDecrement>(
        this, &GPBoosterDecrementMiddleMan::OnTryDecrement);
}

void GPBoosterDecrementMiddleMan::Dispose() {
    if (_signalBus) {
        _signalBus->TryUnsubscribe<PevSignalGPBoosterTryDecrement>(
            this, &GPBoosterDecrementMiddleMan::OnTryDecrement);
    }
}

std::string GPBoosterDecrementMiddleMan::ConvertBoosterTypeStr(
    const std::string& boosterStr) const {
    for (const char* name : {ConsumableNames::GPBooster1, ConsumableNames::GPBooster2,
                             ConsumableNames::GPBooster3, ConsumableNames::GPBooster4}) {
        if (boosterStr == name) return name;
    }
    engine::Debug::LogError(std::string(kNotFoundLog) + boosterStr + kNotFoundLogEnd);
    return boosterStr;
}

void GPBoosterDecrementMiddleMan::OnTryDecrement(const PevSignalGPBoosterTryDecrement& signal) {
    const std::string name = ConvertBoosterTypeStr(signal.boosterType);
    ConsumableData changeSet{ConsumableItem(name, 1, ConsumableItem::kNoCap)};
    // A refused spend (no unit owned) is logged by the transaction and leaves the count as
    // it was; the use hears of it through TakeLastSpend and starts no job.
    bool spent = false;
    if (_playerData) {
        // Removing a name nobody holds changes nothing and still "commits": not a spend.
        const bool held = _playerData->ConsumableData().Item(name) != nullptr;
        spent = Transaction<ConsumableData>(_playerData->ConsumableData())
                    .RemoveThenCommit(changeSet) &&
                held;
    }
    _lastName = signal.boosterType;
    _lastSpent = spent;
}

std::optional<bool> GPBoosterDecrementMiddleMan::TakeLastSpend(const std::string& boosterName) {
    if (!_lastName || *_lastName != boosterName) return std::nullopt;
    _lastName.reset();
    return _lastSpent;
}

}  // namespace pev
