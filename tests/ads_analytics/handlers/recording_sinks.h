#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/attribution.h"
#include "startup/signals/event_data.h"
#include "ui/buttons/services/analytics_sinks.h"

namespace pev::test {

// One named event as a sink saw it; an absent list stays absent.
struct SentEvent {
    std::string name;
    std::optional<EventData::StringList> texts;
    std::optional<EventData::LongList> longs;
    std::optional<EventData::DoubleList> doubles;
};

// The default back end as the handlers' tests see it: every event, in order.
struct RecordingSink : IAnalyticsEvent {
    std::vector<SentEvent> sent;
    std::vector<std::string>* journal = nullptr;
    void SendEvent(const EventData& e) override {
        const auto* lists = e.GetEventListsData();
        sent.push_back({e.EventName(), lists ? lists->Parameters : std::nullopt,
                        lists ? lists->LongParameters : std::nullopt,
                        lists ? lists->DoubleParameters : std::nullopt});
        if (journal) journal->push_back("event:" + e.EventName());
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : sent) names.push_back(e.name);
        return names;
    }
};

// The attribution back end: hands each token on to the attribution SDK, as the real one
// does, so the SDK's record shows tokens and ad revenue in one order.
struct ForwardingAttribution : IAttributionAnalyticsEvent {
    EventTokenCollection tokens;
    std::vector<std::string> sent;
    std::vector<std::string>* journal = nullptr;
    void SendEvent(const EventData& e) override {
        sent.push_back(e.Token());
        if (journal) journal->push_back("token:" + e.Token());
        sdk::IAttribution::Instance()->TrackEvent(sdk::AttributionEvent(e.Token()));
    }
    const EventTokenCollection& TokenCollection() const override { return tokens; }
};

}  // namespace pev::test
