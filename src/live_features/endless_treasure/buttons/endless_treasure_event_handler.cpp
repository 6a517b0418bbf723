/*
 * Links the endless treasure's events to analytics and its buttons to the treasure system.
 * Construct subscribes to the system's actions; from then on they fire popup signals on the bus,
 * set the shared analytics parameters or send an attribution event. The purchase success action
 * starts a routine that closes the popup, waits for it and only then moves the treasure on. The
 * two button listeners keep no state of their own beyond their injected objects and pass each
 * click to the popup manager or the system.
 */
#include "live_features/endless_treasure/buttons/endless_treasure_event_handler.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "ads_analytics/analytics/event_analytic_additional_parameters.h"
#include "live_features/endless_treasure/controller/endless_treasure_system_controller.h"
#include "platform/engine/debug.h"
#include "startup/signals/analytics_signals.h"
#include "startup/signals/event_data.h"

namespace pev {

void EndlessTreasureEventHandler::Construct(
    di::WithId<"AttributionAnalyticsEvent", di::Optional<IAttributionAnalyticsEvent>> attribution,
    std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController,
    std::shared_ptr<di::SignalBus> signalBus, engine::Ref<CoroutineRunner> coroutineRunner) {
    // The first Get unwraps the id and the second the optional, which may hold nothing;
    // OnRewardedWatched therefore checks for null.
    _attribution = std::move(attribution).Get().Get();
    _endlessTreasureSystemController = std::move(endlessTreasureSystemController);
    _signalBus = std::move(signalBus);
    _coroutineRunner = std::move(coroutineRunner);
    if (!_endlessTreasureSystemController) return;
    auto& system = *_endlessTreasureSystemController;
    // The lambdas capture a bare this, so these subscriptions must end before the handler does.
    // The bag holds them together for that purpose.
    subscriptions_.Add(
        system.OnEndlessTreasureRewardedWatchedAction.Subscribe([this] { OnRewardedWatched(); }));
    subscriptions_.Add(system.OnEndlessTreasurePopupOpenAction.Subscribe(
        [this](const EventListsData& data) { SendPopupOpenEvent(data); }));
    subscriptions_.Add(system.OnEndlessTreasurePopupClickAction.Subscribe(
        [this](const EventListsData& data) { SendPopupClickEvent(data); }));
    subscriptions_.Add(system.OnSetEventAnalyticAdditionalParametersAction.Subscribe(
        [this](const EventListsData& data) { SetEventAnalyticAdditionalParameters(data); }));
    subscriptions_.Add(system.OnPurchaseSuccessPopupClickAction.Subscribe(
        [this] { PurchaseSuccessPopupClick(); }));
}

void EndlessTreasureEventHandler::Dispose() {
    // None of the five actions reaches the handler after this. A closing routine that has already
    // started is not stopped here, and it uses no member of this object.
    subscriptions_.Clear();
}

void EndlessTreasureEventHandler::SendPopupOpenEvent(const EventListsData& data) {
    if (!_signalBus) return;
    IAnalyticPopupEvents::PopupOpen event;
    event.EventListsData = data;
    _signalBus->Fire(event);
}

void EndlessTreasureEventHandler::SendPopupClickEvent(const EventListsData& data) {
    if (!_signalBus) return;
    IAnalyticPopupEvents::PopupClick event;
    event.EventListsData = data;
    _signalBus->Fire(event);
}

void EndlessTreasureEventHandler::SetEventAnalyticAdditionalParameters(const EventListsData& data) {
    // This is a static call that bypasses the signal bus, so it works without one.
    EventAnalyticAdditionalParameters::SetAdditionalParameters(data);
}

void EndlessTreasureEventHandler::OnRewardedWatched() {
    if (!_attribution) return;
    const std::string token = _attribution->TokenCollection().Rewarded_Show_EndlessTreasure;
    _attribution->SendEvent(EventData(token));
    // The exception is only logged, not thrown, so an empty token does not interrupt the caller.
    if (token.empty()) engine::Debug::LogException(std::runtime_error(token + kEmptyToken));
}

void EndlessTreasureEventHandler::PurchaseSuccessPopupClick() {
    if (_coroutineRunner) {
        // The routine's parameter turns the shared pointer into a weak one, so a routine that is
        // still waiting does not keep the system alive.
        _coroutineRunner->TryStartCoroutine(OnPurchaseSuccessPopupClickRoutine(
            _endlessTreasureSystemController, _multipleEndlessTreasurePurchaseCompletePopup));
    } else if (_endlessTreasureSystemController) {
        engine::Debug::LogError(
            "EndlessTreasureEventHandler | No routine runner: the treasure shifts at once.");
        // Nothing can wait without a runner, so this branch makes the shift and leaves the popup
        // alone.
        _endlessTreasureSystemController->AfterEndlessTreasureStepClaimed();
    }
}

// Being static, it takes all it needs as parameters, and the coroutine frame keeps its own copies
// of them across the wait.
engine::Routine EndlessTreasureEventHandler::OnPurchaseSuccessPopupClickRoutine(
    std::weak_ptr<EndlessTreasureSystemController> system, const char* popupName) {
    if (auto alive = system.lock()) {
        if (auto popups = alive->ScenePopups()) {
            engine::Coroutine close = popups->ClosePopup(popupName);
            // Both locals are let go before the wait; held across co_yield, they would live on in
            // the suspended frame and keep the system with them.
            popups.reset();
            alive.reset();
            // An empty handle means there is no close to wait for, and the routine goes straight
            // on to the shift.
            if (close) co_yield close;
        }
    }
    // Locked afresh because the system may have gone during the wait; in that case there is no
    // shift.
    if (auto alive = system.lock()) alive->AfterEndlessTreasureStepClaimed();
}

void EndlessTreasureMapButtonListener::Construct(
    std::shared_ptr<PopupManager> popupManager,
    std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController) {
    _popupManager = std::move(popupManager);
    _endlessTreasureSystemController = std::move(endlessTreasureSystemController);
    // The system receives the popup manager at injection, before the button can be clicked.
    if (_endlessTreasureSystemController)
        _endlessTreasureSystemController->UsePopupManager(_popupManager);
}

void EndlessTreasureMapButtonListener::OnClickListener() {
    if (!_popupManager || !_endlessTreasureSystemController) return;
    _popupManager->OpenPopup(_endlessTreasureSystemController->GetCurrentEndlessPopup(), true);
    // Set before the report below, so that the report can name the map as the popup's source.
    _endlessTreasureSystemController->IsPopupSourceMap = true;
    _endlessTreasureSystemController->SendPopupOpenEvent();
}

void PurchaseEndlessTreasureCompleteSimpleButtonListener::Construct(
    std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController) {
    _endlessTreasureSystemController = std::move(endlessTreasureSystemController);
}

void PurchaseEndlessTreasureCompleteSimpleButtonListener::OnClickListener() {
    if (_endlessTreasureSystemController)
        _endlessTreasureSystemController->OnPurchaseSuccessPopupClick();
}

}  // namespace pev
