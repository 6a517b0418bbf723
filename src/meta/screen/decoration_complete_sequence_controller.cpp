/*
 * Ends a quest selection in a coroutine that waits for the quest's own effect and then for a fixed
 * delay before it closes the inspection.
 */
#include "meta/screen/decoration_complete_sequence_controller.h"

#include "meta/room/quest_variations_controller.h"

namespace pev {

void DecorationCompleteSequenceController::Construct(engine::Ref<ConceptLoader> conceptLoader) {
    _conceptLoader = conceptLoader;
}

void DecorationCompleteSequenceController::CompleteRoutine(bool abort) {
    StartCoroutine(Complete(abort));
}

engine::Routine DecorationCompleteSequenceController::Complete(bool abort) {
    if (selectionBar) selectionBar->SetActive(false);
    ConceptController* room = _conceptLoader ? _conceptLoader->ConceptController() : nullptr;
    engine::Ref<QuestVariationsController> quest(room ? room->OnInspectQuestVariationsController()
                                                      : nullptr);
    if (!quest) co_return;
    if (abort) {
        quest->CompleteQuestInspect(false);
        co_return;
    }
    engine::Ref<DecorationLotusProgressBarUI> bar = _decorationLotusProgressBarUI;
    // The effect runs on the quest, so it ends with the room if that goes first.
    engine::Coroutine effect = quest->StartCoroutine(quest->ParticleSequence([bar] {
        if (!bar) return;
        // The offset of 1 adds the new quest to the count the bar read earlier: 3 of 10 fills to
        // 0.4.
        bar->SetProgressBar(1);
        bar->SetRewardUI();
    }));
    co_yield effect;
    co_yield engine::WaitForSeconds(kEndDelay);
    // The quest may have been destroyed during the two waits, so the reference is tested again
    // before use.
    if (quest) quest->CompleteQuestInspect(true);
}

}  // namespace pev
