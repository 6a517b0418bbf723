#include "platform/content/frame_bound_content.h"

#include "platform/content/i_content_system.h"

namespace pev::content {

namespace {

// Before the loop's own drain of posted work (order 0, registered first).
constexpr int kBeforePostedWork = -1;

}  // namespace

Subscription BindContentCompletionsToFrames(engine::FrameLoop& loop) {
    return loop.AddPhaseHook(
        engine::FramePhase::MainThreadWork,
        [] {
            if (auto system = IContentSystem::Instance()) system->WaitForRunningWork();
        },
        kBeforePostedWork);
}

}  // namespace pev::content
