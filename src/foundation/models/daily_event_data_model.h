#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/player_data/i_has_on_changed_event.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"

namespace pev::json {

// A text that may be absent: written as null, and null reads back as no text.
template <>
struct Codec<std::optional<std::string>> {
    static void Write(Json& out, const std::optional<std::string>& value);
    static bool Read(const Json& in, std::optional<std::string>& value, ReadContext& ctx);
};

}  // namespace pev::json

namespace pev {

// The player's progress in the current daily event, file "det". Every property set raises
// OnChanged (the whole file is written again), also for an unchanged value.
class DailyEventDataModel : public IHasOnChangedEvent<DailyEventDataModel> {
  public:
    DailyEventDataModel() = default;
    // Copies the six values; listeners stay with the original.
    DailyEventDataModel(const DailyEventDataModel& other);
    DailyEventDataModel& operator=(const DailyEventDataModel&) = delete;
    ~DailyEventDataModel() override = default;

    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override;

    // The kind the progress belongs to; none on a new model.
    const std::optional<std::string>& EventType() const { return _eventType; }
    void SetEventType(std::optional<std::string> value);
    std::int32_t EventProgress() const { return _eventProgress; }
    void SetEventProgress(std::int32_t value);
    std::int32_t EventStep() const { return _eventStep; }
    void SetEventStep(std::int32_t value);
    bool EventHasPlayerViewed() const { return _eventHasPlayerViewed; }
    void SetEventHasPlayerViewed(bool value);
    std::int32_t EventStartLevel() const { return _eventStartLevel; }
    void SetEventStartLevel(std::int32_t value);

    // The start (Unix seconds) of the pass of the schedule the progress belongs to; 0 when
    // not known (saves of earlier versions). A clock set back before it restarts nothing.
    std::int64_t EventStartTime() const { return _eventStartTime; }

    // The kind, progress, step and viewed flag (and the start, when given) together, with
    // one change: a stop between separate writes could leave a new kind saved with the old
    // progress.
    void SetEventState(std::optional<std::string> eventType, std::int32_t eventProgress,
                       std::int32_t eventStep, bool eventHasPlayerViewed,
                       std::optional<std::int64_t> eventStartTime = std::nullopt);

    DailyEventDataModel Copy() const { return DailyEventDataModel(*this); }

  private:
    template <class V>
    void SetField(V DailyEventDataModel::*member, V value) {
        const DailyEventDataModel old = Copy();
        this->*member = std::move(value);
        onChanged_.Invoke(*this, old);
    }

    std::optional<std::string> _eventType;
    std::int32_t _eventProgress = 0;
    std::int32_t _eventStep = 0;
    bool _eventHasPlayerViewed = false;
    std::int32_t _eventStartLevel = 0;
    std::int64_t _eventStartTime = 0;
    Event<DailyEventDataModel&, const DailyEventDataModel&> onChanged_;

  public:
    PEV_JSON_FIELDS(DailyEventDataModel, _eventType, _eventProgress, _eventStep,
                    _eventHasPlayerViewed, _eventStartLevel, _eventStartTime)
};

}  // namespace pev
