/*
 * Lowers the frame rate and trims the heap on each low-memory warning, from Awake until OnDestroy.
 */
#include "foundation/device/low_memory_handler.h"

#include "foundation/device/device_info.h"
#include "foundation/frame_rate/target_framerate.h"
#include "platform/engine/debug.h"
#include "platform/engine/object.h"

namespace pev {

void LowMemoryHandler::Awake() {
    engine::Debug::Log(kInitializing);
    lowMemory_ = DeviceInfo::lowMemory().Subscribe([this] { OnLowMemory(); });
    engine::Object::KeepAcrossSceneLoads(gameObject());
}

void LowMemoryHandler::OnDestroy() {
    // The subscribed lambda captures this, so the subscription must end before the object does.
    lowMemory_.Reset();
}

void LowMemoryHandler::OnLowMemory() {
    engine::Debug::Log(kMemoryLow);
    TargetFramerate::Set(kFpsOnLowMemory);
    DeviceInfo::CollectGarbage();
}

}  // namespace pev
