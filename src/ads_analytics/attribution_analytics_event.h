#pragma once

#include <string>
#include <vector>

#include "platform/di/injection.h"
#include "ui/buttons/services/analytics_sinks.h"

namespace pev {

// The attribution back end while no attribution service is linked: it logs each token it
// would hand on and keeps them, in order, so tests and testers can see what went out. Its
// token table is the settings asset EventTokenCollection::kAssetKey, or an empty table
// (logged) when the asset is missing. The token is not checked: an empty one goes out too.
class AttributionAnalyticsEvent : public IAttributionAnalyticsEvent {
  public:
    static constexpr const char* kLogPrefix = "Attribution | event: ";
    static constexpr const char* kNoTokens = "Attribution | No token table at ";

    AttributionAnalyticsEvent();
    // A table of the caller's, for tests; it must outlive the sink.
    explicit AttributionAnalyticsEvent(const EventTokenCollection& tokens) : tokens_(&tokens) {}

    void SendEvent(const EventData& eventData) override;
    const EventTokenCollection& TokenCollection() const override { return *tokens_; }

    const std::vector<std::string>& SentTokens() const { return sent_; }

  private:
    const EventTokenCollection* tokens_;
    std::vector<std::string> sent_;
};

}  // namespace pev
