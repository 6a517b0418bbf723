/*
 * Evaluates the schedule in one pass: read the clock, check the document, refresh the saved
 * windows, then walk them until one opens a run. Two members decide whether a run is active: the
 * run pointer, which a failed pass leaves as it was, and the activation flag, which it clears.
 * Opening a run cuts the document's ladder to the length the saved model asks for, and the queries
 * further down read that ladder and rely on its totals rising. The pass also writes to the shared
 * saved model, so the order of its steps matters.
 */
#include "live_events/win_streak/controller/win_streak_data_controller.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "foundation/date/date_time_extensions.h"
#include "foundation/time/unix_time.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"

namespace pev {

namespace {

// A static empty list lets Ladder return a reference even when no run is open.
const std::vector<WinStreakStepData>& NoSteps() {
    static const std::vector<WinStreakStepData> none;
    return none;
}

std::int64_t Unix(const DateTime& utc) {
    return Extensions::ToUnixTimeSeconds(utc);
}

// Days so far from the anchor that the date arithmetic would leave the calendar.
bool IsDayIndexInRange(std::int32_t day) {
    return day >= -WinStreakDataController::kMaxDayIndex &&
           day <= WinStreakDataController::kMaxDayIndex;
}

}  // namespace

// Construction already evaluates the schedule and may open a run and write to the saved model, so
// the model must be non-null and hold its state by now.
WinStreakDataController::WinStreakDataController(
    std::shared_ptr<WinStreakInitializer> winStreakInitializer,
    std::shared_ptr<WinStreakDataModel> winStreakDataModel,
    std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider)
    : _winStreakInitializer(std::move(winStreakInitializer)),
      _winStreakDataModel(std::move(winStreakDataModel)),
      _dateTimeNowProvider(std::move(dateTimeNowProvider)) {
    _canWinStreakSystemActivate = true;
    InitWinStreakData();
    SetWinStreak();
}

void WinStreakDataController::InitData() {
    InitWinStreakData();
    SetWinStreak();
}

void WinStreakDataController::InitWinStreakData() {
    const auto document = _winStreakInitializer ? _winStreakInitializer->CurrentData() : nullptr;
    // Works on its own copy, because SetUpRun later replaces the step list in it with the
    // shortened ladder. Without a document the defaults apply, and IsRunnableDocument then refuses
    // to open a run.
    _winStreakData = document ? document->WinStreakData.Copy() : WinStreakData{};
}

void WinStreakDataController::InitSystemAfterFinishedOrCompleted() {
    // Cleared first, so that the queries fall back to their empty answers if the new evaluation
    // opens nothing. The windows still come from the last InitData copy, while the ladder is read
    // from the current document.
    _activeWinStreakData = nullptr;
    SetWinStreak();
}

void WinStreakDataController::SetWinStreak() {
    if (_winStreakData.IsItCustomWinStreak) {
        // A run opened under an earlier document does not stay on show.
        _canWinStreakSystemActivate = false;
        SetCustomWinStreak();
        return;
    }
    _canWinStreakSystemActivate = true;
    DateTime now;
    if (!TryReadNow(now)) {
        _canWinStreakSystemActivate = false;
        return;
    }
    if (!IsRunnableDocument()) {
        _canWinStreakSystemActivate = false;
        return;
    }
    const DateTime anchor = WeekAnchor(now);
    RefreshActiveDays(anchor, Unix(now));
    if (!WalkActiveDays(now, anchor)) _canWinStreakSystemActivate = false;
}

// Accepts times from the start of 2010 to the start of 2077, both ends included. A missing clock,
// a throwing clock and an implausible time all take the same path: the cause is nested in one
// clock exception, logged, and answered with false.
bool WinStreakDataController::TryReadNow(DateTime& now) const {
    static const DateTime kEarliest(2010, 1, 1, DateTimeKind::Utc);
    static const DateTime kLatest(2077, 1, 1, DateTimeKind::Utc);
    try {
        try {
            if (!_dateTimeNowProvider) throw std::runtime_error("no clock");
            now = _dateTimeNowProvider->UtcNow();
            if (now < kEarliest || now > kLatest)
                throw std::runtime_error(Format(kClockOutOfRange, now.ToString()));
        } catch (...) {
            std::throw_with_nested(std::runtime_error(kClockException));
        }
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
        return false;
    }
    return true;
}

bool WinStreakDataController::IsRunnableDocument() {
    const auto document = _winStreakInitializer ? _winStreakInitializer->CurrentData() : nullptr;
    std::string fault;
    if (!document) {
        fault = kNoDocument;
    } else if (_winStreakData.WinStreakActiveDaysList.empty()) {
        fault = kNoWindows;
    } else {
        for (const auto& window : _winStreakData.WinStreakActiveDaysList) {
            // The first fault found is kept, as later checks run only while the text is empty.
            if (fault.empty() && (!IsDayIndexInRange(window.StartDayIndex) ||
                                  !IsDayIndexInRange(window.FinishDayIndex)))
                fault = Format(kDayOutOfRange, window.EventName, window.StartDayIndex,
                               window.FinishDayIndex);
        }
        // Checked on the document itself, because the step list in the local copy may already be
        // cut to an earlier run's length.
        const auto& steps = document->WinStreakData.WinStreakStepDataList;
        if (fault.empty() && steps.empty()) fault = kNoLadder;
        int previous = 0;
        for (std::size_t i = 0; i < steps.size() && fault.empty(); ++i) {
            // The ladder queries stop at the first total above the progress, so equal or falling
            // totals would give wrong answers. Totals 3, 5, 5 fail at step 2, which needs 5 after
            // 5.
            if (steps[i].TotalStreakCount <= previous)
                fault = Format(kNotRising, i, steps[i].TotalStreakCount, previous);
            previous = steps[i].TotalStreakCount;
        }
    }
    if (fault.empty()) return true;
    // The flag is needed because a missing document is null, just like the initial pointer, and
    // would otherwise go unreported. Holding the document also keeps its address from being reused
    // by a later one.
    if (!hasReportedDocument_ || reportedDocument_ != document) {
        hasReportedDocument_ = true;
        reportedDocument_ = document;
        engine::Debug::LogError(fault);
    }
    return false;
}

// A Wednesday has day index 2, so its date goes back two days and gains eight hours. On a Monday
// at 07:00 the anchor is still that day's 08:00, one hour ahead of the time passed in.
DateTime WinStreakDataController::WeekAnchor(const DateTime& utcNow) {
    return utcNow.Date().AddDays(-Extensions::GetDayIndexWhenMondayIs0(utcNow)).AddHours(8);
}

void WinStreakDataController::RefreshActiveDays(const DateTime& anchor, std::int64_t nowSeconds) {
    auto& model = *_winStreakDataModel;
    const bool neverSetUp = model.Key() == WinStreakDataModel::kNotSetUpKey;
    // The saved windows stay in force until their recorded end, so a changed document takes effect
    // only from that second on, or at once if nothing was ever set up.
    if (!neverSetUp && nowSeconds < model.DefaultAllDayListListFinishUnixSeconds()) return;
    std::vector<WinStreakDataModel::WinStreakActiveDaysModel> days;
    days.reserve(_winStreakData.WinStreakActiveDaysList.size());
    for (const auto& window : _winStreakData.WinStreakActiveDaysList)
        days.push_back({window.StartDayIndex, window.FinishDayIndex, window.EventName});
    model.SetActiveDaysList(std::move(days));
    const auto& last = _winStreakData.WinStreakActiveDaysList.back();
    // The last window in list order sets the end, whatever the others say: a finish day of 4
    // records Friday 08:00.
    model.SetDefaultAllDayListListFinishUnixSeconds(Unix(anchor.AddDays(last.FinishDayIndex)));
}

bool WinStreakDataController::WalkActiveDays(const DateTime& now, const DateTime& anchor) {
    auto& model = *_winStreakDataModel;
    const std::int64_t nowSeconds = Unix(now);
    for (const auto& window : model.WinStreakActiveDaysList()) {
        // The saved list can be older than the document just checked, so its days need their own
        // check before the date arithmetic.
        if (!IsDayIndexInRange(window.StartDayIndex) || !IsDayIndexInRange(window.FinishDayIndex)) {
            engine::Debug::LogError(Format(kSavedDayOutOfRange, window.EventName,
                                           window.StartDayIndex, window.FinishDayIndex));
            continue;
        }
        const DateTime start = anchor.AddDays(window.StartDayIndex);
        const DateTime finish = anchor.AddDays(window.FinishDayIndex);
        // Both ends count: days 0 to 4 run from Monday 08:00 to Friday 08:00 inclusive.
        const bool inside = start <= now && now <= finish;
        const bool closed = model.IsCompleted() || model.IsFinished();
        if (model.Key() == WinStreakDataModel::kNotSetUpKey) {
            if (!inside) continue;
            SetUpRun(Unix(finish), window.EventName, true);
            return true;
        }
        if (closed && !model.IsAllAvailableRewardsClaimed()) {
            // The closed run stays open for its claims.
            SetUpRun(Unix(finish), window.EventName, false);
            return true;
        }
        if (closed) {
            if (!inside) continue;
            // A window holds one run.
            if (start < now && now < finish && nowSeconds < model.DefaultFinishUtcUnixSeconds())
                continue;
            // Must come before SetUpRun, which cuts the new ladder by this index.
            AdaptFinalStepIndex();
            SetUpRun(Unix(finish), window.EventName, true);
            return true;
        }
        // A run still in its time keeps its saved finish and name, not those of the window being
        // looked at, and is not reset.
        if (nowSeconds < model.DefaultFinishUtcUnixSeconds()) {
            SetUpRun(model.DefaultFinishUtcUnixSeconds(), model.DefaultEventName(), false);
            return true;
        }
        if (model.IsAllAvailableRewardsClaimed()) continue;
        // Kept open after its time so that the rules can finish it.
        SetUpRun(model.DefaultFinishUtcUnixSeconds(), model.DefaultEventName(), false);
        return true;
    }
    return false;
}

// Picks the next ladder's length from how the last run ended: index 1 becomes 2 after a completed
// run and 0 otherwise, and 0 never goes lower. There is no upper limit here, because an index past
// the last final step simply yields the whole ladder.
void WinStreakDataController::AdaptFinalStepIndex() {
    auto& model = *_winStreakDataModel;
    if (model.IsCompleted()) {
        model.SetFinalStepIndex(model.FinalStepIndex() + 1);
    } else {
        model.SetFinalStepIndex(std::max(0, model.FinalStepIndex() - 1));
    }
}

void WinStreakDataController::InitCurrentWinStreakStepDataList() {
    _winStreakStepDataList.clear();
    const auto document = _winStreakInitializer->CurrentData();
    auto steps = WinStreakData::CopyList(document->WinStreakData.WinStreakStepDataList);
    std::vector<std::size_t> finals;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].IsItFinalStep) finals.push_back(i);
    // A damaged save's negative index is read as the shortest ladder.
    const auto index = static_cast<std::size_t>(std::max(0, _winStreakDataModel->FinalStepIndex()));
    // The index counts final steps, not steps. With 12 steps and finals at positions 4 and 9,
    // index 0 keeps 5 steps, index 1 keeps 10, and anything higher keeps all 12.
    if (index < finals.size())
        steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(finals[index]) + 1, steps.end());
    _winStreakStepDataList = std::move(steps);
}

// Opens a run, or reopens one when reset is false, which leaves the saved progress and cycle count
// alone. The ladder is built first, since the reset stores its size.
void WinStreakDataController::SetUpRun(std::int64_t finishUnixSeconds, const std::string& eventName,
                                       bool reset) {
    InitCurrentWinStreakStepDataList();
    _winStreakData.WinStreakStepDataList = WinStreakData::CopyList(_winStreakStepDataList);
    if (!activeModel_) activeModel_ = std::make_unique<ActiveWinStreakModel>();
    // These pointers lead to this controller's own members, so the active run is valid only as
    // long as the controller, and a rebuilt ladder shows through at once.
    activeModel_->Data = &_winStreakData;
    activeModel_->CurrentStepDataList = &_winStreakStepDataList;
    activeModel_->_winStreakDataModel = _winStreakDataModel;
    activeModel_->EventName = eventName;
    activeModel_->FinishUnixSeconds = finishUnixSeconds;
    _activeWinStreakData = activeModel_.get();
    if (reset) {
        auto& model = *_winStreakDataModel;
        model.SetSystemCycleCount(model.SystemCycleCount() + 1);
        model.ResetDefaultData(finishUnixSeconds, static_cast<int>(_winStreakStepDataList.size()),
                               eventName);
    }
    _canWinStreakSystemActivate = true;
}

// Both are needed: after a failed evaluation the pointer may still name the earlier run, and only
// the flag shuts it.
bool WinStreakDataController::CanWinStreakSystemActive() const {
    return _activeWinStreakData != nullptr && _canWinStreakSystemActivate;
}

const std::vector<WinStreakStepData>& WinStreakDataController::GetWinStreakStepDataList() const {
    return Ladder();
}

const WinStreakData& WinStreakDataController::GetWinStreakData() const {
    return _activeWinStreakData ? *_activeWinStreakData->Data : _winStreakData;
}

const std::string& WinStreakDataController::GetWinStreakEventName() const {
    static const std::string none;
    return _activeWinStreakData ? _activeWinStreakData->EventName : none;
}

std::int64_t WinStreakDataController::GetFinishTime() const {
    return _activeWinStreakData ? _activeWinStreakData->FinishUnixSeconds : 0;
}

bool WinStreakDataController::IsStillRemaining(std::int64_t value) const {
    // Strict, so a finish equal to the current second no longer counts as remaining.
    return Unix(_dateTimeNowProvider->UtcNow()) < value;
}

const std::vector<WinStreakStepData>& WinStreakDataController::Ladder() const {
    return _activeWinStreakData ? *_activeWinStreakData->CurrentStepDataList : NoSteps();
}

// With totals 3, 5, 10 and a progress of 7 the answer is 5.
int WinStreakDataController::GetPreviousTotalStreakCount(int currentTotalStreak) const {
    int previous = 0;
    for (const auto& step : Ladder()) {
        if (step.TotalStreakCount > currentTotalStreak) break;
        previous = step.TotalStreakCount;
    }
    return previous;
}

int WinStreakDataController::GetPreviousClaimStepIndex(int currentTotalStreak) const {
    return GetPreviousClaimStepIndex(Ladder(), currentTotalStreak);
}

int WinStreakDataController::GetPreviousClaimStepIndex(
    const std::vector<WinStreakStepData>& currentStepDataList, int currentTotalStreak) {
    // A count of reached steps, which is also the index of the next one: totals 3, 5, 10 and a
    // progress of 7 give 2.
    int reached = 0;
    for (const auto& step : currentStepDataList) {
        if (step.TotalStreakCount > currentTotalStreak) break;
        ++reached;
    }
    return reached;
}

int WinStreakDataController::GetSmallestUnclaimedIndex(int currentTotalStreak) const {
    const int reached = GetPreviousClaimStepIndex(currentTotalStreak);
    for (int i = 0; i < reached; ++i)
        if (!_winStreakDataModel->IsRewardClaimed(i)) return i;
    return -1;
}

int WinStreakDataController::GetNextTotalStreakCount(int currentTotalStreak) const {
    for (const auto& step : Ladder())
        if (step.TotalStreakCount > currentTotalStreak) return step.TotalStreakCount;
    return currentTotalStreak;
}

int WinStreakDataController::GetLastTotalStreakCount() const {
    const auto& ladder = Ladder();
    return ladder.empty() ? 0 : ladder.back().TotalStreakCount;
}

const ConsumableData& WinStreakDataController::GetConsumableRewards(int dataIndex) const {
    const auto& ladder = Ladder();
    if (dataIndex < 0 || static_cast<std::size_t>(dataIndex) >= ladder.size())
        throw std::out_of_range(Format(kNoStep, dataIndex, ladder.size()));
    const auto& step = ladder[static_cast<std::size_t>(dataIndex)];
    // The top is the last step of the shortened ladder, so a step in the middle of the document's
    // ladder pays its final reward when the run ends there. The reference is good only until the
    // ladder is rebuilt.
    return static_cast<std::size_t>(dataIndex) + 1 == ladder.size()
               ? step.ConsumableDataRewardsForFinalStep
               : step.ConsumableDataRewards;
}

// Works from the saved progress and feeds both the reward total and the count, which keeps the two
// in agreement.
std::vector<int> WinStreakDataController::UnclaimedReachedSteps() const {
    std::vector<int> steps;
    const int reached = GetPreviousClaimStepIndex(_winStreakDataModel->Progress());
    for (int i = 0; i < reached; ++i)
        if (!_winStreakDataModel->IsRewardClaimed(i)) steps.push_back(i);
    return steps;
}

ConsumableData WinStreakDataController::GetAllUnclaimedRewards() const {
    ConsumableData rewards;
    for (int i : UnclaimedReachedSteps()) rewards.Add(GetConsumableRewards(i));
    return rewards;
}

int WinStreakDataController::GetAllUnclaimedRewardsCount() const {
    return static_cast<int>(UnclaimedReachedSteps().size());
}

// With totals 3, 5, 10, a progress of 2 gives (0, 3), exactly 3 gives (3, 5), and 10 gives (10,
// -1).
std::pair<int, int> WinStreakDataController::GetNearestStartEndFinishProgress(int progress) const {
    const auto& ladder = Ladder();
    if (ladder.empty()) return {-1, -1};
    int start = 0;
    for (const auto& step : ladder) {
        if (step.TotalStreakCount > progress) return {start, step.TotalStreakCount};
        start = step.TotalStreakCount;
    }
    return {start, -1};
}

// True only on an exact hit, not for progress between two steps.
bool WinStreakDataController::IsProgressClaimStep(int progress) const {
    const auto& ladder = Ladder();
    return std::any_of(ladder.begin(), ladder.end(), [&](const WinStreakStepData& step) {
        return step.TotalStreakCount == progress;
    });
}

}  // namespace pev
