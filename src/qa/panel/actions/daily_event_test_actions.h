#pragma once

#include <array>
#include <memory>
#include <string>

#include "live_events/daily_event/controller/daily_event_manager.h"
#include "platform/di/injection.h"

namespace pev {

// The panel's daily-event actions, on the controller's working copy of the player's progress:
// each change is copied into the display copy, saved, and the event's views are refreshed.
class DailyEventTestActions {
  public:
    static constexpr const char* kStepNotSet =
        "TestPopupManager | DailyEvent | Step set not working!";
    static constexpr const char* kProgressNotSet =
        "TestPopupManager | DailyEvent | Progress set not working!";

    // The type list's entries, by index.
    static constexpr std::array<const char*, 7> kEventTypes{
        "redColor",    "blueColor",   "greenColor", "purpleColor",
        "yellowColor", "orangeColor", "propeller"};

    PEV_INJECT(DailyEventTestActions, di::Optional<DailyEventManager> dailyEventManager);

    // The running event's kind becomes the list's entry, in memory only; another index
    // changes nothing.
    void SetDailyEventType(int index);
    void SetDailyEventStep(const std::string& text);
    void SetDailyEventProgress(const std::string& text);
    void DailyEventResetData();
    void SetDailyStepToLast();

    // The step a tester's number becomes: never below the current step, never above the
    // number of steps.
    static int ClampStep(int requested, int currentStep, int stepCount);

  private:
    DailyEventController* Controller(const char* action) const;
    static void SaveAndRefresh(DailyEventController& controller);

    std::shared_ptr<DailyEventManager> _dailyEventManager;
};

}  // namespace pev
