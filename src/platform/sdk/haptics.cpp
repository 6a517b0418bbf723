/*
 * Provides the default vibration service, which notes requests in memory instead of driving a
 * motor.
 */
#include "platform/sdk/haptics.h"

#include "platform/engine/debug.h"
#include "platform/engine/time.h"
#include "platform/sdk/service_slot_impl.h"

namespace pev::sdk {

template <>
std::shared_ptr<IHaptics> ServiceSlot<IHaptics>::MakeDefault() {
    return std::make_shared<LocalHaptics>();
}
template class ServiceSlot<IHaptics>;

// A refused vibration is logged and not recorded, so Vibrations() holds accepted ones only. The
// values are stored unchecked, as given.
bool LocalHaptics::PlayConstant(float amplitude, float frequency, float duration) {
    if (!failure_.empty()) {
        engine::Debug::LogWarning("Haptics | Vibration refused: " + failure_);
        return false;
    }
    vibrations_.push_back({amplitude, frequency, duration, engine::Time::timeAsDouble()});
    return true;
}

}  // namespace pev::sdk
