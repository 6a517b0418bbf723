#include "sequence/chain_elements/map_button_in_out_sequence_controller.h"

#include "foundation/routines/wait_for.h"
#include "platform/engine/debug.h"

namespace pev {

void MapButtonInOutSequenceController::StartElementSequence() {
    if (!isActiveAndEnabled()) {
        // Its routine could not run, so it could never report.
        engine::Debug::LogError("MapButtonInOutSequenceController | Started while inactive", this);
        OnSequenceElementNoAction();
        return;
    }
    StartCoroutine(InOutRoutine());
}

engine::Routine MapButtonInOutSequenceController::InOutRoutine() {
    bool anyPlayed = false;
    // By index: a fly-in may change the scene, not this list's length under us.
    for (std::size_t i = 0; i < _mapButtons.size(); ++i) {
        auto* button = _mapButtons[i].Get();
        if (!button || !button->CheckInOut()) continue;
        anyPlayed = true;
        co_yield WaitFor::Seconds(kNextButtonDelay);
    }
    if (!anyPlayed) {
        OnSequenceElementNoAction();
        co_return;
    }
    auto* last = _mapButtons.empty() ? nullptr : _mapButtons.back().Get();
    const float inOutTime = last ? last->GetInOutTime() : 0.0f;
    if (inOutTime > 0.0f) co_yield WaitFor::Seconds(inOutTime);
    OnSequenceElementCompleted();
}

}  // namespace pev
