#pragma once

#include "foundation/models/concept_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_data.h"
#include "platform/di/signal_bus.h"

namespace pev {

// The one payment of a finished room's reward, shared by the room loader (a room found
// complete at load) and the room-completion chain: the rewards are added to the saved
// consumables by transaction; only a committed grant is reported to analytics, logged as
// successful and marks the room's reward claimed. A refused one is logged and changes
// nothing, so the room can be paid later.
struct RoomRewardGrant {
    static constexpr const char* kFailed = "Concept Reward | Transaction failed.";
    static constexpr const char* kSuccessful = "Concept Reward | Transaction successful.";
    static constexpr const char* kSource = "RoomComplete";

    static bool Give(PlayerData& playerData, ConceptDataModel& conceptDataModel,
                     di::SignalBus& signalBus, const ConsumableData& rewards);
};

}  // namespace pev
