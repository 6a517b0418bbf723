#pragma once

#include "platform/base/event.h"
#include "platform/engine/frame_loop.h"

namespace pev::content {

// For runs whose frames are game time (a scripted run on a manual clock): before each frame's
// posted main-thread work runs, the installed content system's running work has ended. So an
// operation started before that point of frame N completes on frame N, one started after it
// on frame N + 1, however slow the workers are. The work itself stays on the workers.
// Windowed play does not use this: its loads complete when they are ready.
[[nodiscard]] Subscription BindContentCompletionsToFrames(engine::FrameLoop& loop);

}  // namespace pev::content
