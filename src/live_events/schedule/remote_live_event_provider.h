#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "foundation/time/i_date_time_now_provider.h"
#include "live_events/schedule/i_live_event_provider.h"
#include "live_events/schedule/scheduled_live_event_data_list_with_default.h"
#include "platform/di/injection.h"
#include "startup/remote_data/remote_service_data_initializer.h"

namespace pev {

// The base of every feature's schedule provider: the feature's document (cache file, else the
// default resource; a higher remote version replaces it) and the lookups over it. Every call
// reads the document and the clock afresh, so the answer changes by itself when a window
// opens or closes or the document is replaced.
//
// An entry whose dates are in none of the date-time formats is never current: it is skipped,
// with one logged error per document.
class RemoteLiveEventProvider
    : public RemoteServiceDataInitializer<ScheduledLiveEventDataListWithDefault>,
      public ILiveEventProvider {
  public:
    static constexpr const char* kUnreadableEntry =
        "RemoteLiveEventProvider | {0}: the live event at {1} has an unreadable date "
        "(\"{2}\" - \"{3}\") and is skipped: {4}";

    std::shared_ptr<const ILiveEventData> DefaultLiveEvent() const override;
    std::shared_ptr<const ILiveEventData> CurrentLiveEventData() const override;
    std::optional<DateTime> CurrentLiveEventStartDate() const override;
    std::optional<DateTime> CurrentLiveEventFinishDate() const override;
    std::shared_ptr<const ILiveEventData> GetLiveEventDataOrDefault(
        const DateTime& date) const override;
    std::shared_ptr<const ScheduledLiveEventData> GetScheduledLiveEventData(
        const DateTime& date) const override;

    PEV_INJECT_FIELDS(di::Field(&RemoteLiveEventProvider::_remoteConfig),
                      di::Field(&RemoteLiveEventProvider::_nowProvider))

  protected:
    explicit RemoteLiveEventProvider(PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}

    std::shared_ptr<IDateTimeNowProvider> _nowProvider;

  private:
    using Document = std::shared_ptr<const ScheduledLiveEventDataListWithDefault>;

    // Before the start has read any document: an empty one.
    Document CurrentDocument() const;
    DateTime Now() const;
    void ReportUnreadableEntry(const Document& document, std::size_t index,
                               const char* reason) const;

    // The document whose unreadable entries were reported, and which of them.
    mutable Document reportedDocument_;
    mutable std::set<std::size_t> reportedEntries_;
};

}  // namespace pev
