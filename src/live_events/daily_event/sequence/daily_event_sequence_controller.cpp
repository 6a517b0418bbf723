/*
 * Ties the daily event into the callback chain. The chain starts the controller, which only raises
 * an event; the starter answers it by running a coroutine that picks one outcome: no action, the
 * target popup, a step up or the collect flight. For the popup, the starter leaves its name with
 * the controller, and the controller reports completion when that popup closes.
 */
#include "live_events/daily_event/sequence/daily_event_sequence_controller.h"

#include <utility>

namespace pev {

void DailyEventSequenceController::Construct(std::shared_ptr<PopupManager> popupManager) {
    _popupManager = std::move(popupManager);
    // Injection may come after the first enable.
    OnEnable();
}

void DailyEventSequenceController::OnEnable() {
    if (!_popupManager) return;
    // Replacing the subscription keeps one listener across re-enables.
    popupClosed_ =
        _popupManager->PopupClosed().Subscribe([this](Popup* popup) { OnPopupClosed(popup); });
}

// An empty name means no popup is awaited, so closes are ignored. Otherwise the closed popup must
// be the very object the manager gives for the name.
void DailyEventSequenceController::OnPopupClosed(Popup* popup) {
    if (_sequencePopup.empty() || !_popupManager || popup == nullptr) return;
    if (popup == _popupManager->GetPopupWithGiveName(_sequencePopup)) OnSequenceElementCompleted();
}

DailyEventSequenceStarter::DailyEventSequenceStarter(
    engine::Ref<DailyEventSequenceController> dailyEventSequenceController,
    std::shared_ptr<DailyEventManager> dailyEventManager,
    std::shared_ptr<CoreDataModel> coreDataModel, engine::Ref<CoroutineRunner> coroutineRunner,
    std::shared_ptr<PopupManager> popupManager)
    : _controller(std::move(dailyEventSequenceController)),
      _dailyEventManager(std::move(dailyEventManager)),
      _coreDataModel(std::move(coreDataModel)),
      _coroutineRunner(std::move(coroutineRunner)),
      _popupManager(std::move(popupManager)) {
    if (_controller)
        started_ =
            _controller->DailyEventSequenceStart().Subscribe([this] { StartDailyEventSequence(); });
}

void DailyEventSequenceStarter::StartDailyEventSequence() {
    if (_coroutineRunner) _coroutineRunner->TryStartCoroutine(DailyEventStartSequence());
}

engine::Routine DailyEventSequenceStarter::DailyEventStartSequence() {
    if (!_dailyEventManager || !_controller) co_return;
    engine::Ref<DailyEventSequenceController> element(_controller);
    DailyEventController& controller = _dailyEventManager->DailyEventController();
    const auto& steps = controller.CurrentEventRef().eventSteps;
    const DailyEventPlayerData& d = controller.PlayerData();
    // The step may equal the step count once the last one is done; that is no action too, and the
    // check guards the indexing below.
    if (!controller.IsEventAvailable() || d.currentStep < 0 ||
        d.currentStep >= static_cast<std::int32_t>(steps.size())) {
        element->OnSequenceElementNoAction();
        co_return;
    }
    if (!d.hasPopupViewed) {
        // The name is set before the popup opens so that its close is recognised however soon it
        // comes. The routine then ends, leaving completion to OnPopupClosed.
        element->ChangeSequencePopup(kTargetPopup);
        if (_popupManager) _popupManager->OpenPopup(kTargetPopup, true);
        controller.SendDailyEventStartEvent();
        co_return;
    }
    const DailyEventPlayerData& t = controller.TempPlayerData();
    const std::int32_t target = steps[static_cast<std::size_t>(d.currentStep)].targetAmount;
    // With a target of 10, progress 4 in both records is no action; 10 in both passes on to the
    // step up; 7 against a temp 4 sends 3 to the flight.
    if (d.currentProgress == t.currentProgress && d.currentProgress < target) {
        element->OnSequenceElementNoAction();
        co_return;
    }
    const std::int32_t diff = d.currentProgress - t.currentProgress;
    if (diff < 1) {
        controller.StepUp();
        co_return;
    }
    if (!EngageFlightCollect) co_return;
    engine::Coroutine flight = EngageFlightCollect(diff);
    // An empty coroutine handle means there is nothing to wait for.
    if (flight) co_yield flight;
}

}  // namespace pev
