/*
 * Freezes and resumes the sequence manager around one map run. The constructor subscribes to the
 * start and completion of the run; the start handler adds the popup, page and decoration handlers,
 * and completion disposes of them all. Those handlers either freeze at once or go through a chain
 * of detached frame tasks that ends in a delayed continue. The tasks hold just a weak pointer and
 * look the object up again through Live after each wait, so a run that ended meanwhile is left
 * alone.
 */
#include "sequence/map/map_sequence_freeze_middle_man.h"

#include <functional>
#include <string>
#include <utility>

#include "platform/engine/debug.h"
#include "platform/tasks/frame_tasks.h"
#include "sequence/map/map_sequence_controller.h"
#include "startup/signals/meta_signals.h"
#include "ui/buttons/services/in_out_controller.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// Copies the dependencies and listens to the map controller. The handlers capture a raw `this`,
// which is why the subscriptions are members that Dispose, also called by the destructor, resets.
MapSequenceFreezeMiddleMan::MapSequenceFreezeMiddleMan(
    std::shared_ptr<SequenceManager> sequenceManager, std::shared_ptr<di::SignalBus> signalBus,
    std::shared_ptr<PopupManager> popupManager,
    di::Optional<MapSequenceController> mapSequenceOrganizer,
    di::Optional<InOutControllerReferences> inOutControllerReferences,
    di::Optional<SliderMenuController> sliderMenuController)
    : _sequenceManager(std::move(sequenceManager)),
      _signalBus(std::move(signalBus)),
      _popupManager(std::move(popupManager)),
      mapSequenceOrganizer(std::move(mapSequenceOrganizer).Get()),
      _inOutControllerReferences(std::move(inOutControllerReferences).Get()),
      _sliderMenuController(sliderMenuController.Get().get()) {
    // `this->` is needed: the parameter of the same name hides the member and has already been
    // moved from.
    auto& controller = this->mapSequenceOrganizer;
    if (!controller) return;
    sequenceStartSubscription_ = controller->OnMapSequenceStart().Subscribe(
        [this](bool mandatory) { MapSequenceStarted(mandatory); });
    sequenceCompleteSubscription_ =
        controller->OnMapSequenceComplete().Subscribe([this] { Dispose(); });
}

MapSequenceFreezeMiddleMan::~MapSequenceFreezeMiddleMan() {
    Dispose();
}

// Hooks up whatever can hold the run. The slider and the popup manager may be absent, and then
// their reasons for freezing simply never arise; the signal bus is used without a check.
void MapSequenceFreezeMiddleMan::MapSequenceStarted(bool mandatoryFeatureOpen) {
    engine::Debug::Log(std::string(kStarted) +
                       MapSequenceController::LogText(mandatoryFeatureOpen));
    // Returning before the subscriptions below is what keeps a mandatory run from being held: no
    // freeze handler exists for it.
    if (mandatoryFeatureOpen) return;
    if (_sliderMenuController) {
        screenSlidedSubscription_ = _sliderMenuController->OnScreenSlided().Subscribe(
            [this](std::int32_t previous, std::int32_t current) {
                OnScreenSlided(previous, current);
            });
    }
    if (_popupManager) {
        popupOpenedSubscription_ =
            _popupManager->PopupOpened().Subscribe([this](Popup* popup) { OnPopupOpened(popup); });
    }
    inspectStartedSubscription_ = _signalBus->Subscribe<IConceptEvents::DecorationInspectStarted>(
        [this] { OnDecorationInspectStarted(); });
    inspectCompletedSubscription_ =
        _signalBus->Subscribe<IConceptEvents::DecorationInspectCompleted>(
            [this] { OnDecorationInspectCompleted(); });
}

// Page 1 is the map. Going 1 to 2 freezes, 2 to 3 freezes again, 2 to 1 starts the continue path,
// and 1 to 1 is ignored.
void MapSequenceFreezeMiddleMan::OnScreenSlided(std::int32_t previousPage,
                                                std::int32_t currentPage) {
    if (previousPage == currentPage) return;
    if (currentPage == kMapPage) {
        CheckInOutAndContinue();
    } else {
        FreezeSequence();
    }
}

void MapSequenceFreezeMiddleMan::OnPopupOpened(Popup*) {
    engine::Debug::Log(kPopupOpened);
    // With nothing playing there is nothing to hold. A popup opened while already frozen, such as
    // a second one over the first, adds no further freeze or handler.
    if (!_sequenceManager->IsSequencePlaying() || _sequenceManager->IsSequenceFrozen()) return;
    FreezeSequence();
    // One all-closed handler at a time.
    if (!allPopupsClosedSubscription_.Active()) {
        allPopupsClosedSubscription_ =
            _popupManager->AllPopupClosed().Subscribe([this] { OnAllPopupsClosed(); });
    }
}

void MapSequenceFreezeMiddleMan::OnAllPopupsClosed() {
    AllPopupsClosedAsync(weak_from_this()).Forget();
}

// Static, with the weak pointer as a parameter kept in the coroutine frame, so the task neither
// extends the object's life nor relies on `this` after the wait. With no flight in the air the run
// goes on after 100 ms plus the 350 ms of ContinueAsync.
tasks::FrameTask<> MapSequenceFreezeMiddleMan::AllPopupsClosedAsync(
    std::weak_ptr<MapSequenceFreezeMiddleMan> weak) {
    auto delay = tasks::FrameTasks::Delay(kAllClosedDelayMs, tasks::DelayType::Realtime);
    co_await std::move(delay);
    auto self = Live(weak);
    if (!self) co_return;
    // The handler serves one hold. Dropping it lets the next popup that freezes the run subscribe
    // afresh.
    self->allPopupsClosedSubscription_.Reset();
    engine::Debug::Log(std::string(kAllPopupsClosed) +
                       MapSequenceController::LogText(self->HasAnyInOutActive()));
    self->CheckInOutAndContinue();
}

void MapSequenceFreezeMiddleMan::OnDecorationInspectStarted() {
    if (!_sequenceManager->IsSequenceFrozen()) FreezeSequence();
}

// Goes straight to the delayed continue, without waiting for flights as the popup and page paths
// do.
void MapSequenceFreezeMiddleMan::OnDecorationInspectCompleted() {
    if (_sequenceManager->IsSequenceFrozen()) ContinueSequence();
}

void MapSequenceFreezeMiddleMan::FreezeSequence() {
    _sequenceManager->FreezeSequence();
}

// Both branches end in ContinueSequence; an active flight just puts a wait in front of it.
void MapSequenceFreezeMiddleMan::CheckInOutAndContinue() {
    if (HasAnyInOutActive()) {
        WaitFlightsThenContinue(weak_from_this()).Forget();
    } else {
        ContinueSequence();
    }
}

tasks::FrameTask<> MapSequenceFreezeMiddleMan::WaitFlightsThenContinue(
    std::weak_ptr<MapSequenceFreezeMiddleMan> weak) {
    // A vanished or disposed object counts as landed, otherwise the wait could go on with nobody
    // left to resume. That is why Live is asked again after the wait.
    std::function<bool()> landed = [weak] {
        auto self = Live(weak);
        return !self || !self->HasAnyInOutActive();
    };
    auto wait = tasks::FrameTasks::WaitUntil(std::move(landed));
    co_await std::move(wait);
    if (auto self = Live(weak)) self->ContinueSequence();
}

void MapSequenceFreezeMiddleMan::ContinueSequence() {
    ContinueAsync(weak_from_this()).Forget();
}

tasks::FrameTask<> MapSequenceFreezeMiddleMan::ContinueAsync(
    std::weak_ptr<MapSequenceFreezeMiddleMan> weak) {
    auto delay = tasks::FrameTasks::Delay(kContinueDelayMs);
    co_await std::move(delay);
    if (auto self = Live(weak)) self->_sequenceManager->ContinueSequence();
}

// Without the in-out references no flight can be seen, so the answer is false and the run
// continues without waiting.
bool MapSequenceFreezeMiddleMan::HasAnyInOutActive() const {
    return _inOutControllerReferences && _inOutControllerReferences->HasAnyInOutActive;
}

// The returned shared pointer keeps the object alive while the caller uses it. An object that is
// still owned elsewhere but disposed gives null too.
std::shared_ptr<MapSequenceFreezeMiddleMan> MapSequenceFreezeMiddleMan::Live(
    const std::weak_ptr<MapSequenceFreezeMiddleMan>& weak) {
    auto self = weak.lock();
    return self && !self->disposed_ ? self : nullptr;
}

// Repeated calls are harmless, which matters because the completion event and the destructor both
// lead here. The start subscription goes as well, so a later run is not followed.
void MapSequenceFreezeMiddleMan::Dispose() {
    if (disposed_) return;
    // Set before anything is released, so tasks still waiting find Live null and end without
    // touching the sequence manager.
    disposed_ = true;
    if (!mapSequenceOrganizer) return;
    inspectStartedSubscription_.Reset();
    inspectCompletedSubscription_.Reset();
    sequenceStartSubscription_.Reset();
    sequenceCompleteSubscription_.Reset();
    screenSlidedSubscription_.Reset();
    popupOpenedSubscription_.Reset();
    allPopupsClosedSubscription_.Reset();
}

}  // namespace pev
