#pragma once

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

// The daily event as the level chains drive it. The live-events subsystem binds the manager;
// until it runs a real event the blank one answers.
class IDailyEventController {
  public:
    virtual ~IDailyEventController() = default;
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
};

class IDailyEventManager {
  public:
    virtual ~IDailyEventManager() = default;
    // The running event's controller; nullptr when there is none.
    virtual IDailyEventController* Controller() = 0;
};

}  // namespace pev
