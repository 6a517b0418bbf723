#pragma once

#include <cstdint>
#include <string>

#include "platform/base/event.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/object_template.h"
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

class IDailyEventManager;

// The kind of a daily event, an editor asset: which item the player collects for it, its
// pictures, fly-in templates and texts. The kinds differ in class and data only; each
// decides whether items of a given kind count for the current event.
class DailyEventType : public engine::DataAsset {
  public:
    engine::Ref<engine::Sprite> EventIcon;
    // Flown on the map toward the progress bar.
    engine::Ref<const engine::ObjectTemplate> MapInOutObject;
    // The in-level "+amount" pop-up.
    engine::Ref<const engine::ObjectTemplate> GameplayInOutObject;
    engine::Ref<engine::Sprite> TargetPopupBackground;
    std::string TitleLocalization;
    std::string TargetPopupDescriptionLocalization;

    // Items of `dailyEventType` count only while that very asset is the current kind; the
    // controller then takes them as temporary progress (level and completion permitting).
    virtual bool TryIncreaseProgress(const DailyEventType* dailyEventType,
                                     IDailyEventManager* dailyEventManager,
                                     std::int32_t amount) const;
};

// The daily event as the level chains, the play-on pages and the analytics read and drive it.
// The live-events subsystem binds the manager. What an event shows answers "no event" unless
// a controller says otherwise.
class IDailyEventController {
  public:
    static constexpr const char* kBlankType = "blank";

    // One step of the event starting or completing: the current level, the event type's name,
    // the step index, the step's target amount and the step index again.
    struct StepNotice {
        std::int32_t level = 0;
        std::string eventTypeName;
        std::int32_t currentStep = 0;
        std::int32_t targetAmount = 0;
        std::int32_t stepIndex = 0;
    };

    virtual ~IDailyEventController() = default;
    // The event whose dates hold now; nullptr when there is none.
    virtual const daily_event::Event* CurrentEvent() const { return nullptr; }
    // The current event's kind asset; nullptr when the catalogue has none for its name,
    // which every reader takes as no event.
    virtual const DailyEventType* CurrentEventType() const { return nullptr; }
    virtual const DailyEventPlayerData& PlayerData() const {
        static const DailyEventPlayerData first;
        return first;
    }
    // An event other than the blank one runs and the current level has reached its opening
    // level.
    virtual bool IsEventAvailable() const = 0;
    virtual void ResetTempProgress() = 0;
    // Counts items of the level being played, unless the player is below the opening level
    // or the event is completed (then false and nothing changes).
    virtual bool TryIncreaseTempProgress(std::int32_t amount) {
        (void)amount;
        return false;
    }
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
