/*
 * Passes the target frame rate to and from the current frame loop, which is looked up on each
 * call.
 */
#include "foundation/frame_rate/target_framerate.h"

#include "platform/engine/debug.h"
#include "platform/engine/frame_loop.h"

namespace pev {

bool TargetFramerate::Set(int framesPerSecond) {
    engine::FrameLoop* loop = engine::FrameLoop::Current();
    if (!loop) {
        engine::Debug::LogError(
            "TargetFramerate | No frame loop is running; the frame rate was not set.");
        return false;
    }
    loop->SetTargetFrameRate(framesPerSecond);
    return true;
}

int TargetFramerate::Get() {
    engine::FrameLoop* loop = engine::FrameLoop::Current();
    // Unlike Set, a missing loop is not logged here.
    return loop ? loop->targetFrameRate() : -1;
}

}  // namespace pev
