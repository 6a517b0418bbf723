/*
 * Copies the player's progress between the saved model and a plain struct. LoadData returns a
 * separate copy, so a change to it reaches the model only through SaveData.
 */
#include "live_events/daily_event/data/daily_event_db_player_data.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace pev {

DailyEventDBPlayerData::DailyEventDBPlayerData(std::shared_ptr<DailyEventDataModel> model)
    : _model(std::move(model)) {
    // Both methods use the model without a check, so a missing one has to stop construction here.
    if (!_model) throw std::invalid_argument("DailyEventDBPlayerData needs its model");
}

DailyEventPlayerData DailyEventDBPlayerData::LoadData() {
    DailyEventPlayerData data;
    data.currentEvent = _model->EventType().value_or("");
    data.currentProgress = _model->EventProgress();
    data.currentStep = _model->EventStep();
    data.hasPopupViewed = _model->EventHasPlayerViewed();
    data.eventStartTime = _model->EventStartTime();
    return data;
}

void DailyEventDBPlayerData::SaveData(const DailyEventPlayerData& playerData) {
    // An empty kind name is no kind, as a new model has it.
    std::optional<std::string> eventType;
    if (!playerData.currentEvent.empty()) eventType = playerData.currentEvent;
    // The start time travels in the same call as its kind, so the two stay paired.
    _model->SetEventState(std::move(eventType), playerData.currentProgress, playerData.currentStep,
                          playerData.hasPopupViewed, playerData.eventStartTime);
}

}  // namespace pev
