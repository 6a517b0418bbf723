/*
 * Runs the star track's turn on the map: first the button's in-out, then, if a chest is due, the
 * flight of its reward. The run waits on CompletionSource, which the landing, a popup close or
 * Dispose can complete; whichever comes first ends the wait. The disposed_ flag stops a run that
 * is started late or resumed after disposal.
 */
#include "reward_features/star_reach/star_reach_sequence_controller.h"

#include <utility>

#include "platform/engine/debug.h"
#include "sequence/elements/reward_flight_sequence_element.h"
#include "startup/signals/ui_signals.h"

namespace pev {

StarReachSequenceController::StarReachSequenceController(
    std::shared_ptr<StarReachController> starReachController,
    std::shared_ptr<PopupManager> popupManager, di::Optional<di::SignalBus> signalBus,
    std::shared_ptr<InOutControllerReferences> inOutControllerReferences,
    engine::Ref<MapButton> mapButton,
    engine::Ref<InOutController<ConsumableData>> starChestInOutController)
    : FeaturesWithFlyerSequenceElement(std::move(popupManager), std::move(mapButton)),
      _starReachController(std::move(starReachController)),
      _signalBus(std::move(signalBus).Get()),
      _starChestInOutController(std::move(starChestInOutController)),
      _inOutControllerReferences(std::move(inOutControllerReferences)) {}

bool StarReachSequenceController::HasAction() {
    return _starReachController && _starReachController->IsRewardAvailable();
}

tasks::FrameTask<> StarReachSequenceController::StartTaskAsync(tasks::CancellationToken) {
    if (disposed_) co_return;
    co_await PlayMapButtonInOut([this] { return HasAction(); });
    // Dispose may have run while the in-out was being awaited.
    if (disposed_) co_return;
    // A fresh source either way: an in-out left running must not end the flight's wait.
    CompletionSource = tasks::FrameTaskCompletionSource<>();
    // A subscription left over from an earlier run is kept, so one close is not handled twice.
    if (_signalBus && !allClosed_.Active()) {
        allClosed_ = _signalBus->Subscribe<IAllPopupsClosedEvent::AllPopupsClosed>(
            [this](const IAllPopupsClosedEvent::AllPopupsClosed&) { AllPopupClosed(); });
    }
    if (!HasAction()) co_return;
    // The task is taken before the flight starts because FlyChest completes the source at once
    // when there is no flight to play.
    auto flown = CompletionSource.Task();
    FlyChest();
    co_await std::move(flown);
}

void StarReachSequenceController::FlyChest() {
    // The landing callback holds this copy, not the member, so a late landing ends its own run's
    // wait and not that of a later run.
    auto completion = CompletionSource;
    if (!_starChestInOutController) {
        engine::Debug::LogError(kNoFlight);
        completion.TrySetResult();
        return;
    }
    const ConsumableData reward = _starReachController->GetCurrentReward();
    InOutController<ConsumableData>::EndAction onEnded = [completion] {
        completion.TrySetResult();
    };
    _starChestInOutController->StartInoutSequence(
        reward, MapRewardFlightStart(_inOutControllerReferences.get()), onEnded,
        _inOutControllerReferences, "", kLayerOrder);
}

void StarReachSequenceController::AllPopupClosed() {
    CompletionSource.TrySetResult();
    popupClosed_.Reset();
    allClosed_.Reset();
}

void StarReachSequenceController::OpPopupClosed(Popup* popup) {
    // While _sequencePopup is unset no popup matches, and the call does nothing.
    if (!popup || popup != _sequencePopup.Get()) return;
    popupClosed_.Reset();
    CompletionSource.TrySetResult();
}

void StarReachSequenceController::Dispose() {
    // Raised first, so that a run resumed by the steps below finds it set.
    disposed_ = true;
    allClosed_.Reset();
    popupClosed_.Reset();
    FeaturesWithFlyerSequenceElement::Dispose();
    // Releases a run still waiting for its flight, whose landing may no longer come.
    CompletionSource.TrySetResult();
}

}  // namespace pev
