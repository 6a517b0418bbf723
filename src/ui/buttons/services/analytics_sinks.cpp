#include "ui/buttons/services/analytics_sinks.h"

#include "platform/engine/debug.h"

namespace pev {

void LocalAttributionAnalyticsEvent::SendEvent(const EventData& eventData) {
    engine::Debug::Log(std::string(kLogPrefix) + eventData.Token());
}

void LocalAnalyticsEvent::SendEvent(const EventData& eventData) {
    engine::Debug::Log(std::string(kLogPrefix) + eventData.EventName());
}

}  // namespace pev
