/*
 * Chooses a frame rate once on waking and applies it.
 */
#include "foundation/frame_rate/target_framerate_setter.h"

#include "foundation/device/device_info.h"
#include "foundation/frame_rate/target_framerate.h"
#include "platform/engine/serialization.h"

namespace pev {

void TargetFramerateSetter::Awake() {
    // Exactly 3000 MB still gets the normal rate.
    const bool lowMemory = DeviceInfo::systemMemorySize() < kLowMemoryThresholdMb;
    SetFramerate(lowMemory ? lowMemoryTargetFramerate : targetFramerate);
}

void TargetFramerateSetter::SetFramerate(int frameRate) {
    // After a low-memory start this field holds 30, no longer 60.
    targetFramerate = frameRate;
    TargetFramerate::Set(frameRate);
}

}  // namespace pev
