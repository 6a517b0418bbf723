/*
 * Declares the handler that listens to the endless treasure and the two buttons that drive it. The
 * handler is wired once through Construct and unwired through Dispose; between the two, it reacts
 * to the system's actions. The buttons hold no subscriptions of their own here: a click goes
 * through OnClickListener to the injected system. All three share that one system, which is only
 * forward declared, so code that calls into it needs its full header.
 */
#pragma once

#include <memory>

#include "foundation/routines/coroutine_runner.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "startup/signals/event_lists_data.h"
#include "ui/buttons/services/analytics_sinks.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

class EndlessTreasureSystemController;

// Turns the treasure's events into analytics and attribution, and after the purchase-complete
// popup's button closes that popup before the treasure shifts. Lives for the app.
class EndlessTreasureEventHandler : public di::IDisposable {
  public:
    static constexpr const char* kEmptyToken = " token is equals ''";

    // The closing routine keeps this pointer across its wait, so it must refer to text that lasts,
    // as a string literal does.
    const char* _multipleEndlessTreasurePurchaseCompletePopup =
        "Popup_EndlessTreasurePurchaseCompleteMultiple_Simple";

    EndlessTreasureEventHandler() = default;
    // Subscriptions made in Construct hold this object's address, so a copy would own handles to
    // callbacks that still run on the original.
    EndlessTreasureEventHandler(const EndlessTreasureEventHandler&) = delete;
    EndlessTreasureEventHandler& operator=(const EndlessTreasureEventHandler&) = delete;

    // Call it once before Dispose: a second call adds another set of subscriptions, and each
    // action would then be handled twice.
    void Construct(di::WithId<"AttributionAnalyticsEvent", di::Optional<IAttributionAnalyticsEvent>>
                       attribution,
                   std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController,
                   std::shared_ptr<di::SignalBus> signalBus,
                   engine::Ref<CoroutineRunner> coroutineRunner);
    void Dispose() override;

    void SendPopupOpenEvent(const EventListsData& data);
    void SendPopupClickEvent(const EventListsData& data);
    void SetEventAnalyticAdditionalParameters(const EventListsData& data);
    // Returns at once when a runner is present; the shift follows later, after the popup has
    // closed.
    void PurchaseSuccessPopupClick();
    void OnRewardedWatched();

  private:
    // Closes the purchase-complete popup, waits for the close, then lets the treasure shift.
    static engine::Routine OnPurchaseSuccessPopupClickRoutine(
        std::weak_ptr<EndlessTreasureSystemController> system, const char* popupName);

    std::shared_ptr<IAttributionAnalyticsEvent> _attribution;
    std::shared_ptr<EndlessTreasureSystemController> _endlessTreasureSystemController;
    std::shared_ptr<di::SignalBus> _signalBus;
    engine::Ref<CoroutineRunner> _coroutineRunner;
    // Declared last and so destroyed first, while the members its callbacks read still exist.
    SubscriptionBag subscriptions_;
};

// The map button: opens the treasure, reported with "popup_source" "et_map".
class EndlessTreasureMapButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "EndlessTreasureMapButtonListener";

    void Construct(
        std::shared_ptr<PopupManager> popupManager,
        std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController);

  protected:
    // Does nothing until both the popup manager and the system have been injected.
    void OnClickListener() override;

  private:
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<EndlessTreasureSystemController> _endlessTreasureSystemController;
};

// The purchase-complete popup's button.
class PurchaseEndlessTreasureCompleteSimpleButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "PurchaseEndlessTreasureCompleteSimpleButtonListener";

    void Construct(
        std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController);

  protected:
    // Only tells the system about the click; closing the popup is the work of the event handler's
    // routine.
    void OnClickListener() override;

  private:
    std::shared_ptr<EndlessTreasureSystemController> _endlessTreasureSystemController;
};

}  // namespace pev
