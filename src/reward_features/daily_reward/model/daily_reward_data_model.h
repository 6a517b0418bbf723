/*
 * Holds the saved state of the daily calendar and connects it to the save system. The provider
 * builds a handler for its file name, and the handler supplies a zeroed model when a default is
 * asked for. Readers use plain getters, while each generated setter goes through SetField, which
 * snapshots the model, writes one field and raises the event with the live model and the snapshot.
 * A listener can therefore compare before and after without keeping its own copy.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/player_data/i_has_on_changed_event.h"
#include "foundation/save/data_handler.h"
#include "foundation/save/data_provider.h"
#include "foundation/save/save_file_names.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"

namespace pev {

// The player's calendar, file "dre": the last claim, the day window, the early opening, the
// claimed and ready flags, the streak, the day index and the lost streak kept for the slider.
// Every setter raises OnChanged (the file is written again), also for an unchanged value.
class DailyRewardDataModel : public IHasOnChangedEvent<DailyRewardDataModel> {
  public:
    DailyRewardDataModel() = default;
    // Ruling out implicit copies leaves Copy() as the one way to duplicate the state, and it
    // leaves the subscribers behind.
    DailyRewardDataModel(const DailyRewardDataModel&) = delete;
    DailyRewardDataModel& operator=(const DailyRewardDataModel&) = delete;

    // The handler receives the live model first and the state before the change second. The caller
    // has to keep the returned Subscription, since that is its handle for ending the listening.
    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override {
        return onChanged_.Subscribe(std::move(handler));
    }

// One use yields a getter and a setter: the name IsDailyRewardReady gives IsDailyRewardReady() and
// SetIsDailyRewardReady(bool). Type must match the member exactly, because SetField deduces V from
// both arguments and a mismatch does not compile.
#define PEV_DAILY_REWARD_FIELD(Type, Name, field)      \
    Type Name() const {                                \
        return field;                                  \
    }                                                  \
    void Set##Name(Type value) {                       \
        SetField(&DailyRewardDataModel::field, value); \
    }

    // The setters check no range, so code that uses the day index to pick a cell has to check its
    // bounds. Setting two fields raises two events, and a listener to the first sees the second
    // field still at its old value.
    PEV_DAILY_REWARD_FIELD(std::int64_t, DailyRewardLastDateTime, _dailyRewardLastDateTime)
    PEV_DAILY_REWARD_FIELD(std::int64_t, DailyRewardStartDate, _dailyRewardStartDate)
    PEV_DAILY_REWARD_FIELD(std::int64_t, DailyRewardEndDate, _dailyRewardEndDate)
    PEV_DAILY_REWARD_FIELD(std::int64_t, DailyRewardEarlyClaimDate, _dailyRewardEarlyClaimDate)
    PEV_DAILY_REWARD_FIELD(bool, IsDailyRewardClaimed, _isDailyRewardClaimed)
    PEV_DAILY_REWARD_FIELD(bool, IsDailyRewardReady, _isDailyRewardReady)
    PEV_DAILY_REWARD_FIELD(std::int32_t, DailyRewardStreak, _dailyRewardStreak)
    PEV_DAILY_REWARD_FIELD(std::int32_t, DailyRewardIndex, _dailyRewardIndex)
    PEV_DAILY_REWARD_FIELD(std::int32_t, DailyRewardSliderLastValue, _dailyRewardSliderLastValue)
    PEV_DAILY_REWARD_FIELD(bool, DailyRewardLoseStreak, _dailyRewardLoseStreak)
    PEV_DAILY_REWARD_FIELD(bool, DailyRewardEarlyOpen, _dailyRewardEarlyOpen)
    PEV_DAILY_REWARD_FIELD(bool, DailyRewardEarlyClaimed, _dailyRewardEarlyClaimed)
#undef PEV_DAILY_REWARD_FIELD

    // Stored and never set.
    bool IsDailyRewardStreakActive() const {
        return _isDailyRewardStreakActive;
    }

    // Every serialised field. No listeners.
    std::unique_ptr<DailyRewardDataModel> Copy() const {
        // Writes the fields directly, so copying raises no event. A field added to the class needs
        // a line here too; without one, the snapshot would report the default, for example an old
        // streak of 0 where it was 5.
        auto copy = std::make_unique<DailyRewardDataModel>();
        copy->_dailyRewardLastDateTime = _dailyRewardLastDateTime;
        copy->_dailyRewardStartDate = _dailyRewardStartDate;
        copy->_dailyRewardEndDate = _dailyRewardEndDate;
        copy->_dailyRewardEarlyClaimDate = _dailyRewardEarlyClaimDate;
        copy->_isDailyRewardClaimed = _isDailyRewardClaimed;
        copy->_isDailyRewardReady = _isDailyRewardReady;
        copy->_isDailyRewardStreakActive = _isDailyRewardStreakActive;
        copy->_dailyRewardStreak = _dailyRewardStreak;
        copy->_dailyRewardIndex = _dailyRewardIndex;
        copy->_dailyRewardSliderLastValue = _dailyRewardSliderLastValue;
        copy->_dailyRewardLoseStreak = _dailyRewardLoseStreak;
        copy->_dailyRewardEarlyOpen = _dailyRewardEarlyOpen;
        copy->_dailyRewardEarlyClaimed = _dailyRewardEarlyClaimed;
        return copy;
    }

  private:
    template <class V>
    void SetField(V DailyRewardDataModel::*member, V value) {
        // The snapshot has to come before the write, or both sides would be equal. With a streak
        // of 3, SetDailyRewardStreak(4) hands listeners a live model with 4 and an old one with 3.
        // The snapshot dies when this method returns, so a handler must not keep a reference to
        // it.
        const auto old = Copy();
        this->*member = value;
        onChanged_.Invoke(*this, *old);
    }

    std::int64_t _dailyRewardLastDateTime = 0;
    std::int64_t _dailyRewardStartDate = 0;
    std::int64_t _dailyRewardEndDate = 0;
    std::int64_t _dailyRewardEarlyClaimDate = 0;
    bool _isDailyRewardClaimed = false;
    bool _isDailyRewardReady = false;
    bool _isDailyRewardStreakActive = false;
    std::int32_t _dailyRewardStreak = 0;
    std::int32_t _dailyRewardIndex = 0;
    std::int32_t _dailyRewardSliderLastValue = 0;
    bool _dailyRewardLoseStreak = false;
    bool _dailyRewardEarlyOpen = false;
    bool _dailyRewardEarlyClaimed = false;
    // Left out of both Copy() and the JSON list, so subscribers belong to this one instance.
    Event<DailyRewardDataModel&, const DailyRewardDataModel&> onChanged_;

  public:
    // Keep this list in step with the members above and with Copy().
    PEV_JSON_FIELDS(DailyRewardDataModel, _dailyRewardLastDateTime, _dailyRewardStartDate,
                    _dailyRewardEndDate, _dailyRewardEarlyClaimDate, _isDailyRewardClaimed,
                    _isDailyRewardReady, _isDailyRewardStreakActive, _dailyRewardStreak,
                    _dailyRewardIndex, _dailyRewardSliderLastValue, _dailyRewardLoseStreak,
                    _dailyRewardEarlyOpen, _dailyRewardEarlyClaimed)
};

// "dre": a new player's model (all zero, all off) is not written until its first change.
class DailyRewardDataHandler : public DataHandler<DailyRewardDataModel> {
  public:
    static constexpr const char* kName = "DailyRewardDataHandler";

    explicit DailyRewardDataHandler(std::string_view fileName) : DataHandler(fileName) {}

    std::string_view Name() const override { return kName; }

  protected:
    std::shared_ptr<DailyRewardDataModel> CreateDefaultData() override {
        return std::make_shared<DailyRewardDataModel>();
    }
};

class DailyRewardDataProvider : public DataProvider<DailyRewardDataModel> {
  public:
    static constexpr const char* FILE_NAME = SaveFileNames::DailyRewardData;

    explicit DailyRewardDataProvider(std::string fileName = FILE_NAME)
        : _fileName(std::move(fileName)) {
        // The name is already initialised when the body runs, which PrepareDataHandler relies on.
        // Called from a constructor, the virtual call resolves to this class's version, so an
        // override in a further derived class would not run here.
        PrepareDataHandler();
    }

  protected:
    void PrepareDataHandler() override {
        InitData(std::make_unique<DailyRewardDataHandler>(_fileName));
    }

  private:
    std::string _fileName;
};

}  // namespace pev
