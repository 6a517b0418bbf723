#pragma once

#include <cstdint>
#include <string>

#include "platform/base/event.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/sprite.h"
#include "ticks/level_end/daily_event_types.h"

namespace pev {

// What the win and lose chains write into the level-end subsystem's saved models, which sit
// later in the layering: the level-end subsystem binds the implementations.

// The history of finished attempts ("lrdm").
class ILevelResultRecorder {
  public:
    virtual ~ILevelResultRecorder() = default;
    virtual void RecordWin(int level) = 0;
    virtual void RecordLose(int level) = 0;
};

// The play-on state that outlives a level ("ponc").
class IPlayOnCommonState {
  public:
    virtual ~IPlayOnCommonState() = default;
    // The one free coin play-on has been taken.
    virtual bool HasPlayerGetFreePlayOn() const = 0;
    virtual int GameFailCount() const = 0;
    // Stores the count and saves the file, also for the value already held.
    virtual void SetGameFailCount(int value) = 0;
};

// The kind of a daily event, with the picture of its items.
struct DailyEventType {
    std::string name;
    engine::Ref<engine::Sprite> EventIcon;
};

// The daily event as the level chains and the play-on pages read and drive it. The
// live-events subsystem binds the manager; until it runs a real event the blank one answers.
// What an event shows answers "no event" unless a controller says otherwise.
class IDailyEventController {
  public:
    static constexpr const char* kBlankType = "blank";

    // One step of the event starting or completing: the current level, the event type's name,
    // the step (99 for the last one), the step's target amount and the step index from 0.
    struct StepNotice {
        std::int32_t level = 0;
        std::string eventTypeName;
        std::int32_t stepOr99 = 0;
        std::int32_t targetAmount = 0;
        std::int32_t stepIndex = 0;
    };

    virtual ~IDailyEventController() = default;
    // The event whose dates hold now; nullptr when there is none.
    virtual const daily_event::Event* CurrentEvent() const { return nullptr; }
    // The current event's type; the blank type, without a picture, while no event runs.
    virtual const DailyEventType& CurrentEventType() const {
        static const DailyEventType blank{kBlankType, {}};
        return blank;
    }
    virtual const DailyEventPlayerData& PlayerData() const {
        static const DailyEventPlayerData first;
        return first;
    }
    // An event other than the blank one runs and the current level has reached its opening
    // level.
    virtual bool IsEventAvailable() const = 0;
    virtual void ResetTempProgress() = 0;
    // From the opening level on and while the event is not completed: adds the temporary
    // progress to the event progress and clears it.
    virtual void SaveTempProgress() = 0;
    // Stores the current event's type in the controller's own player data and, while the
    // event is available, saves it.
    virtual void SaveData() = 0;

    // A step started (also when the map's start sequence runs), or reached its target; the
    // completion comes before the step index advances and before the next step's start.
    // Only the controller raises them; the blank event never does.
    EventSink<const StepNotice&> OnDailyEventStart() { return onDailyEventStart_.AsSink(); }
    EventSink<const StepNotice&> OnDailyEventStepComplete() {
        return onDailyEventStepComplete_.AsSink();
    }

  protected:
    Event<const StepNotice&> onDailyEventStart_;
    Event<const StepNotice&> onDailyEventStepComplete_;
};

class IDailyEventManager {
  public:
    virtual ~IDailyEventManager() = default;
    // The running event's controller; nullptr when there is none.
    virtual IDailyEventController* Controller() = 0;
};

}  // namespace pev
