#pragma once

#include "meta/loading/concept_loader.h"
#include "meta/screen/decoration_lotus_progress_bar_ui.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace pev {

// Ends a quest selection on the map: the bar goes, then either the inspection ends at once
// (abort) or the quest's confirmation effect plays, a new quest's trail advances the
// progress bar, and the inspection ends a moment later.
class DecorationCompleteSequenceController : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "DecorationCompleteSequenceController";
    static constexpr float kEndDelay = 1.3f;

    // Editor fields.
    engine::Ref<engine::GameObject> selectionBar;
    engine::Ref<DecorationLotusProgressBarUI> _decorationLotusProgressBarUI;

    void Construct(engine::Ref<ConceptLoader> conceptLoader);

    // A second call while one runs starts a second routine.
    void CompleteRoutine(bool abort);

  private:
    engine::Routine Complete(bool abort);

    engine::Ref<ConceptLoader> _conceptLoader;
};

}  // namespace pev
