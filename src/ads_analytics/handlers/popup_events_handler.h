/*
 * Declares the listener between the popup signals on the bus and the primary analytics. Its two
 * subscriptions live in the object and call back into it, so their lifetime is tied to it through
 * Dispose and the destructor.
 */
#pragma once

#include <memory>
#include <string>

#include "foundation/models/core_data_model.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/analytics_signals.h"
#include "startup/signals/event_data.h"

namespace pev {

// Turns the popup signals into "popup_open" and "popup_click" with the player's level in
// front of the producer's integers; the producer's doubles are not sent.
class PopupEventsHandler : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;

    static constexpr const char* kPopupOpen = "popup_open";
    static constexpr const char* kPopupClick = "popup_click";

    PEV_INJECT(PopupEventsHandler, std::shared_ptr<CoreDataModel> coreDataModel,
               std::shared_ptr<IAnalyticsEvent> primaryAnalytics,
               std::shared_ptr<di::SignalBus> signalBus);
    ~PopupEventsHandler() override;
    // A copy would hold subscriptions whose callbacks point at the first object, so copying is
    // ruled out.
    PopupEventsHandler(const PopupEventsHandler&) = delete;
    PopupEventsHandler& operator=(const PopupEventsHandler&) = delete;

    void Dispose() override;

    // Public, so an event can also be sent by a direct call, without the bus.
    void PopupOpenEvent(const IAnalyticPopupEvents::PopupOpen& signal);
    void PopupClickEvent(const IAnalyticPopupEvents::PopupClick& signal);

  private:
    // Takes the lists by value so that callers can move theirs in; both callers pass no doubles.
    void SendPopupEvent(const std::string& eventName, EventData::StringList parameters,
                        EventData::LongList longParameters,
                        std::optional<EventData::DoubleList> doubleParameters);

    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<IAnalyticsEvent> _primaryAnalytics;
    std::shared_ptr<di::SignalBus> _signalBus;
    // Stays unset when the constructor got no bus.
    Subscription open_;
    Subscription click_;
};

}  // namespace pev
