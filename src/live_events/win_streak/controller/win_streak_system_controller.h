#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/models/win_streak_data_model.h"
#include "foundation/player_data/consumable_data.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "levelend/results/level_result_data_model.h"
#include "live_events/win_streak/controller/win_streak_data_controller.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/event_lists_data.h"
#include "tutorial/containers/tutorials_container_remote.h"

namespace pev {

// The rules of a win-streak run: every level result of the player climbs the ladder or costs
// one of three lives, the top completes the run, the end of its time finishes it, claimed
// rewards go into the consumables and a run with nothing left to claim is closed. Also holds
// the values the win-streak screens showed last. Main thread only; lives for the app.
class WinStreakSystemController {
  public:
    static constexpr std::int32_t kLives = 3;
    static constexpr const char* kRewardSource = "win_streak";
    static constexpr const char* kTutorialName = "WinStreak";
    static constexpr const char* kGrantRefused =
        "WinStreakSystemController | The win-streak reward of step {0} was not granted (the "
        "change was refused); it stays unclaimed.";
    static constexpr const char* kGrantAllRefused =
        "WinStreakSystemController | The win-streak rewards were not granted (the change was "
        "refused); they stay unclaimed and the run stays open.";

    // What the screens showed last, so they animate from there to the saved values.
    class TempDataModel {
      public:
        TempDataModel(std::shared_ptr<WinStreakDataModel> winStreakDataModel,
                      std::shared_ptr<WinStreakDataController> winStreakDataController);

        std::int32_t TempProgress = 0;
        std::int32_t TempLife = kLives;
        std::int32_t TempMapProgress = 0;
        std::int32_t TempMapLife = kLives;
        std::int32_t TempMapUnclaimedRewardCount = 0;

        void SyncTempDataModel();
        void SyncTempMapData();
        void SyncTempMapDataUnclaimedRewardCount();
        void SyncTempMapDataProgress();
        void SyncTempMapDataLife();
        void ResetAllTempData();

      private:
        std::shared_ptr<WinStreakDataModel> _winStreakDataModel;
        std::shared_ptr<WinStreakDataController> _winStreakDataController;
    };

    WinStreakSystemController() = default;
    WinStreakSystemController(const WinStreakSystemController&) = delete;
    WinStreakSystemController& operator=(const WinStreakSystemController&) = delete;

    void Construct(std::shared_ptr<WinStreakDataController> winStreakDataController,
                   std::shared_ptr<IDateTimeNowProvider> dateTimeManager,
                   std::shared_ptr<LevelResultDataModel> levelResultDataModel,
                   std::shared_ptr<WinStreakDataModel> winStreakDataModel,
                   std::shared_ptr<PlayerData> playerData,
                   std::shared_ptr<CoreDataModel> coreDataModel,
                   std::shared_ptr<TutorialsContainerRemoteInitializer> tutorialsInitializer,
                   std::shared_ptr<di::SignalBus> signalBus);

    // A run is open and the player has reached the feature's level.
    bool IsWinStreakActive() const;
    // Active, and the run's first win is done (a run stays hidden until then).
    bool CanWinStreakShow() const;
    std::int64_t GetActiveWinStreakDuration() const;
    // value - Unix(now): negative once the time is over.
    std::int64_t RemainingTimeSeconds(std::int64_t value) const;
    TempDataModel& GetTempDataModel() { return *_tempDataModel; }

    // Grants one reached step; it is marked claimed only once the grant is committed.
    void ClaimReward(int rewardIndex, const ConsumableData& consumableData);
    // Grants every reached step at once and closes the run, only once committed.
    void ClaimAllRewards(const ConsumableData& consumableData);
    void OnWinStreakWhileActiveDurationTimerFinished();
    void OnPopupAnimationFinished() { OnPopupAnimationFinishedAction.Invoke(); }
    void OnSequenceControlWinStreakMapButtonState() {
        OnSequenceControlWinStreakMapButtonStateAction.Invoke();
    }
    void Dispose();

    Event<> OnLevelFinishSendWinStreakEventAction;
    Event<> OnAfterWinStreakStepClaimedAction;
    Event<const std::string&, const ConsumableData&, const EventListsData&>
        OnWinStreakEarnVirtualCurrencyAction;
    Event<> OnPopupAnimationFinishedAction;
    Event<> OnSequenceControlWinStreakMapButtonStateAction;

  private:
    void OnLevelResultChanged(const LevelResultDataModel& model);
    void OnLevelQuit(bool isGameWin);
    // A run whose time ran out while no countdown was showing is finished (maybe closed,
    // and the next window's run opened) before a result is counted.
    void ApplyMissedTimeOut();
    bool IsRunCounting() const;
    void IncreaseCurrenWinStreakProgress();
    void DecreaseWinStreakLife();
    bool Grant(const ConsumableData& consumableData);
    void RaiseEarned(const ConsumableData& consumableData, std::int64_t rewardStep);
    void CloseRun();

    std::shared_ptr<WinStreakDataController> _winStreakDataController;
    std::shared_ptr<IDateTimeNowProvider> _dateTimeManager;
    std::shared_ptr<LevelResultDataModel> _levelResultDataModel;
    std::shared_ptr<WinStreakDataModel> _winStreakDataModel;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<TutorialsContainerRemoteInitializer> _tutorialsContainerRemoteInitializer;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::unique_ptr<TempDataModel> _tempDataModel;
    Subscription levelResults_;
    Subscription levelQuit_;
};

}  // namespace pev
