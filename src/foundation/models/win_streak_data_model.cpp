/*
 * Holds the win streak's state and raises OnChanged with a snapshot from before each property set.
 * The setters go through SetField, and a new run is a chain of them, so listeners also see the
 * half-reset states in between. The claimed flags are one list object that snapshots share: a
 * change inside the list shows in older copies too, while replacing the list does not. The codec
 * at the top saves that list and keeps a null list apart from an empty one.
 */
#include "foundation/models/win_streak_data_model.h"

#include <utility>

#include <fmt/format.h>

#include "platform/engine/debug.h"

namespace pev::json {

void Codec<std::shared_ptr<std::vector<bool>>>::Write(
    Json& out, const std::shared_ptr<std::vector<bool>>& list) {
    // Null is written as JSON null and an empty list as [], so Read can restore either.
    if (!list) {
        out = nullptr;
        return;
    }
    out = Json::array();
    for (bool flag : *list) out.push_back(flag);
}

bool Codec<std::shared_ptr<std::vector<bool>>>::Read(const Json& in,
                                                     std::shared_ptr<std::vector<bool>>& list,
                                                     ReadContext& ctx) {
    if (in.is_null()) {
        list = nullptr;
        return true;
    }
    // Reads into a local first: on failure the caller's list stays as it was, and on success the
    // model gets a new list object that no earlier copy shares.
    std::vector<bool> flags;
    if (!detail::ReadValue(in, flags, ctx)) return false;
    list = std::make_shared<std::vector<bool>>(std::move(flags));
    return true;
}

}  // namespace pev::json

namespace pev {

WinStreakDataModel::WinStreakDataModel(CopyTag, const WinStreakDataModel& other)
    : IHasOnChangedEvent<WinStreakDataModel>() {
    // Without this the copy would keep the initializer's "null" key and look like a state that was
    // never set up.
    _key.clear();
    AssignCopiedFields(other);
}

// Serves both Copy and Set, so a field missing here is absent from the old state given to
// listeners and is not taken over by Set. The claimed list is assigned as a pointer, not
// duplicated.
void WinStreakDataModel::AssignCopiedFields(const WinStreakDataModel& other) {
    _isInfoPopupShown = other._isInfoPopupShown;
    _systemCycleCount = other._systemCycleCount;
    _finalStepIndex = other._finalStepIndex;
    _defaultFinishUtcUnixSeconds = other._defaultFinishUtcUnixSeconds;
    _defaultEventName = other._defaultEventName;
    _progress = other._progress;
    _life = other._life;
    _rewardClaimed = other._rewardClaimed;
    _isCompleted = other._isCompleted;
    _isFinished = other._isFinished;
    _isFirstStreakDone = other._isFirstStreakDone;
    _isPopupShownFirstTime = other._isPopupShownFirstTime;
    _isPopupAnimationAnimated = other._isPopupAnimationAnimated;
    _isAllAvailableRewardsClaimed = other._isAllAvailableRewardsClaimed;
    _defaultAllDayListListFinishUnixSeconds = other._defaultAllDayListListFinishUnixSeconds;
}

Subscription WinStreakDataModel::OnChanged(OnChangeHandler handler) {
    return onChanged_.Subscribe(std::move(handler));
}

WinStreakDataModel WinStreakDataModel::Copy() const {
    return WinStreakDataModel(CopyTag{}, *this);
}

// Afterwards both models point to the same claimed list, so a flag set in one is also seen in the
// other.
void WinStreakDataModel::Set(const WinStreakDataModel& other) {
    const WinStreakDataModel old = Copy();
    AssignCopiedFields(other);
    onChanged_.Invoke(*this, old);
}

// The old state passed to listeners has no key, so the previous key cannot be read from it.
void WinStreakDataModel::SetKey(const std::string& value) {
    SetField(&WinStreakDataModel::_key, value);
}
void WinStreakDataModel::SetIsInfoPopupShown(bool value) {
    SetField(&WinStreakDataModel::_isInfoPopupShown, value);
}
void WinStreakDataModel::SetSystemCycleCount(std::int32_t value) {
    SetField(&WinStreakDataModel::_systemCycleCount, value);
}
void WinStreakDataModel::SetFinalStepIndex(std::int32_t value) {
    SetField(&WinStreakDataModel::_finalStepIndex, value);
}
void WinStreakDataModel::SetDefaultFinishUtcUnixSeconds(std::int64_t value) {
    SetField(&WinStreakDataModel::_defaultFinishUtcUnixSeconds, value);
}
void WinStreakDataModel::SetDefaultEventName(const std::string& value) {
    SetField(&WinStreakDataModel::_defaultEventName, value);
}
void WinStreakDataModel::SetProgress(std::int32_t value) {
    SetField(&WinStreakDataModel::_progress, value);
}
void WinStreakDataModel::SetLife(std::int32_t value) {
    SetField(&WinStreakDataModel::_life, value);
}
void WinStreakDataModel::SetRewardClaimed(ClaimedList value) {
    if (!_rewardClaimed) _rewardClaimed = std::make_shared<std::vector<bool>>(1, false);
    SetField(&WinStreakDataModel::_rewardClaimed, std::move(value));
}
void WinStreakDataModel::SetIsCompleted(bool value) {
    SetField(&WinStreakDataModel::_isCompleted, value);
}
void WinStreakDataModel::SetIsFinished(bool value) {
    SetField(&WinStreakDataModel::_isFinished, value);
}
void WinStreakDataModel::SetIsFirstStreakDone(bool value) {
    SetField(&WinStreakDataModel::_isFirstStreakDone, value);
}
void WinStreakDataModel::SetIsPopupShownFirstTime(bool value) {
    SetField(&WinStreakDataModel::_isPopupShownFirstTime, value);
}
void WinStreakDataModel::SetIsPopupAnimationAnimated(bool value) {
    SetField(&WinStreakDataModel::_isPopupAnimationAnimated, value);
}
void WinStreakDataModel::SetIsAllAvailableRewardsClaimed(bool value) {
    SetField(&WinStreakDataModel::_isAllAvailableRewardsClaimed, value);
}
void WinStreakDataModel::SetDefaultAllDayListListFinishUnixSeconds(std::int64_t value) {
    SetField(&WinStreakDataModel::_defaultAllDayListListFinishUnixSeconds, value);
}

// A negative index or a missing list also counts as not claimed.
bool WinStreakDataModel::IsRewardClaimed(int index) const {
    if (!_rewardClaimed || index < 0) return false;
    const auto at = static_cast<std::size_t>(index);
    return at < _rewardClaimed->size() && (*_rewardClaimed)[at];
}

void WinStreakDataModel::SetRewardClaimed(int index, bool value) {
    if (index < 0) {
        engine::Debug::LogError(fmt::format(
            "WinStreakDataModel | There is no step {} to mark as claimed; nothing changes.",
            index));
        return;
    }
    // When the model has no list, this one is still local; the setter at the end first gives the
    // old state its one-entry list and then stores this one.
    ClaimedList list = _rewardClaimed ? _rewardClaimed : std::make_shared<std::vector<bool>>();
    const auto at = static_cast<std::size_t>(index);
    // With three entries and index 5 the list grows to six: entries 3 and 4 are false and entry 5
    // takes the value.
    if (at >= list->size()) list->resize(at + 1, false);
    (*list)[at] = value;
    // An existing list was already changed in place, so listeners find the new flag in the old
    // state as well.
    SetRewardClaimed(std::move(list));
}

void WinStreakDataModel::SetActiveDaysList(std::vector<WinStreakActiveDaysModel> daysList) {
    _winStreakActiveDaysList.clear();
    _winStreakActiveDaysList = std::move(daysList);
}

// The key alone decides the branch. Mind the argument order: the finish time comes first here, but
// the step count comes first in both methods called.
void WinStreakDataModel::ResetDefaultData(std::int64_t finishUnixSeconds, int maxBreakPointOrder,
                                          const std::string& eventName) {
    if (_key == kNotSetUpKey) {
        GenerateDefault(maxBreakPointOrder, finishUnixSeconds, eventName);
    } else {
        ResetDefault(maxBreakPointOrder, finishUnixSeconds, eventName);
    }
}

void WinStreakDataModel::GenerateDefault(int stepCount, std::int64_t defaultFinishUtcUnixSeconds,
                                         const std::string& eventName) {
    // Once the key is set, later calls of ResetDefaultData take the ResetDefault branch and leave
    // the final-step index alone.
    SetKey(kSetUpKey);
    SetFinalStepIndex(0);
    ResetDefault(stepCount, defaultFinishUtcUnixSeconds, eventName);
}

// Raises ten change events, one for each setter called. The first four still carry the previous
// run's claimed flags.
void WinStreakDataModel::ResetDefault(int stepCount, std::int64_t defaultFinishUtcUnixSeconds,
                                      const std::string& eventName) {
    SetDefaultFinishUtcUnixSeconds(defaultFinishUtcUnixSeconds);
    SetDefaultEventName(eventName);
    SetProgress(0);
    SetLife(kStartLife);
    if (!_rewardClaimed) _rewardClaimed = std::make_shared<std::vector<bool>>();
    _rewardClaimed->clear();
    // A step count of 5 gives five false flags; zero or a negative count gives an empty list, as
    // casting -1 to size_t would ask for an enormous size. No event is raised here, so the setters
    // below are what report the new list.
    _rewardClaimed->resize(stepCount > 0 ? static_cast<std::size_t>(stepCount) : 0, false);
    SetIsCompleted(false);
    SetIsFinished(false);
    SetIsFirstStreakDone(false);
    SetIsPopupShownFirstTime(false);
    SetIsPopupAnimationAnimated(false);
    SetIsAllAvailableRewardsClaimed(false);
}

}  // namespace pev
