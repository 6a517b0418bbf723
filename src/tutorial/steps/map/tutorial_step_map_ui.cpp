/*
 * Carries out the one-shot tutorial actions of the map and the decoration screen: moving views,
 * recording a tutorial as shown, and announcing the end of the decoration tutorial. Steps that
 * move a view cast the references, pick the view or null, pass it through Required and call it
 * only if it is there. The recording and announcing steps work on the base references and need no
 * cast. No routine yields, so a movement that is started here is not waited for.
 */
#include "tutorial/steps/map/tutorial_step_map_ui.h"

#include <stdexcept>
#include <string>

#include "platform/engine/debug.h"
#include "startup/signals/meta_signals.h"
#include "tutorial/references/vared3a_tutorial_references.h"

namespace pev {

namespace {

Vared3ATutorialReferences* GameReferences(const std::shared_ptr<TutorialReferences>& references) {
    return dynamic_cast<Vared3ATutorialReferences*>(references.get());
}

// The view a step points at, or null with a warning naming the step and the view.
template <class View>
View* Required(View* view, const char* step, const char* what) {
    // References of another kind and an unset view both arrive as null and give the same warning.
    // The pointer is handed back unchanged, so a caller can test and use it in one if.
    if (!view)
        engine::Debug::LogWarning(std::string(step) + " | No " + what +
                                  " in this scene; nothing moves.");
    return view;
}

}  // namespace

engine::Routine TutorialStepSlideInMetaButtons::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    auto* game = GameReferences(references);
    // The conditional guards against a null game, and its null branch takes the pointer type of
    // Get(), from which the View of Required is deduced.
    if (auto* slide = Required(game ? game->SlideInMetaButtons.Get() : nullptr, kTypeName,
                               "SlideInMetaButtons"))
        slide->SlideElements();
    // Needed although it is the last line: without it the body has no co_ keyword and is no longer
    // a coroutine.
    co_return;
}

engine::Routine TutorialStepSlideOutMetaButtons::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    auto* game = GameReferences(references);
    if (auto* slide = Required(game ? game->SlideOutMetaButtons.Get() : nullptr, kTypeName,
                               "SlideOutMetaButtons"))
        slide->SlideElements();
    co_return;
}

engine::Routine TutorialStepMoveMetaUIDefaultPositions::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    isTutorialStepFinished = false;
    auto* game = GameReferences(references);
    if (auto* items = Required(game ? game->ConceptSlideListedItems.Get() : nullptr, kTypeName,
                               "ConceptSlideListedItems"))
        items->ToDefaultPosition(false);
    // Set even when the view is missing, so a wait on this flag cannot hang. It says that the call
    // was made, not that the items have arrived.
    isTutorialStepFinished = true;
    co_return;
}

engine::Routine TutorialStepMoveMetaUINewPositions::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    isTutorialStepFinished = false;
    auto* game = GameReferences(references);
    if (auto* items = Required(game ? game->ConceptSlideListedItems.Get() : nullptr, kTypeName,
                               "ConceptSlideListedItems"))
        items->ToNewPosition(false);
    // As in the step above, the flag turns true with or without a view to move.
    isTutorialStepFinished = true;
    co_return;
}

engine::Routine TutorialStepSlideInAppStore::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    _references = references;
    auto* game = GameReferences(references);
    if (auto* pager =
            Required(game ? game->SliderMenuController.Get() : nullptr, kTypeName, "map pager"))
        pager->SlideScreen(kShopPage);
    co_return;
}

engine::Routine TutorialStepSetShowStatus::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    // Only the base references are needed, so recording does not depend on the scene's kind of
    // references; without the list the name is logged and lost.
    if (references && references->TutorialDataModel) {
        references->TutorialDataModel->ShownTutorialsAdd(tutorialName);
    } else {
        engine::Debug::LogError(std::string(kTypeName) + " | No shown-tutorials list; " +
                                tutorialName + " is not recorded.");
    }
    co_return;
}

void TutorialStepSetShowStatus::CloseTutorialStep() {
    // The other steps declared alongside this one close with an empty body, so code that closes
    // steps without knowing their type must expect an exception from this one.
    throw std::logic_error(std::string(kTypeName) + " | CloseTutorialStep is not implemented.");
}

// The parameter is unnamed because nothing is read from it; the lone co_return makes this a
// coroutine that ends without waiting.
engine::Routine TutorialStepConceptAnimationDelay::ShowTutorialStep(
    std::shared_ptr<TutorialReferences>) {
    co_return;
}

engine::Routine TutorialStepInvokeDecorationTutorialFinishedEvent::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    isTutorialStepFinished = false;
    if (references && references->signalBus) {
        references->signalBus->Fire(IConceptEvents::DecorationTutorialFinished{});
    } else {
        engine::Debug::LogError(std::string(kTypeName) + " | No signal bus; nothing was told.");
    }
    // Turns true only after Fire has returned, so a handler run within that call still sees the
    // step as unfinished. A missing bus is logged and the step finishes all the same.
    isTutorialStepFinished = true;
    co_return;
}

}  // namespace pev
