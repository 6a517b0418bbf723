#pragma once

#include <cstdint>

#include "foundation/models/concept_data_model.h"
#include "meta/rewards/meta_reward_controller.h"

namespace pev {

// The one payment of a quest's meta reward, shared by the quest chain and the room loader (a
// start after a kill that left the quest saved and its reward not). The grant and the key
// recorded in the room progress are made in one turn, so they land in one save group: a
// replayed chain or a second start finds the key and pays nothing.
struct MetaRewardGrant {
    enum class Outcome { NoReward, AlreadyPaid, Granted, Refused };

    static constexpr const char* kAlreadyPaid =
        "MetaRewardGrant | The reward of quest {0} was paid before; not paid again.";

    static Outcome GiveOnce(MetaRewardController& controller, ConceptDataModel& conceptDataModel,
                            std::int32_t conceptIndex, std::int32_t questIndex);
};

}  // namespace pev
