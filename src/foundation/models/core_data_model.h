#pragma once

#include <functional>

#include "foundation/player_data/i_has_on_changed_event.h"
#include "foundation/player_data/i_has_setter.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"

namespace pev {

// Level progress and player flags, file "crd".
class CoreDataModel : public IHasOnChangedEvent<CoreDataModel>, public IHasSetter<CoreDataModel> {
  public:
    // updatedData is a detached copy that already carries the new flag; the model itself has
    // not changed yet when this runs.
    using OnChangingTestUserHandler =
        std::function<void(const CoreDataModel& updatedData, const CoreDataModel& oldData)>;

    CoreDataModel() = default;
    // Copies the eight saved fields; listeners stay with the original.
    CoreDataModel(const CoreDataModel& other);
    CoreDataModel& operator=(const CoreDataModel&) = delete;
    ~CoreDataModel() override = default;

    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override;
    [[nodiscard]] Subscription OnChangingTestUser(OnChangingTestUserHandler handler);

    // These setters raise OnChanged on every assignment, also of the stored value.
    int CurrentLevel() const { return _currentLevel; }
    void SetCurrentLevel(int value);
    bool IsBuyer() const { return _isBuyer; }
    void SetIsBuyer(bool value);
    int RatingByUser() const { return _ratingByUser; }
    void SetRatingByUser(int value);
    int CurrentLevelRevision() const { return _currentLevelRevision; }
    void SetCurrentLevelRevision(int value);
    int CurrentLevelSubLevels() const { return _currentLevelSubLevels; }
    void SetCurrentLevelSubLevels(int value);

    // These two do nothing when the value equals the stored one.
    int UnlockedLevel() const { return _unlockedLevel; }
    void SetUnlockedLevel(int value);
    int LevelFailCount() const { return _levelFailCount; }
    void SetLevelFailCount(int value);

    // Raises OnChangingTestUser(copy with the new flag, old) before anything changes, then
    // assigns and raises OnChanged(this, old); both on every assignment.
    bool IsTestUser() const { return _isTestUser; }
    void SetIsTestUser(bool value);

    // Takes all eight fields and raises OnChanged once (not OnChangingTestUser): how a
    // backup or the server's copy is applied.
    void Set(const CoreDataModel& other) override;

    CoreDataModel Copy() const { return CoreDataModel(*this); }

  private:
    template <class V>
    void Assign(V& field, V value) {
        const CoreDataModel old = Copy();
        field = value;
        onChanged_.Invoke(*this, old);
    }

    int _currentLevel = 1;
    bool _isBuyer = false;
    bool _isTestUser = false;
    int _unlockedLevel = 0;
    int _ratingByUser = 0;
    int _currentLevelRevision = 0;
    int _currentLevelSubLevels = 0;
    int _levelFailCount = 0;
    Event<CoreDataModel&, const CoreDataModel&> onChanged_;
    Event<const CoreDataModel&, const CoreDataModel&> onChangingTestUser_;

  public:
    PEV_JSON_FIELDS(CoreDataModel, _currentLevel, _isBuyer, _isTestUser, _unlockedLevel,
                    _ratingByUser, _currentLevelRevision, _currentLevelSubLevels, _levelFailCount)
};

}  // namespace pev
