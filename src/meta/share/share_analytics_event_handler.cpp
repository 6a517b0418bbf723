/*
 * Reports share openings and share clicks as analytics events. The constructor subscribes to both
 * signals, and each handler passes its values to Send, which looks up the room's name by index and
 * builds the event. Dispose ends both subscriptions and is also run by the destructor.
 */
#include "meta/share/share_analytics_event_handler.h"

#include <utility>

#include "platform/engine/debug.h"

namespace pev {

ShareAnalyticsEventHandler::ShareAnalyticsEventHandler(
    std::shared_ptr<IAnalyticsEvent> analyticsEvent, std::shared_ptr<di::SignalBus> signalBus,
    engine::Ref<ConceptReferenceHolder> conceptReferenceHolder)
    : _analyticsEvent(std::move(analyticsEvent)),
      _signalBus(std::move(signalBus)),
      _conceptReferenceHolder(conceptReferenceHolder) {
    // Both handlers capture `this`, so the subscriptions must end before the object does. The
    // signal bus is used at once and must not be null.
    open_ = _signalBus->Subscribe<IShareScreenShoot::OnShareButtonOpen>(
        [this](const IShareScreenShoot::OnShareButtonOpen& s) {
            Send(kShareOpen, s.currentIndex, s.type, "1");
        });
    click_ = _signalBus->Subscribe<IShareScreenShoot::OnShareButtonClick>(
        [this](const IShareScreenShoot::OnShareButtonClick& s) {
            Send(kShareClick, s.currentIndex, s.type, "2");
        });
}

// The owner may have called Dispose already, in which case the subscriptions are reset a second
// time here.
ShareAnalyticsEventHandler::~ShareAnalyticsEventHandler() {
    Dispose();
}

void ShareAnalyticsEventHandler::Dispose() {
    open_.Reset();
    click_.Reset();
}

// The index counts from zero: with five concepts, 0 to 4 are sent and 5 is logged and dropped.
// Senders pass the room number minus one, so a room number of 0 arrives as -1 and is dropped too.
void ShareAnalyticsEventHandler::Send(const char* eventName, std::int32_t currentIndex,
                                      const std::string& type, const char* shareScreen) {
    const ConceptReferenceHolder* holder = _conceptReferenceHolder.Get();
    if (!holder || currentIndex < 0 ||
        static_cast<std::size_t>(currentIndex) >= holder->Concepts.size()) {
        // Not sent rather than sent with a made-up room.
        engine::Debug::LogError(std::string("ShareAnalyticsEventHandler | no room at index ") +
                                std::to_string(currentIndex) + " for " + eventName);
        return;
    }
    const std::string& item = holder->Concepts[static_cast<std::size_t>(currentIndex)].ConceptName;
    _analyticsEvent->SendEvent(EventData(
        eventName,
        EventData::StringList{{"item", item}, {"type", type}, {"ShareScreen", shareScreen}},
        std::nullopt, std::nullopt));
}

}  // namespace pev
