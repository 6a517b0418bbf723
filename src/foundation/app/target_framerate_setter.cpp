/*
 * Chooses between two configured frame rates by the device's memory as the component wakes; the
 * chosen rate is applied and also overwrites targetFramerate.
 */
#include "foundation/app/target_framerate_setter.h"

#include "foundation/app/device_info.h"
#include "foundation/app/target_framerate.h"

namespace pev {

void TargetFramerateSetter::Awake() {
    const bool lowMemory = DeviceInfo::systemMemorySize() < kLowMemoryThresholdMb;
    SetFramerate(lowMemory ? lowMemoryTargetFramerate : targetFramerate);
}

void TargetFramerateSetter::SetFramerate(int frameRate) {
    targetFramerate = frameRate;
    TargetFramerate::Set(frameRate);
}

}  // namespace pev
