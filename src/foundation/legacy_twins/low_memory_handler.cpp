/*
 * Answers the low-memory event by setting the target frame rate for the running platform, then
 * does the clean-ups that are switched on. It listens from Awake to OnDestroy, and its object is
 * kept across scene loads so that the listening does not end with a scene.
 */
#include "foundation/legacy_twins/low_memory_handler.h"

#include "foundation/device/device_info.h"
#include "foundation/frame_rate/target_framerate.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/object.h"

namespace pev::common {

void LowMemoryHandler::Awake() {
    engine::Debug::Log(kInitializing);
    lowMemory_ = DeviceInfo::lowMemory().Subscribe([this] { OnLowMemory(); });
    engine::Object::KeepAcrossSceneLoads(gameObject());
}

// The subscribed lambda captures this, so the subscription must not outlive the component.
void LowMemoryHandler::OnDestroy() {
    lowMemory_.Reset();
}

void LowMemoryHandler::OnLowMemory() {
    engine::Debug::Log(kMemoryLow);
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::IPhonePlayer:
            TargetFramerate::Set(_iosFpsOnLowMemory);
            break;
        case engine::RuntimePlatform::Android:
            TargetFramerate::Set(_androidFpsOnLowMemory);
            break;
        default:
            TargetFramerate::Set(_defaultFpsOnLowMemory);
            break;
    }
    if (_gcCollectOnLowMemory) DeviceInfo::CollectGarbage();
    if (_unloadAssetsOnLowMemory) DeviceInfo::UnloadUnusedAssets();
}

}  // namespace pev::common
