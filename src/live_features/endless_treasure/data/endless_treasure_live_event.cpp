/*
 * Reads the treasure out of the live event's text and answers questions about that event's times
 * and asset addresses. The text is parsed on construction and kept, while times and addresses are
 * asked of the provider on each call. When there is no provider, event or readable text,
 * ReadCurrentData returns early and leaves the stored data as it was.
 */
#include "live_features/endless_treasure/data/endless_treasure_live_event.h"

#include <exception>
#include <stdexcept>

#include "platform/base/composite_format.h"

#include "platform/engine/debug.h"

namespace pev {

namespace {

// Returns a copy of the address, so the result does not depend on how long the event lives. A
// missing event and an unknown key both give nullopt.
std::optional<std::string> AddressIn(const std::shared_ptr<const ILiveEventData>& event,
                                     const std::string& key) {
    if (!event) return std::nullopt;
    const std::string* address = event->GetAddressFor(key);
    if (!address) return std::nullopt;
    return *address;
}

}  // namespace

// Unwraps the provider injected under its id and delegates, so both constructors end in the same
// first read.
EndlessTreasureLiveEvent::EndlessTreasureLiveEvent(
    di::WithId<"EndlessTreasureLiveEventProvider", std::shared_ptr<ILiveEventProvider>>
        liveEventProvider)
    : EndlessTreasureLiveEvent(std::move(liveEventProvider).Get()) {}

EndlessTreasureLiveEvent::EndlessTreasureLiveEvent(
    std::shared_ptr<ILiveEventProvider> liveEventProvider)
    : _liveEventProvider(std::move(liveEventProvider)) {
    ReadCurrentData();
}

void EndlessTreasureLiveEvent::ReadCurrentData() {
    if (!_liveEventProvider) {
        engine::Debug::LogError(kNoProvider);
        return;
    }
    std::shared_ptr<const ILiveEventData> event;
    try {
        event = _liveEventProvider->CurrentLiveEventData();
    } catch (const std::exception& e) {
        // Without a clock no dated event can be chosen; the default one still can.
        engine::Debug::LogError(Format(kNoClock, e.what()));
        event = _liveEventProvider->DefaultLiveEvent();
    }
    if (!event) {
        engine::Debug::LogError(kNoText);
        return;
    }
    // The reader's parser runs only for a text that is not blank.
    const bool blank = event->GetDataAs<bool>(true, [](const std::string&) { return false; });
    // True is the fallback returned when the reader's parser is not run; the parser itself answers
    // false for whatever text it gets.
    if (blank) {
        engine::Debug::LogError(kNoText);
        return;
    }
    // An unreadable text gives the empty default, logged by the reader with the text.
    bool parsed = false;
    EndlessTreasure read =
        event->GetDataAs<EndlessTreasure>(EndlessTreasure{}, [&parsed](const std::string& text) {
            EndlessTreasure treasure = Parser(text);
            parsed = true;
            return treasure;
        });
    // The flag is set only after Parser returns, so a throw leaves it false. This tells a text
    // that really describes an empty treasure from the empty fallback.
    if (!parsed) return;
    // A new object replaces the old one instead of changing it, so whoever still shares the
    // previous data sees no change.
    _currentData = std::make_shared<const EndlessTreasure>(std::move(read));
}

EndlessTreasure EndlessTreasureLiveEvent::Parser(const std::string& json) {
    EndlessTreasure treasure;
    auto read = json::DeserializeInto(json, treasure);
    // Throwing drops the partly filled treasure and keeps the flag in ReadCurrentData unset.
    if (!read) throw std::runtime_error(read.Error());
    return treasure;
}

std::optional<DateTime> EndlessTreasureLiveEvent::StartTime() const {
    return _liveEventProvider ? _liveEventProvider->CurrentLiveEventStartDate() : std::nullopt;
}

std::optional<DateTime> EndlessTreasureLiveEvent::FinishTime() const {
    return _liveEventProvider ? _liveEventProvider->CurrentLiveEventFinishDate() : std::nullopt;
}

std::optional<std::string> EndlessTreasureLiveEvent::GetCurrentAssetAddress(
    const std::string& key) const {
    return _liveEventProvider ? AddressIn(_liveEventProvider->CurrentLiveEventData(), key)
                              : std::nullopt;
}

std::optional<std::string> EndlessTreasureLiveEvent::GetDefaultAssetAddress(
    const std::string& key) const {
    // Asks the default event even while another one is current, which gives callers a fallback
    // address.
    return _liveEventProvider ? AddressIn(_liveEventProvider->DefaultLiveEvent(), key)
                              : std::nullopt;
}

}  // namespace pev
