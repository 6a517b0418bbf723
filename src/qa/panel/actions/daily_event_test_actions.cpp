/*
 * Changes the running daily event through its controller, which each action fetches by way of
 * Controller. Step and progress edits write to the controller's player data and pass through
 * SaveAndRefresh, while a type change and a full reset are left to the controller's own methods.
 * Successful actions end with TestPopupDataChange, after the data has its new values.
 */
#include "qa/panel/actions/daily_event_test_actions.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include <fmt/format.h>

#include "live_events/daily_event/controller/daily_event_controller.h"
#include "platform/engine/debug.h"
#include "qa/panel/actions/panel_numbers.h"

namespace pev {

DailyEventTestActions::DailyEventTestActions(di::Optional<DailyEventManager> dailyEventManager)
    : _dailyEventManager(std::move(dailyEventManager).Get()) {}

// The outer max lets the current step win over the upper limit. With 10 steps and current step 4,
// a request for 2 gives 4, 7 gives 7 and 15 gives 10; with current step 6 and only 5 steps the
// result stays 6.
int DailyEventTestActions::ClampStep(int requested, int currentStep, int stepCount) {
    return std::max(currentStep, std::min(requested, stepCount));
}

DailyEventController* DailyEventTestActions::Controller(const char* action) const {
    if (_dailyEventManager) return &_dailyEventManager->DailyEventController();
    PanelNumbers::LogMissing(action, "daily event");
    return nullptr;
}

// Callers finish their edits to the player data before this call, since a later edit is neither
// copied nor saved by it.
void DailyEventTestActions::SaveAndRefresh(DailyEventController& controller) {
    controller.ResetTempData();
    controller.SaveData();
}

void DailyEventTestActions::SetDailyEventType(int index) {
    // Checked before the controller is fetched and before kEventTypes is indexed; with seven
    // entries, 0 to 6 pass, while -1 and 7 are logged.
    if (index < 0 || index >= static_cast<int>(kEventTypes.size())) {
        engine::Debug::LogError(fmt::format(
            "TestPopupManager | SetDailyEventType | {} is no event type (0 to {}); nothing "
            "changed.",
            index, kEventTypes.size() - 1));
        return;
    }
    auto* controller = Controller("SetDailyEventType");
    if (!controller) return;
    if (!controller->SetCurrentEventTypeForTest(kEventTypes[static_cast<std::size_t>(index)])) {
        engine::Debug::LogError(
            "TestPopupManager | SetDailyEventType | No daily event runs now; nothing changed.");
        return;
    }
    controller->TestPopupDataChange();
}

void DailyEventTestActions::SetDailyEventStep(const std::string& text) {
    const auto number = PanelNumbers::WholeNumber(text);
    if (!number) {
        engine::Debug::LogError(kStepNotSet);
        return;
    }
    auto* controller = Controller("SetDailyEventStep");
    if (!controller) return;
    // A reference to the controller's own data, so assigning currentStep below changes the event
    // and not a local copy.
    auto& data = controller->MutablePlayerData();
    const int steps = static_cast<int>(controller->CurrentEventRef().eventSteps.size());
    data.currentStep = ClampStep(*number, data.currentStep, steps);
    SaveAndRefresh(*controller);
    controller->TestPopupDataChange();
}

void DailyEventTestActions::SetDailyEventProgress(const std::string& text) {
    const auto number = PanelNumbers::WholeNumber(text);
    if (!number) {
        engine::Debug::LogError(kProgressNotSet);
        return;
    }
    auto* controller = Controller("SetDailyEventProgress");
    if (!controller) return;
    // Adds to the progress and does not replace it: 30 with an entry of 20 becomes 50, which is
    // saved before StepUp runs.
    controller->MutablePlayerData().currentProgress += *number;
    SaveAndRefresh(*controller);
    controller->StepUp();
    controller->TestPopupDataChange();
}

void DailyEventTestActions::DailyEventResetData() {
    auto* controller = Controller("DailyEventResetData");
    if (!controller) return;
    controller->ResetData();
    controller->TestPopupDataChange();
}

void DailyEventTestActions::SetDailyStepToLast() {
    auto* controller = Controller("SetDailyStepToLast");
    if (!controller) return;
    const int steps = static_cast<int>(controller->CurrentEventRef().eventSteps.size());
    // Steps are indexed from 0 here, so 5 steps give 4. The max keeps an event without steps at 0
    // instead of -1. ClampStep is not used, so the step may also move back.
    controller->MutablePlayerData().currentStep = std::max(0, steps - 1);
    SaveAndRefresh(*controller);
    controller->TestPopupDataChange();
}

}  // namespace pev
