#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/models/win_streak_data_model.h"
#include "foundation/player_data/consumable_data.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "live_events/win_streak/data/win_streak.h"
#include "live_events/win_streak/data/win_streak_initializer.h"
#include "platform/base/date_time.h"
#include "platform/di/injection.h"

namespace pev {

// The win streak's schedule and ladder. From the clock, the saved state and the remote
// document it decides whether a run is open, with which finish and name, builds the run's
// ladder (one final step longer after a completed run, one shorter otherwise) and answers
// the ladder queries of the rules, the map, the popups and the analytics. Main thread only.
class WinStreakDataController {
  public:
    static constexpr const char* kClockException = "_dateTimeNowProvider.UtcNow Exception";
    static constexpr const char* kClockOutOfRange =
        "{0} _dateTimeNowProvider.UtcNow < 2010 or > 2077 Exception";
    static constexpr const char* kNoDocument =
        "WinStreakDataController | There is no win-streak document; no run opens.";
    static constexpr const char* kNoWindows =
        "WinStreakDataController | The win-streak document has no day windows; no run opens.";
    static constexpr const char* kDayOutOfRange =
        "WinStreakDataController | The win-streak window '{0}' runs from day {1} to day {2}, "
        "beyond the days a window may name; no run opens.";
    static constexpr const char* kSavedDayOutOfRange =
        "WinStreakDataController | The saved win-streak window '{0}' runs from day {1} to day "
        "{2}, beyond the days a window may name; it is passed over.";
    static constexpr const char* kNoLadder =
        "WinStreakDataController | The win-streak document has no ladder steps; no run opens.";
    static constexpr const char* kNotRising =
        "WinStreakDataController | The win-streak ladder's totals must rise above 0 and from "
        "step to step, but step {0} needs {1} wins after {2}; no run opens.";
    static constexpr const char* kNoStep =
        "WinStreakDataController | The ladder has no step {0} (it has {1}).";

    // How many days from the week anchor a window may name, either way.
    static constexpr std::int32_t kMaxDayIndex = 36'500;

    // The open run. One instance, filled again for every later run.
    class ActiveWinStreakModel {
      public:
        WinStreakData* Data = nullptr;
        const std::vector<WinStreakStepData>* CurrentStepDataList = nullptr;
        std::shared_ptr<WinStreakDataModel> _winStreakDataModel;
        std::int64_t FinishUnixSeconds = 0;
        std::string EventName;
    };

    PEV_INJECT(WinStreakDataController, std::shared_ptr<WinStreakInitializer> winStreakInitializer,
               std::shared_ptr<WinStreakDataModel> winStreakDataModel,
               std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider);
    WinStreakDataController(const WinStreakDataController&) = delete;
    WinStreakDataController& operator=(const WinStreakDataController&) = delete;

    // A fresh copy of the document's data, then the evaluation.
    void InitData();
    // Evaluates the schedule; nothing for a custom document.
    void SetWinStreak();
    // Custom win streaks have no behaviour.
    void SetCustomWinStreak() {}
    // Forgets the open run and evaluates the schedule again.
    void InitSystemAfterFinishedOrCompleted();

    bool CanWinStreakSystemActive() const;
    // The open run's values; they require an open run.
    const std::vector<WinStreakStepData>& GetWinStreakStepDataList() const;
    const WinStreakData& GetWinStreakData() const;
    const std::string& GetWinStreakEventName() const;
    std::int64_t GetFinishTime() const;
    // The open run, or null.
    const ActiveWinStreakModel* ActiveRun() const { return _activeWinStreakData; }

    // Unix(now) < value.
    bool IsStillRemaining(std::int64_t value) const;

    // The ladder queries read the open run's ladder.
    // T of the last step at or below the progress; 0 below the first step.
    int GetPreviousTotalStreakCount(int currentTotalStreak) const;
    // The steps reached.
    int GetPreviousClaimStepIndex(int currentTotalStreak) const;
    static int GetPreviousClaimStepIndex(const std::vector<WinStreakStepData>& currentStepDataList,
                                         int currentTotalStreak);
    // The lowest reached step not claimed, or -1.
    int GetSmallestUnclaimedIndex(int currentTotalStreak) const;
    // T of the first step above the progress; the progress itself past the top.
    int GetNextTotalStreakCount(int currentTotalStreak) const;
    // T of the top step (0 without a ladder).
    int GetLastTotalStreakCount() const;
    // The top step pays its final reward, every other step its normal one. Throws
    // std::out_of_range for an index outside the ladder.
    const ConsumableData& GetConsumableRewards(int dataIndex) const;
    // The rewards of every reached, unclaimed step, added in ladder order.
    ConsumableData GetAllUnclaimedRewards() const;
    int GetAllUnclaimedRewardsCount() const;
    // (start, end) of the map button's bar: past the top (T of the top, -1); no ladder
    // (-1, -1).
    std::pair<int, int> GetNearestStartEndFinishProgress(int progress) const;
    bool IsProgressClaimStep(int progress) const;

    // Monday 08:00 UTC of the Monday-to-Sunday week of `utcNow`.
    static DateTime WeekAnchor(const DateTime& utcNow);

  private:
    void InitWinStreakData();
    // Step 2 of the evaluation: the clock's time, or false (logged) when it cannot be used.
    bool TryReadNow(DateTime& now) const;
    // A document the rules can run: windows, and a ladder rising from 0. One error per
    // document.
    bool IsRunnableDocument();
    void RefreshActiveDays(const DateTime& anchor, std::int64_t nowSeconds);
    // The walk over the saved windows; true when it opened a run.
    bool WalkActiveDays(const DateTime& now, const DateTime& anchor);
    void AdaptFinalStepIndex();
    void InitCurrentWinStreakStepDataList();
    void SetUpRun(std::int64_t finishUnixSeconds, const std::string& eventName, bool reset);
    const std::vector<WinStreakStepData>& Ladder() const;
    // The indices of the reached steps whose reward is not claimed, in ladder order.
    std::vector<int> UnclaimedReachedSteps() const;

    std::shared_ptr<WinStreakInitializer> _winStreakInitializer;
    std::shared_ptr<WinStreakDataModel> _winStreakDataModel;
    std::shared_ptr<IDateTimeNowProvider> _dateTimeNowProvider;

    WinStreakData _winStreakData;
    std::unique_ptr<ActiveWinStreakModel> activeModel_;
    ActiveWinStreakModel* _activeWinStreakData = nullptr;
    std::vector<WinStreakStepData> _winStreakStepDataList;
    bool _canWinStreakSystemActivate = true;
    // The document whose fault was logged last, so each faulty document is reported once.
    std::shared_ptr<const WinStreak> reportedDocument_;
    bool hasReportedDocument_ = false;
};

}  // namespace pev
