/*
 * Keeps the treasure's progress in memory and tells listeners about each change, passing the model
 * as it now is and a copy of it as it was. Single setters go through SetField, which copies,
 * writes one field and raises the event; Set does the same for the whole model with one event. The
 * two SetNew methods chain single setters, so listeners also see the states in between. The
 * provider at the end gives its base a handler for the save file.
 */
#include "live_features/endless_treasure/data/endless_treasure_data_model.h"

#include <utility>

namespace pev {

Subscription EndlessTreasureDataModel::OnChanged(OnChangeHandler handler) {
    return onChanged_.Subscribe(std::move(handler));
}

// A new saved field has to be added here too, or Copy, Set and the old state passed to listeners
// would miss it. The event is left out, so each model keeps its own subscribers.
void EndlessTreasureDataModel::AssignFields(const EndlessTreasureDataModel& other) {
    _currentCustomKey = other._currentCustomKey;
    _currentDefaultKey = other._currentDefaultKey;
    _currentStepProgress = other._currentStepProgress;
    _currentCustomFinishUtcUnixSeconds = other._currentCustomFinishUtcUnixSeconds;
    _currentDefaultFinishUtcUnixSeconds = other._currentDefaultFinishUtcUnixSeconds;
    _currentRewardedStepFinishUtcUnixSeconds = other._currentRewardedStepFinishUtcUnixSeconds;
    _currentRewardedStepWatched = other._currentRewardedStepWatched;
    _isEndlessTreasureTutorialPopupShown = other._isEndlessTreasureTutorialPopupShown;
}

std::unique_ptr<EndlessTreasureDataModel> EndlessTreasureDataModel::Copy() const {
    auto copy = std::make_unique<EndlessTreasureDataModel>();
    copy->AssignFields(*this);
    return copy;
}

void EndlessTreasureDataModel::Set(const EndlessTreasureDataModel& other) {
    // Taken before the assignment; afterwards the previous values would be gone.
    const auto old = Copy();
    AssignFields(other);
    onChanged_.Invoke(*this, *old);
}

void EndlessTreasureDataModel::SetCurrentCustomKey(const std::string& value) {
    SetField(&EndlessTreasureDataModel::_currentCustomKey, value);
}
void EndlessTreasureDataModel::SetCurrentDefaultKey(const std::string& value) {
    SetField(&EndlessTreasureDataModel::_currentDefaultKey, value);
}
void EndlessTreasureDataModel::SetCurrentStepProgress(std::int32_t value) {
    SetField(&EndlessTreasureDataModel::_currentStepProgress, value);
}
void EndlessTreasureDataModel::SetCurrentCustomFinishUtcUnixSeconds(std::int64_t value) {
    SetField(&EndlessTreasureDataModel::_currentCustomFinishUtcUnixSeconds, value);
}
void EndlessTreasureDataModel::SetCurrentDefaultFinishUtcUnixSeconds(std::int64_t value) {
    SetField(&EndlessTreasureDataModel::_currentDefaultFinishUtcUnixSeconds, value);
}
void EndlessTreasureDataModel::SetCurrentRewardedStepFinishUtcUnixSeconds(std::int64_t value) {
    SetField(&EndlessTreasureDataModel::_currentRewardedStepFinishUtcUnixSeconds, value);
}
void EndlessTreasureDataModel::SetCurrentRewardedStepWatched(bool value) {
    SetField(&EndlessTreasureDataModel::_currentRewardedStepWatched, value);
}
void EndlessTreasureDataModel::SetIsEndlessTreasureTutorialPopupShown(bool value) {
    SetField(&EndlessTreasureDataModel::_isEndlessTreasureTutorialPopupShown, value);
}

void EndlessTreasureDataModel::SetNewCustomData(const std::string& currentKey,
                                                std::int64_t finishUnixSeconds) {
    // The new finish is written last, so during the first three events the model still holds the
    // previous custom finish. The weekly key and the rewarded step's fields keep their values.
    SetCurrentCustomKey(currentKey);
    SetCurrentStepProgress(0);
    SetCurrentDefaultFinishUtcUnixSeconds(0);
    SetCurrentCustomFinishUtcUnixSeconds(finishUnixSeconds);
}

void EndlessTreasureDataModel::SetNewDefaultData(const std::string& currentKey,
                                                 std::int64_t finishUnixSeconds) {
    // Mirror of the custom case: zeroing the custom finish leaves only the weekly one set, while
    // the custom key stays.
    SetCurrentDefaultKey(currentKey);
    SetCurrentStepProgress(0);
    SetCurrentCustomFinishUtcUnixSeconds(0);
    SetCurrentDefaultFinishUtcUnixSeconds(finishUnixSeconds);
}

EndlessTreasureDataProvider::EndlessTreasureDataProvider(std::string fileName)
    : _fileName(std::move(fileName)) {
    // A virtual call made during construction runs this class's version, even for a derived
    // provider. The file name is already set by then.
    PrepareDataHandler();
}

void EndlessTreasureDataProvider::PrepareDataHandler() {
    InitData(std::make_unique<EndlessTreasureDataHandler>(_fileName));
}

}  // namespace pev
