/*
 * Checks the reward data, then the paid record, and calls the controller, which itself pays on
 * every call, only when both allow it.
 */
#include "meta/rewards/meta_reward_grant.h"

#include <string>

#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"

namespace pev {

MetaRewardGrant::Outcome MetaRewardGrant::GiveOnce(MetaRewardController& controller,
                                                   ConceptDataModel& conceptDataModel,
                                                   std::int32_t conceptIndex,
                                                   std::int32_t questIndex) {
    const std::string key = MetaRewardController::Key(conceptIndex, questIndex);
    // Most of the work ends here for a step with no reward: nothing is logged or recorded.
    if (!controller.IsRewardExist(key)) return Outcome::NoReward;
    if (conceptDataModel.IsMetaRewardPaid(key)) {
        engine::Debug::Log(Format(kAlreadyPaid, key));
        return Outcome::AlreadyPaid;
    }
    if (!controller.GiveReward(key)) return Outcome::Refused;
    // Recorded only after a successful grant, so a refused reward stays owed and a later call can
    // try again.
    conceptDataModel.AddPaidMetaReward(key);
    return Outcome::Granted;
}

}  // namespace pev
