#pragma once

#include <string>

#include "startup/signals/event_data.h"

namespace pev {

// The default analytics back end until an analytics service is linked: every event becomes
// one JSON line, appended to kFileName in the data folder, so a tester can read what the game
// reported. A line holds the name, the token and revenue when set, and each parameter list in
// order ({"name": ..., "parameters": [[name, value], ...], "longParameters": ..., ...}).
// A file that cannot be written is logged once and the events are dropped, never the caller.
class LocalFileAnalyticsEvent : public IAnalyticsEvent {
  public:
    static constexpr const char* kFileName = "analytics_events.jsonl";
    static constexpr const char* kWriteFailed = "Analytics | Cannot write the event file {0}";

    // The file in the application's data folder.
    LocalFileAnalyticsEvent();
    explicit LocalFileAnalyticsEvent(std::string path);

    void SendEvent(const EventData& eventData) override;

    const std::string& Path() const { return path_; }
    // The line written for one event (no line break).
    static std::string ToJsonLine(const EventData& eventData);

  private:
    std::string path_;
    bool failureLogged_ = false;
};

}  // namespace pev
