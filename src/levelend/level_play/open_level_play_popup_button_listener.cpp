/*
 * Starts the level-play road on a click and drives the tutorial arrow by signals. Enabling the
 * button subscribes it and checks once whether the arrow is due; disabling drops the
 * subscriptions. Showing goes through a delayed routine that reads level and room again, while
 * hiding is immediate.
 */
#include "levelend/level_play/open_level_play_popup_button_listener.h"

#include <utility>

#include "startup/signals/meta_signals.h"
#include "startup/signals/ui_signals.h"

namespace pev {

void OpenLevelPlayPopupButtonListener::Construct(std::shared_ptr<CoreDataModel> coreDataModel,
                                                 di::Optional<IConceptDataModel> conceptDataModel,
                                                 std::shared_ptr<di::SignalBus> signalBus,
                                                 di::Optional<ILevelPlayOpener> levelPlayOpener) {
    _coreDataModel = std::move(coreDataModel);
    _conceptDataModel = std::move(conceptDataModel);
    _signalBus = std::move(signalBus);
    _levelPlayOpener = std::move(levelPlayOpener);
}

int OpenLevelPlayPopupButtonListener::CurrentRoom() const {
    return _conceptDataModel ? _conceptDataModel->currentConcept() : kArrowRoom;
}

void OpenLevelPlayPopupButtonListener::OnEnable() {
    if (_signalBus) {
        subscriptions_ += _signalBus->Subscribe<IConceptEvents::DecorationInspectStarted>(
            [this](const auto&) { CloseTutorialArrow(); });
        subscriptions_ += _signalBus->Subscribe<ILevelPlayOpenerEvents::OnCloseTutorialArrow>(
            [this](const auto&) { CloseTutorialArrow(); });
        subscriptions_ += _signalBus->Subscribe<IConceptEvents::DecorationTutorialFinished>(
            [this](const auto&) { OpenTutorialArrow(); });
    }
    CheckAndOpenTutorialArrow();
}

void OpenLevelPlayPopupButtonListener::OnDisable() {
    // OnEnable subscribes afresh each time, so without this a re-enabled button would answer each
    // signal twice.
    subscriptions_.Clear();
}

void OpenLevelPlayPopupButtonListener::CheckAndOpenTutorialArrow() {
    // Exact match here, while ArrowRoutine accepts lower levels too: at level 1 enabling starts
    // nothing, but a finished decoration tutorial can still show the arrow.
    if (_coreDataModel && _coreDataModel->CurrentLevel() == kArrowLevel &&
        CurrentRoom() == kArrowRoom)
        StartCoroutine(ArrowRoutine());
}

void OpenLevelPlayPopupButtonListener::OpenTutorialArrow() {
    StartCoroutine(ArrowRoutine());
}

engine::Routine OpenLevelPlayPopupButtonListener::ArrowRoutine() {
    co_yield engine::WaitForSeconds(kArrowDelay);
    if (!tutorialArrowObject) co_return;
    // Judged after the delay, since level or room may have changed in those two seconds; a false
    // result also hides an arrow already on.
    const bool show = _coreDataModel && _coreDataModel->CurrentLevel() <= kArrowLevel &&
                      CurrentRoom() == kArrowRoom;
    tutorialArrowObject->SetActive(show);
}

void OpenLevelPlayPopupButtonListener::CloseTutorialArrow() {
    if (tutorialArrowObject) tutorialArrowObject->SetActive(false);
}

void OpenLevelPlayPopupButtonListener::OnClickListener() {
    if (_levelPlayOpener) _levelPlayOpener->TryOpenLevelPlay();
}

}  // namespace pev
