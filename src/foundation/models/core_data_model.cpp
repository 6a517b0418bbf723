/*
 * The setters copy the model, write the field and then raise onChanged_ with the live model and
 * that copy, so a listener can compare the state before and after. The test-user setter runs a
 * second event first, and Set folds eight writes into one event.
 */
#include "foundation/models/core_data_model.h"

#include <utility>

namespace pev {

// Both events are left out of this list and start empty, so changing a copy reaches no listener of
// the original. A new saved field has to be added here and in Set, or snapshots would carry its
// default.
CoreDataModel::CoreDataModel(const CoreDataModel& other)
    : IHasOnChangedEvent<CoreDataModel>(),
      IHasSetter<CoreDataModel>(),
      _currentLevel(other._currentLevel),
      _isBuyer(other._isBuyer),
      _isTestUser(other._isTestUser),
      _unlockedLevel(other._unlockedLevel),
      _ratingByUser(other._ratingByUser),
      _currentLevelRevision(other._currentLevelRevision),
      _currentLevelSubLevels(other._currentLevelSubLevels),
      _levelFailCount(other._levelFailCount) {}

Subscription CoreDataModel::OnChanged(OnChangeHandler handler) {
    return onChanged_.Subscribe(std::move(handler));
}

Subscription CoreDataModel::OnChangingTestUser(OnChangingTestUserHandler handler) {
    return onChangingTestUser_.Subscribe(std::move(handler));
}

void CoreDataModel::SetCurrentLevel(int value) {
    Assign(_currentLevel, value);
}
void CoreDataModel::SetIsBuyer(bool value) {
    Assign(_isBuyer, value);
}
void CoreDataModel::SetRatingByUser(int value) {
    Assign(_ratingByUser, value);
}
void CoreDataModel::SetCurrentLevelRevision(int value) {
    Assign(_currentLevelRevision, value);
}
void CoreDataModel::SetCurrentLevelSubLevels(int value) {
    Assign(_currentLevelSubLevels, value);
}

void CoreDataModel::SetUnlockedLevel(int value) {
    // With 5 stored, setting 5 ends here without an event; setting 6 raises one whose old copy
    // holds 5.
    if (_unlockedLevel == value) return;
    Assign(_unlockedLevel, value);
}

void CoreDataModel::SetLevelFailCount(int value) {
    if (_levelFailCount == value) return;
    Assign(_levelFailCount, value);
}

void CoreDataModel::SetIsTestUser(bool value) {
    const CoreDataModel old = Copy();
    // A second copy is needed because old must keep the previous flag for both events.
    CoreDataModel changing = Copy();
    changing._isTestUser = value;
    onChangingTestUser_.Invoke(changing, old);
    _isTestUser = value;
    onChanged_.Invoke(*this, old);
}

void CoreDataModel::Set(const CoreDataModel& other) {
    const CoreDataModel old = Copy();
    _currentLevel = other._currentLevel;
    _isBuyer = other._isBuyer;
    _isTestUser = other._isTestUser;
    _unlockedLevel = other._unlockedLevel;
    _ratingByUser = other._ratingByUser;
    _currentLevelRevision = other._currentLevelRevision;
    _currentLevelSubLevels = other._currentLevelSubLevels;
    _levelFailCount = other._levelFailCount;
    // Raised after the last field, so no listener sees a mix of old and new values.
    onChanged_.Invoke(*this, old);
}

}  // namespace pev
