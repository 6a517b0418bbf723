/*
 * Commits the rewards first, then fires the earned-currency signal and sets the claimed flag, so a
 * false return leaves both undone. The flag is not read here: a second call adds the rewards
 * again, so callers must check it beforehand.
 */
#include "meta/rewards/room_reward_grant.h"

#include "foundation/player_data/transaction.h"
#include "platform/engine/debug.h"
#include "startup/signals/analytics_signals.h"

namespace pev {

bool RoomRewardGrant::Give(PlayerData& playerData, ConceptDataModel& conceptDataModel,
                           di::SignalBus& signalBus, const ConsumableData& rewards) {
    if (!Transaction<ConsumableData>(playerData.ConsumableData()).AddThenCommit(rewards)) {
        engine::Debug::Log(kFailed);
        return false;
    }
    IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency earned;
    earned.Source = kSource;
    earned.ConsumableData = rewards.Copy();
    signalBus.Fire(earned);
    engine::Debug::Log(kSuccessful);
    conceptDataModel.SetRewardClaimed(true);
    return true;
}

}  // namespace pev
