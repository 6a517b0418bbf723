/*
 * Duplicates the pass definition member by member, with both rewards of each step going through
 * their own Copy.
 */
#include "live_events/battle_pass/data/battle_pass_data.h"

namespace pev {

BattlePassStep BattlePassStep::Copy() const {
    BattlePassStep copy;
    copy.FreeReward = FreeReward.Copy();
    copy.PaidReward = PaidReward.Copy();
    copy.KeyCount = KeyCount;
    return copy;
}

BattlePassData BattlePassData::Copy() const {
    BattlePassData copy;
    // Without this line the copy would report version 0, the member's default.
    copy._version = _version;
    copy.Steps.reserve(Steps.size());
    for (const auto& step : Steps) copy.Steps.push_back(step.Copy());
    copy.BonusBank = BonusBank;
    copy.BattlePassProductID = BattlePassProductID;
    return copy;
}

}  // namespace pev
