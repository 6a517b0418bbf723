/*
 * Drives the preview's controls around the inspection of a quest. The start signal opens the bar,
 * hides share and close and switches the tap catcher off; the completed signal switches it on
 * again. The bar's pictures and the closing sequence both look up the inspected quest through the
 * preview controller when they need it, so they hold no copy that could go stale. The closing
 * sequence undoes the bar's changes, plays the effect and then completes the selection.
 */
#include "meta/preview/decoration_preview_views.h"

#include "meta/screen/decoration_bar_ui_controller.h"
#include "startup/signals/meta_signals.h"

namespace pev {
namespace {

// Editor fields left empty are skipped.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Gives null when there is no preview, no room has been built yet or no quest is being inspected,
// so callers must allow for it.
QuestVariationsController* InspectedQuestOf(const engine::Ref<ConceptPreviewController>& preview) {
    ConceptController* room = preview ? preview->ConceptController() : nullptr;
    return room ? room->OnInspectQuestVariationsController() : nullptr;
}

}  // namespace

// The preview's listeners hold their subscriptions as members, so they end with the scene
// that destroys them.

void DecorationPreviewBarUIController::Construct(std::shared_ptr<di::SignalBus> signalBus) {
    _signalBus = std::move(signalBus);
    _inspectStarted =
        _signalBus->Subscribe<IConceptPreviewEvent::ConceptPreviewQuestInspectStarted>(
            [this] { OpenBarObjectForInspect(); });
}

void DecorationPreviewBarUIController::OpenBarObjectForInspect() {
    SetActive(_barGroup, true);
    SetActive(_shareButton, false);
    SetActive(_closeButton, false);
}

void DecorationPreviewBarUI::Construct(
    engine::Ref<ConceptPreviewController> conceptPreviewController) {
    _conceptPreviewController = conceptPreviewController;
}

QuestVariationsController* DecorationPreviewBarUI::InspectedQuest() const {
    return InspectedQuestOf(_conceptPreviewController);
}

void DecorationPreviewBarUI::OnEnable() {
    // Done on each enable, since another quest may be inspected by then; the pictures are set
    // before the highlight is placed among them.
    SetSprites();
    OnSelectedVariationChange();
}

void DecorationPreviewBarUI::SetSprites() {
    VariationPictures::SetSprites(variationImages, InspectedQuest());
}

void DecorationPreviewBarUI::OnSelectedVariationChange() {
    VariationPictures::MoveHighlight(selectBackgroundObject.Get(), variationImages,
                                     InspectedQuest());
}

void DecorationPreviewBlockerRaycastController::Construct(
    std::shared_ptr<di::SignalBus> signalBus) {
    _signalBus = std::move(signalBus);
    // The two subscriptions form a pair: without the second one the taps would stay uncaught after
    // the first inspection.
    subscriptions_.Add(
        _signalBus->Subscribe<IConceptPreviewEvent::ConceptPreviewQuestInspectStarted>(
            [this] { DisableRaycast(); }));
    subscriptions_.Add(
        _signalBus->Subscribe<IConceptPreviewEvent::ConceptPreviewQuestInspectCompleted>(
            [this] { EnableRaycast(); }));
}

void DecorationPreviewCompleteSequenceController::Construct(
    engine::Ref<ConceptPreviewController> conceptPreviewController) {
    _conceptPreviewController = conceptPreviewController;
}

void DecorationPreviewCompleteSequenceController::CompleteRoutine() {
    StartCoroutine(Complete());
}

engine::Routine DecorationPreviewCompleteSequenceController::Complete() {
    // The bar and buttons are restored before the quest is looked up, so they come back even when
    // none is inspected.
    SetActive(selectionBar, false);
    SetActive(_shareButton, true);
    SetActive(_closeButton, true);
    // Held as a Ref because the quest is used again after the delay and may have been destroyed by
    // then.
    engine::Ref<QuestVariationsController> quest(InspectedQuestOf(_conceptPreviewController));
    if (!quest) co_return;
    // Runs as the quest's own coroutine and is not waited for: the delay below starts alongside it
    // and lasts 1 second however long the effect takes.
    quest->StartCoroutine(quest->ParticleSequence({}));
    co_yield engine::WaitForSeconds(kEndDelay);
    if (quest) quest->CompletePreviewQuestVariationSelect();
}

}  // namespace pev
