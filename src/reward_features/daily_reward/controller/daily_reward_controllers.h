#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/models/core_data_model.h"
#include "foundation/models/tutorial_data_model.h"
#include "platform/base/date_time.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "reward_features/daily_reward/model/daily_reward_data.h"
#include "reward_features/daily_reward/model/daily_reward_data_model.h"
#include "tutorial/containers/tutorials_container_remote.h"

namespace pev {

// The claim's events: the streak controller moves the calendar on after each claim.
class DailyRewardEventHandler {
  public:
    using Handler = std::function<void()>;

    [[nodiscard]] Subscription AddRewardClaimedSub(Handler handler) {
        return onRewardClaimed_.Subscribe(std::move(handler));
    }
    void FireRewardClaimed() { onRewardClaimed_.Invoke(); }
    [[nodiscard]] Subscription AddInoutFinishedSub(Handler handler) {
        return onRewardInOutFinished_.Subscribe(std::move(handler));
    }
    void FireInoutFinished() { onRewardInOutFinished_.Invoke(); }

  private:
    Event<> onRewardClaimed_;
    Event<> onRewardInOutFinished_;
};

// The table in force when the handler was made; a newer remote table counts from the next
// start.
class DailyRewardConsumableDataHandler {
  public:
    PEV_INJECT(DailyRewardConsumableDataHandler,
               std::shared_ptr<DailyRewardInitializer> initializer,
               std::shared_ptr<DailyRewardDataModel> model);

    const DailyRewardData& GetDailyRewardData() const { return *_dailyRewardData; }
    const std::vector<DailyRewardConsumableData>& GetAllConsumableDatas() const {
        return _dailyRewardData->NormalDailyRewardConsumableDatas;
    }
    const std::vector<DailyRewardBigConsumableData>& GetBigRewardConsumableDatas() const {
        return _dailyRewardData->BigDailyRewardConsumableDatas;
    }
    // The day's reward sets; none for a day the table lacks (logged).
    std::vector<ConsumableData> GetSelectedIndexReward(int index) const;
    std::vector<ConsumableData> GetCurrentIndexReward() const;

  private:
    std::shared_ptr<const DailyRewardData> _dailyRewardData;
    std::shared_ptr<DailyRewardDataModel> _model;
};

// The local day window, evaluated once, at construction: a day stays claimed until a start
// in a later window. Local days are the device clock's in the device zone.
class DailyRewardTimeController {
  public:
    PEV_INJECT(DailyRewardTimeController, std::shared_ptr<DailyRewardDataModel> model);

    bool CanEarlyOpen() const;
    bool IsDailyRewardTimeAvailable() const { return !_model->IsDailyRewardClaimed(); }

  private:
    void InitDailyDay();
    void CalculateNextEndDateTime();

    std::shared_ptr<DailyRewardDataModel> _model;
    DateTime _dailyRewardStartDateTime;
    DateTime _dailyRewardEndDateTime;
    DateTime _dailyRewardEarlyDateTime;
};

// The streak: bounded at 30 and checked for a loss (two whole days since the last claim) at
// construction; moved on by every claim.
class DailyRewardStreakController {
  public:
    static constexpr std::int32_t MaxDailyIndex = 30;
    static constexpr std::int32_t MinDailyIndex = 0;
    static constexpr std::int32_t kDaysInCalendar = 7;

    PEV_INJECT(DailyRewardStreakController, std::shared_ptr<DailyRewardDataModel> model,
               std::shared_ptr<DailyRewardEventHandler> eventHandler);
    ~DailyRewardStreakController() { Dispose(); }

    void IncreaseDailyRewardStreak();
    bool IsDailyRewardStreakValid() const;
    void ResetDailyRewardStreak();
    void Dispose() { claimed_.Reset(); }

  private:
    void SetDailyRewardStreakBorder();
    void CalculateDailyRewardStreak();

    std::shared_ptr<DailyRewardDataModel> _model;
    Subscription claimed_;
};

// The streak chest a claim pays: the one whose level is the streak before the claim plus one.
class DailyRewardBigPackageController {
  public:
    PEV_INJECT(DailyRewardBigPackageController,
               std::shared_ptr<DailyRewardConsumableDataHandler> dataHandler,
               std::shared_ptr<DailyRewardDataModel> model)
        : _dataHandler(std::move(dataHandler)), _model(std::move(model)) {}

    bool CalculateBigPackageData();
    const DailyRewardBigConsumableData* GetAvailableBigDailyRewardData() const {
        return _availableData ? &*_availableData : nullptr;
    }
    std::vector<ConsumableData> GetAvailableBigDailyReward() const;
    std::int32_t GetBigDailyRewardLevel() const {
        return _availableData ? _availableData->BigDailyRewardLevel : 0;
    }
    const std::vector<DailyRewardBigConsumableData>& GetBigRewardData() const {
        return _dataHandler->GetBigRewardConsumableDatas();
    }

  private:
    std::shared_ptr<DailyRewardConsumableDataHandler> _dataHandler;
    std::shared_ptr<DailyRewardDataModel> _model;
    std::optional<DailyRewardBigConsumableData> _availableData;
};

// Whether the calendar may open: the level of the "DailyReward" tutorial, else one early
// opening from the second calendar day of play on.
class DailyRewardManager {
  public:
    static constexpr const char* kTutorialName = "DailyReward";

    PEV_INJECT(DailyRewardManager, std::shared_ptr<DailyRewardStreakController> streakController,
               std::shared_ptr<DailyRewardTimeController> timeController,
               std::shared_ptr<DailyRewardDataModel> model,
               std::shared_ptr<DailyRewardInitializer> initializer,
               std::shared_ptr<CoreDataModel> coreDataModel,
               di::Optional<TutorialsContainerRemoteInitializer> tutorials,
               std::shared_ptr<TutorialDataModel> tutorialDataModel);

    bool EarlyOpenAction();
    bool IsLevelValid() const;
    std::int32_t OpeningLevel() const;
    bool IsDailyRewardClaimed() const { return _model->IsDailyRewardClaimed(); }
    bool IsDailyRewardEarlyClaimed() const { return _model->DailyRewardEarlyClaimed(); }
    const std::shared_ptr<DailyRewardTimeController>& TimeController() const {
        return _timeController;
    }

  private:
    std::shared_ptr<DailyRewardStreakController> _streakController;
    std::shared_ptr<DailyRewardTimeController> _timeController;
    std::shared_ptr<DailyRewardDataModel> _model;
    std::shared_ptr<DailyRewardInitializer> _initializer;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<TutorialsContainerRemoteInitializer> _tutorials;
    std::shared_ptr<TutorialDataModel> _tutorialDataModel;
};

}  // namespace pev
