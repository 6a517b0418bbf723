/*
 * Answers which live event is current by scanning the schedule document for the first entry whose
 * window holds a date. The current event and the window dates all go through
 * GetScheduledLiveEventData, and the default event is used when it finds nothing. Results are
 * pointers into the document that share its ownership. The lookups are const, yet they update the
 * mutable record of entries already reported as unreadable.
 */
#include "live_events/schedule/remote_live_event_provider.h"

#include <exception>
#include <stdexcept>

#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"

namespace pev {

RemoteLiveEventProvider::Document RemoteLiveEventProvider::CurrentDocument() const {
    if (auto document = CurrentData()) return document;
    // One immutable empty document serves every provider, so callers never have to test for null.
    static const Document empty = std::make_shared<const ScheduledLiveEventDataListWithDefault>();
    return empty;
}

DateTime RemoteLiveEventProvider::Now() const {
    if (!_nowProvider) throw std::logic_error("RemoteLiveEventProvider has no clock");
    return _nowProvider->UtcNow();
}

std::shared_ptr<const ILiveEventData> RemoteLiveEventProvider::DefaultLiveEvent() const {
    Document document = CurrentDocument();
    // The aliasing constructor points at the member but counts as an owner of the whole document,
    // so no copy is made.
    return {document, &document->DefaultLiveEvent()};
}

std::shared_ptr<const ILiveEventData> RemoteLiveEventProvider::CurrentLiveEventData() const {
    return GetLiveEventDataOrDefault(Now());
}

std::optional<DateTime> RemoteLiveEventProvider::CurrentLiveEventStartDate() const {
    auto entry = GetScheduledLiveEventData(Now());
    if (!entry) return std::nullopt;
    return entry->StartDate();
}

std::optional<DateTime> RemoteLiveEventProvider::CurrentLiveEventFinishDate() const {
    auto entry = GetScheduledLiveEventData(Now());
    if (!entry) return std::nullopt;
    return entry->FinishDate();
}

std::shared_ptr<const ILiveEventData> RemoteLiveEventProvider::GetLiveEventDataOrDefault(
    const DateTime& date) const {
    // The entry already shares ownership of the document, so aliasing it again keeps that document
    // alive, not just the entry.
    if (auto entry = GetScheduledLiveEventData(date)) return {entry, &entry->Data()};
    return DefaultLiveEvent();
}

std::shared_ptr<const ScheduledLiveEventData> RemoteLiveEventProvider::GetScheduledLiveEventData(
    const DateTime& date) const {
    Document document = CurrentDocument();
    const auto& entries = document->LiveEvents();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The try sits inside the loop so that one bad entry does not hide the readable ones after
        // it.
        try {
            if (entries[i].IsDateInRange(date)) return {document, &entries[i]};
        } catch (const std::exception& e) {
            ReportUnreadableEntry(document, i, e.what());
        }
    }
    return nullptr;
}

void RemoteLiveEventProvider::ReportUnreadableEntry(const Document& document, std::size_t index,
                                                    const char* reason) const {
    // Documents are compared by pointer. Holding the reported one keeps its address from being
    // reused by a newer document, which would then wrongly count as reported.
    if (reportedDocument_ != document) {
        reportedDocument_ = document;
        reportedEntries_.clear();
    }
    // The insert fails for an index already in the set, so repeated lookups do not log the same
    // entry again.
    if (!reportedEntries_.insert(index).second) return;
    const auto& entry = document->LiveEvents()[index];
    engine::Debug::LogError(Format(kUnreadableEntry, GetPathData().RemoteConfigKey(),
                                   static_cast<int>(index), entry.StartDateText(),
                                   entry.FinishDateText(), reason));
}

}  // namespace pev
