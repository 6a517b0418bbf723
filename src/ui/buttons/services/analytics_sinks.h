#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "startup/signals/event_data.h"

namespace pev {

// The running platform's attribution tokens (their values are configuration).
struct EventTokenCollection {
    std::map<std::int32_t, std::string> LevelTokens;
    std::string RateUs;
};

// The attribution back end, bound as IAnalyticsEvent under kAttributionId and as itself:
// an event sent here is named by one of its tokens.
class IAttributionAnalyticsEvent : public IAnalyticsEvent {
  public:
    static constexpr const char* kAttributionId = "Attribution";
    virtual const EventTokenCollection& TokenCollection() const = 0;
};

// The stand-in until the attribution service lands: it logs what it would send.
class LocalAttributionAnalyticsEvent : public IAttributionAnalyticsEvent {
  public:
    static constexpr const char* kLogPrefix = "Attribution | event: ";
    static constexpr const char* kDefaultRateUsToken = "rate_us_five_stars";

    LocalAttributionAnalyticsEvent() { tokens_.RateUs = kDefaultRateUsToken; }
    explicit LocalAttributionAnalyticsEvent(EventTokenCollection tokens)
        : tokens_(std::move(tokens)) {}

    void SendEvent(const EventData& eventData) override;
    const EventTokenCollection& TokenCollection() const override { return tokens_; }

  private:
    EventTokenCollection tokens_;
};

// The stand-in default back end: it logs each event's name.
class LocalAnalyticsEvent : public IAnalyticsEvent {
  public:
    static constexpr const char* kLogPrefix = "Analytics | event: ";
    void SendEvent(const EventData& eventData) override;
};

}  // namespace pev
