/*
 * Reads and writes an optional text as JSON and applies changes to the daily event model. The
 * single-value setters pass a member pointer to SetField, which copies the model, writes that
 * member and raises onChanged_. SetEventState writes its values directly, so that they share one
 * event.
 */
#include "foundation/models/daily_event_data_model.h"

#include <utility>

namespace pev::json {

void Codec<std::optional<std::string>>::Write(Json& out, const std::optional<std::string>& value) {
    if (value) {
        out = *value;
    } else {
        out = nullptr;
    }
}

bool Codec<std::optional<std::string>>::Read(const Json& in, std::optional<std::string>& value,
                                             ReadContext& ctx) {
    if (in.is_null()) {
        value.reset();
        return true;
    }
    // Read into a local first, so a failed read returns false and leaves value as it was.
    std::string text;
    if (!detail::ReadValue(in, text, ctx)) return false;
    value = std::move(text);
    return true;
}

}  // namespace pev::json

namespace pev {

// The event is not copied, so the snapshots taken before each write have no listeners.
DailyEventDataModel::DailyEventDataModel(const DailyEventDataModel& other)
    : IHasOnChangedEvent<DailyEventDataModel>(),
      _eventType(other._eventType),
      _eventProgress(other._eventProgress),
      _eventStep(other._eventStep),
      _eventHasPlayerViewed(other._eventHasPlayerViewed),
      _eventStartLevel(other._eventStartLevel),
      _eventStartTime(other._eventStartTime) {}

Subscription DailyEventDataModel::OnChanged(OnChangeHandler handler) {
    return onChanged_.Subscribe(std::move(handler));
}

void DailyEventDataModel::SetEventType(std::optional<std::string> value) {
    SetField(&DailyEventDataModel::_eventType, std::move(value));
}
void DailyEventDataModel::SetEventProgress(std::int32_t value) {
    SetField(&DailyEventDataModel::_eventProgress, value);
}
void DailyEventDataModel::SetEventStep(std::int32_t value) {
    SetField(&DailyEventDataModel::_eventStep, value);
}
void DailyEventDataModel::SetEventHasPlayerViewed(bool value) {
    SetField(&DailyEventDataModel::_eventHasPlayerViewed, value);
}
void DailyEventDataModel::SetEventStartLevel(std::int32_t value) {
    SetField(&DailyEventDataModel::_eventStartLevel, value);
}

void DailyEventDataModel::SetEventState(std::optional<std::string> eventType,
                                        std::int32_t eventProgress, std::int32_t eventStep,
                                        bool eventHasPlayerViewed,
                                        std::optional<std::int64_t> eventStartTime) {
    // Taken before the first write, so listeners get the complete earlier state. The start level
    // is not part of this set and keeps its value.
    const DailyEventDataModel old = Copy();
    // The test is for presence, not for a non-zero number: with 1000 stored, no value keeps 1000,
    // 2000 replaces it, and an explicit 0 is stored as 0.
    if (eventStartTime) _eventStartTime = *eventStartTime;
    _eventType = std::move(eventType);
    _eventProgress = eventProgress;
    _eventStep = eventStep;
    _eventHasPlayerViewed = eventHasPlayerViewed;
    onChanged_.Invoke(*this, old);
}

}  // namespace pev
