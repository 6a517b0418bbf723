/*
 * Gives flight items the world position of their target and, for the counters, writes the final
 * amount when a flight ends. The position is read from the transform on each call, so a moved
 * target is followed.
 */
#include "economy/inout/targets/in_out_targets.h"

#include <stdexcept>

#include "platform/engine/debug.h"
#include "platform/engine/transform.h"

namespace pev {

engine::Vector3 CounterInOutTarget::Target() {
    return transform()->position();
}

void CounterInOutTarget::CompleteActions() {
    auto* text = CountText();
    if (!text) return;
    // A missing model and a missing item both give null here and take the same warning path.
    auto item = _kestroUIPlayerData ? _kestroUIPlayerData->ConsumableData().Item(ConsumableName())
                                    : nullptr;
    if (!item) {
        // The text keeps what it showed: a wrong zero would look like a lost balance.
        engine::Debug::LogWarning(std::string(kLogPrefix) + "the display copy has no '" +
                                  ConsumableName() + "', the counter is left as it is");
        return;
    }
    text->SetText(std::to_string(item->Amount()));
}

engine::Vector3 EnergyInOutTarget::Target() {
    return transform()->position();
}

void EnergyInOutTarget::CompleteActions() {
    throw std::logic_error("EnergyInOutTarget.CompleteActions is not supported");
}

engine::Vector3 BossterInOutTarget::Target() {
    return transform()->position();
}

}  // namespace pev
