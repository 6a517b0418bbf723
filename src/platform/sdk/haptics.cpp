#include "platform/sdk/haptics.h"

#include <mutex>

#include "platform/engine/debug.h"
#include "platform/engine/time.h"

namespace pev::sdk {
namespace {

std::mutex& InstanceMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<IHaptics>& InstanceSlot() {
    static std::shared_ptr<IHaptics> slot;
    return slot;
}

}  // namespace

std::shared_ptr<IHaptics> IHaptics::Instance() {
    std::lock_guard lock(InstanceMutex());
    auto& slot = InstanceSlot();
    if (!slot) slot = std::make_shared<LocalHaptics>();
    return slot;
}

void IHaptics::SetInstance(std::shared_ptr<IHaptics> service) {
    std::lock_guard lock(InstanceMutex());
    InstanceSlot() = std::move(service);
}

bool LocalHaptics::PlayConstant(float amplitude, float frequency, float duration) {
    if (!failure_.empty()) {
        engine::Debug::LogWarning("Haptics | Vibration refused: " + failure_);
        return false;
    }
    vibrations_.push_back({amplitude, frequency, duration, engine::Time::timeAsDouble()});
    return true;
}

}  // namespace pev::sdk
