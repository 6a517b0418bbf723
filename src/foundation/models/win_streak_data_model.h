#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/player_data/i_has_on_changed_event.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"

namespace pev::json {

// The claimed flags are one list object that a model and its copies share; it is written as
// a plain array of booleans, and a null or missing list stays without a list.
template <>
struct Codec<std::shared_ptr<std::vector<bool>>> {
    static void Write(Json& out, const std::shared_ptr<std::vector<bool>>& list);
    static bool Read(const Json& in, std::shared_ptr<std::vector<bool>>& list, ReadContext& ctx);
};

}  // namespace pev::json

namespace pev {

// The win streak's saved state, file "wsdm": the current run (its finish, name, progress,
// lives and one claimed flag per ladder step), the ladder length and the one-time popup
// flags, and the saved copy of the week's windows. Every property set raises OnChanged (the
// whole file is written again); the window list is saved with the next property set.
class WinStreakDataModel : public IHasOnChangedEvent<WinStreakDataModel> {
  public:
    static constexpr const char* kNotSetUpKey = "null";
    static constexpr const char* kSetUpKey = "Default";
    static constexpr std::int32_t kStartLife = 3;

    // One window of the week, as the remote document gave it.
    struct WinStreakActiveDaysModel {
        std::int32_t StartDayIndex = 0;
        std::int32_t FinishDayIndex = 0;
        std::string EventName;

        bool operator==(const WinStreakActiveDaysModel&) const = default;

        PEV_JSON_FIELDS(WinStreakActiveDaysModel, StartDayIndex, FinishDayIndex, EventName)
    };

    using ClaimedList = std::shared_ptr<std::vector<bool>>;

    // A new player's state.
    WinStreakDataModel() = default;
    WinStreakDataModel(const WinStreakDataModel&) = delete;
    WinStreakDataModel& operator=(const WinStreakDataModel&) = delete;
    ~WinStreakDataModel() override = default;

    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override;

    const std::string& Key() const { return _key; }
    void SetKey(const std::string& value);
    bool IsInfoPopupShown() const { return _isInfoPopupShown; }
    void SetIsInfoPopupShown(bool value);
    std::int32_t SystemCycleCount() const { return _systemCycleCount; }
    void SetSystemCycleCount(std::int32_t value);
    std::int32_t FinalStepIndex() const { return _finalStepIndex; }
    void SetFinalStepIndex(std::int32_t value);
    std::int64_t DefaultFinishUtcUnixSeconds() const { return _defaultFinishUtcUnixSeconds; }
    void SetDefaultFinishUtcUnixSeconds(std::int64_t value);
    const std::string& DefaultEventName() const { return _defaultEventName; }
    void SetDefaultEventName(const std::string& value);
    std::int32_t Progress() const { return _progress; }
    void SetProgress(std::int32_t value);
    std::int32_t Life() const { return _life; }
    void SetLife(std::int32_t value);
    // Null only when a file held no list.
    const ClaimedList& RewardClaimed() const { return _rewardClaimed; }
    // Creates a one-entry list (false) first when there is none, so the old state has one.
    void SetRewardClaimed(ClaimedList value);
    bool IsCompleted() const { return _isCompleted; }
    void SetIsCompleted(bool value);
    bool IsFinished() const { return _isFinished; }
    void SetIsFinished(bool value);
    bool IsFirstStreakDone() const { return _isFirstStreakDone; }
    void SetIsFirstStreakDone(bool value);
    bool IsPopupShownFirstTime() const { return _isPopupShownFirstTime; }
    void SetIsPopupShownFirstTime(bool value);
    bool IsPopupAnimationAnimated() const { return _isPopupAnimationAnimated; }
    void SetIsPopupAnimationAnimated(bool value);
    bool IsAllAvailableRewardsClaimed() const { return _isAllAvailableRewardsClaimed; }
    void SetIsAllAvailableRewardsClaimed(bool value);
    std::int64_t DefaultAllDayListListFinishUnixSeconds() const {
        return _defaultAllDayListListFinishUnixSeconds;
    }
    void SetDefaultAllDayListListFinishUnixSeconds(std::int64_t value);
    // No event: the caller's next property set saves it.
    const std::vector<WinStreakActiveDaysModel>& WinStreakActiveDaysList() const {
        return _winStreakActiveDaysList;
    }
    void SetWinStreakActiveDaysList(std::vector<WinStreakActiveDaysModel> value) {
        _winStreakActiveDaysList = std::move(value);
    }

    // Whether step `index` was claimed; a step beyond the list (a longer ladder than the run
    // started with) has not been.
    bool IsRewardClaimed(int index) const;
    // Sets one flag in the current list (extended with false entries when the index lies
    // beyond it) and passes the same list to the setter, which raises the change.
    void SetRewardClaimed(int index, bool value);
    // Empties the window list and takes `daysList` in its place; no event.
    void SetActiveDaysList(std::vector<WinStreakActiveDaysModel> daysList);

    // A new run: GenerateDefault for a state never set up, else ResetDefault.
    void ResetDefaultData(std::int64_t finishUnixSeconds, int maxBreakPointOrder,
                          const std::string& eventName);
    // The first run: key "Default", final-step index 0, then ResetDefault.
    void GenerateDefault(int stepCount, std::int64_t defaultFinishUtcUnixSeconds,
                         const std::string& eventName);
    // Finish and name, progress 0, three lives, `stepCount` false flags (the list emptied in
    // place), every run flag false. The info flag, cycle count, final-step index and the
    // windows stay.
    void ResetDefault(int stepCount, std::int64_t defaultFinishUtcUnixSeconds,
                      const std::string& eventName);

    // Every field but the key and the windows (the copy has neither); the claimed list is the
    // same list object. Listeners stay with the original.
    WinStreakDataModel Copy() const;
    // Takes the fields Copy takes from `other` (key and windows kept) and raises OnChanged.
    void Set(const WinStreakDataModel& other);

  private:
    struct CopyTag {};
    WinStreakDataModel(CopyTag, const WinStreakDataModel& other);
    void AssignCopiedFields(const WinStreakDataModel& other);

    // Copy, assign, raise: the step every property setter takes.
    template <class V>
    void SetField(V WinStreakDataModel::*member, V value) {
        const WinStreakDataModel old = Copy();
        this->*member = std::move(value);
        onChanged_.Invoke(*this, old);
    }

    std::string _key = kNotSetUpKey;
    bool _isInfoPopupShown = false;
    std::int32_t _systemCycleCount = 0;
    std::int32_t _finalStepIndex = 0;
    std::int64_t _defaultFinishUtcUnixSeconds = 0;
    std::string _defaultEventName = kNotSetUpKey;
    std::int32_t _progress = 0;
    std::int32_t _life = kStartLife;
    ClaimedList _rewardClaimed = std::make_shared<std::vector<bool>>(1, false);
    bool _isCompleted = false;
    bool _isFinished = false;
    bool _isFirstStreakDone = false;
    bool _isPopupShownFirstTime = false;
    bool _isPopupAnimationAnimated = false;
    bool _isAllAvailableRewardsClaimed = false;
    std::int64_t _defaultAllDayListListFinishUnixSeconds = 0;
    std::vector<WinStreakActiveDaysModel> _winStreakActiveDaysList;
    Event<WinStreakDataModel&, const WinStreakDataModel&> onChanged_;

  public:
    PEV_JSON_FIELDS(WinStreakDataModel, _key, _isInfoPopupShown, _systemCycleCount, _finalStepIndex,
                    _defaultFinishUtcUnixSeconds, _defaultEventName, _progress, _life,
                    _rewardClaimed, _isCompleted, _isFinished, _isFirstStreakDone,
                    _isPopupShownFirstTime, _isPopupAnimationAnimated,
                    _isAllAvailableRewardsClaimed, _defaultAllDayListListFinishUnixSeconds,
                    _winStreakActiveDaysList)
};

}  // namespace pev
