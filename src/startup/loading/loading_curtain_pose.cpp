/*
 * Derives the curtain's opacity from the animator's current state and writes it to the canvas
 * group, on waking and again in each late update.
 */
#include "startup/loading/loading_curtain_pose.h"

#include <algorithm>

namespace pev {

float LoadingCurtainPose::CurrentAlpha() const {
    const engine::Animator* playing = animator.Get();
    if (!playing || !playing->isInitialized()) return 0.0f;
    const engine::AnimatorStateInfo state = playing->GetCurrentAnimatorStateInfo(0);
    // Clamped because the time can run past the clip's end. A time of 0.25 gives 0.25 while
    // closing and 0.75 while opening.
    const float progress = std::clamp(state.normalizedTime, 0.0f, 1.0f);
    if (state.IsName(kClosing)) return progress;
    if (state.IsName(kClosed)) return 1.0f;
    if (state.IsName(kOpening)) return 1.0f - progress;
    return 0.0f;
}

void LoadingCurtainPose::Awake() {
    Apply();
}

// After the animators have advanced, so the frame drawn shows this frame's state.
void LoadingCurtainPose::LateUpdate() {
    Apply();
}

void LoadingCurtainPose::Apply() {
    if (engine::CanvasGroup* group = curtain.Get()) group->SetAlpha(CurrentAlpha());
}

}  // namespace pev
