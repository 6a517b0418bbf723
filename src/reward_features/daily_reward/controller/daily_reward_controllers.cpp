/*
 * Runs the daily reward calendar: which table pays, which day window is open, how long the streak
 * is, which chest is due and whether the calendar may open. The classes work together through
 * DailyRewardDataModel, and the window and streak checks sit in constructors, so creating those
 * objects already updates it. The claimed event moves the index and streak on; the chest lookup
 * counts from the streak before that, so it has to come first.
 */
#include "reward_features/daily_reward/controller/daily_reward_controllers.h"

#include <string>
#include <utility>

#include "foundation/time/unix_time.h"
#include "platform/base/device_clock.h"
#include "platform/engine/debug.h"

namespace pev {

namespace {

constexpr std::int64_t kDailyRewardDaySeconds = 86400;

std::int64_t DailyRewardNowSeconds() {
    return Extensions::ToUnixTimeSeconds(DeviceClock::UtcNow());
}

}  // namespace

// ---- table

DailyRewardConsumableDataHandler::DailyRewardConsumableDataHandler(
    std::shared_ptr<DailyRewardInitializer> initializer,
    std::shared_ptr<DailyRewardDataModel> model)
    : _model(std::move(model)) {
    if (initializer) _dailyRewardData = initializer->CurrentData();
    // An empty table stands in because the getters dereference the pointer without a check; day
    // lookups then log an error and return no rewards.
    if (!_dailyRewardData) {
        engine::Debug::LogError("DailyRewardConsumableDataHandler | No reward table: no day pays");
        _dailyRewardData = std::make_shared<DailyRewardData>();
    }
}

std::vector<ConsumableData> DailyRewardConsumableDataHandler::GetSelectedIndexReward(
    int index) const {
    const auto& days = GetAllConsumableDatas();
    // The sign is tested before the cast, since a negative index would become a huge size_t.
    if (index < 0 || static_cast<std::size_t>(index) >= days.size()) {
        engine::Debug::LogError("DailyRewardConsumableDataHandler | The table has no day " +
                                std::to_string(index) + " (" + std::to_string(days.size()) +
                                " days)");
        return {};
    }
    return CopyRewardSets(days[static_cast<std::size_t>(index)].ConsumableDataReward);
}

std::vector<ConsumableData> DailyRewardConsumableDataHandler::GetCurrentIndexReward() const {
    return GetSelectedIndexReward(_model ? _model->DailyRewardIndex() : 0);
}

// ---- day window

DailyRewardTimeController::DailyRewardTimeController(std::shared_ptr<DailyRewardDataModel> model)
    : _model(std::move(model)) {
    // This has to run first: it clears the ready flag when the stored window is missing or over,
    // and CalculateNextEndDateTime returns early while that flag is set.
    InitDailyDay();
    CalculateNextEndDateTime();
}

void DailyRewardTimeController::InitDailyDay() {
    if (_model->DailyRewardEndDate() <= 0) {
        _model->SetIsDailyRewardReady(false);
        _model->SetIsDailyRewardClaimed(false);
        // No stored end date means no window has been made yet. The early claim date becomes the
        // midnight after this day, and later windows leave it unchanged.
        _dailyRewardEarlyDateTime = DeviceClock::Now().Date();
        _model->SetDailyRewardEarlyClaimDate(
            Extensions::ToUnixTimeSeconds(_dailyRewardEarlyDateTime.AddDays(1)));
    } else if (DailyRewardNowSeconds() >= _model->DailyRewardEndDate()) {
        _model->SetIsDailyRewardReady(false);
        _model->SetIsDailyRewardClaimed(false);
    }
}

void DailyRewardTimeController::CalculateNextEndDateTime() {
    if (_model->IsDailyRewardReady()) return;
    DateTime start = DeviceClock::Now().Date();
    if (DeviceClock::Now() < start) start = start.AddDays(-1);
    _dailyRewardStartDateTime = start;
    _model->SetDailyRewardStartDate(Extensions::ToUnixTimeSeconds(start));
    _dailyRewardEndDateTime = start.AddDays(1);
    _model->SetDailyRewardEndDate(Extensions::ToUnixTimeSeconds(_dailyRewardEndDateTime));
    _model->SetIsDailyRewardReady(true);
}

bool DailyRewardTimeController::CanEarlyOpen() const {
    return DailyRewardNowSeconds() >= _model->DailyRewardEarlyClaimDate();
}

// ---- streak

DailyRewardStreakController::DailyRewardStreakController(
    std::shared_ptr<DailyRewardDataModel> model,
    std::shared_ptr<DailyRewardEventHandler> eventHandler)
    : _model(std::move(model)) {
    // The border check goes first: a streak of 30 becomes 0, so the loss check takes its zero path
    // and no loss is flagged.
    SetDailyRewardStreakBorder();
    CalculateDailyRewardStreak();
    if (eventHandler)
        claimed_ = eventHandler->AddRewardClaimedSub([this] { IncreaseDailyRewardStreak(); });
}

void DailyRewardStreakController::SetDailyRewardStreakBorder() {
    if (_model->DailyRewardStreak() < MaxDailyIndex) return;
    _model->SetDailyRewardStreak(MinDailyIndex);
    _model->SetDailyRewardIndex(0);
}

void DailyRewardStreakController::CalculateDailyRewardStreak() {
    if (_model->DailyRewardStreak() == 0) {
        _model->SetDailyRewardLastDateTime(DailyRewardNowSeconds());
        return;
    }
    if (IsDailyRewardStreakValid()) {
        _model->SetDailyRewardLoseStreak(false);
        return;
    }
    // The old streak is saved before the reset wipes it, because the slider's fall starts from
    // this value.
    _model->SetDailyRewardSliderLastValue(_model->DailyRewardStreak());
    _model->SetDailyRewardLoseStreak(true);
    ResetDailyRewardStreak();
}

// Counts whole periods of 86400 seconds, not calendar days: 172799 seconds divide to 1 and keep
// the streak, while 172800 give 2 and lose it.
bool DailyRewardStreakController::IsDailyRewardStreakValid() const {
    const std::int64_t elapsed = DailyRewardNowSeconds() - _model->DailyRewardLastDateTime();
    // Truncated toward zero: a clock before the last claim keeps the streak.
    return elapsed / kDailyRewardDaySeconds < 2;
}

void DailyRewardStreakController::ResetDailyRewardStreak() {
    _model->SetDailyRewardIndex(0);
    _model->SetDailyRewardStreak(0);
}

// Index and streak rise together but wrap separately: index 6 becomes 7 and returns to 0 at once,
// while the streak goes on and is checked against its limit at the next construction.
void DailyRewardStreakController::IncreaseDailyRewardStreak() {
    _model->SetDailyRewardLastDateTime(DailyRewardNowSeconds());
    _model->SetDailyRewardIndex(_model->DailyRewardIndex() + 1);
    _model->SetDailyRewardStreak(_model->DailyRewardStreak() + 1);
    if (_model->DailyRewardIndex() >= kDaysInCalendar) _model->SetDailyRewardIndex(0);
}

// ---- chest

bool DailyRewardBigPackageController::CalculateBigPackageData() {
    // The claim raises the streak only afterwards, so the level sought is the one it will reach:
    // at streak 6, a chest of level 7. The first match is kept for the getters.
    const std::int32_t next = _model->DailyRewardStreak() + 1;
    for (const auto& chest : GetBigRewardData()) {
        if (chest.BigDailyRewardLevel != next) continue;
        _availableData = chest;
        return true;
    }
    return false;
}

std::vector<ConsumableData> DailyRewardBigPackageController::GetAvailableBigDailyReward() const {
    return _availableData ? CopyRewardSets(_availableData->ConsumableDataReward)
                          : std::vector<ConsumableData>{};
}

// ---- manager

DailyRewardManager::DailyRewardManager(
    std::shared_ptr<DailyRewardStreakController> streakController,
    std::shared_ptr<DailyRewardTimeController> timeController,
    std::shared_ptr<DailyRewardDataModel> model,
    std::shared_ptr<DailyRewardInitializer> initializer,
    std::shared_ptr<CoreDataModel> coreDataModel,
    di::Optional<TutorialsContainerRemoteInitializer> tutorials,
    std::shared_ptr<TutorialDataModel> tutorialDataModel)
    : _streakController(std::move(streakController)),
      _timeController(std::move(timeController)),
      _model(std::move(model)),
      _initializer(std::move(initializer)),
      _coreDataModel(std::move(coreDataModel)),
      _tutorials(std::move(tutorials).Get()),
      _tutorialDataModel(std::move(tutorialDataModel)) {}

// Without a tutorial schedule the level is 0, which the fallback level of 1 in IsLevelValid
// passes.
std::int32_t DailyRewardManager::OpeningLevel() const {
    const auto schedule = _tutorials ? _tutorials->CurrentData() : nullptr;
    return schedule ? schedule->GetTutorialLevel(kTutorialName) : 0;
}

bool DailyRewardManager::IsLevelValid() const {
    const int level = _coreDataModel ? _coreDataModel->CurrentLevel() : 1;
    return level >= OpeningLevel();
}

// Grants the early opening and records it, so a true result changes the model and the next call
// returns false. The level test is reversed on purpose: a player who has reached the opening level
// takes the ordinary route. The early claimed flag set here later replaces the level condition in
// DailyRewardOpeningRule.
bool DailyRewardManager::EarlyOpenAction() {
    if (_model->DailyRewardEarlyOpen()) return false;
    if (_model->IsDailyRewardClaimed()) return false;
    if (IsLevelValid()) return false;
    if (!_timeController || !_timeController->CanEarlyOpen()) return false;
    if (_tutorialDataModel) _tutorialDataModel->ShownTutorialsAdd(kTutorialName);
    _model->SetDailyRewardEarlyOpen(true);
    _model->SetDailyRewardEarlyClaimed(true);
    return true;
}

}  // namespace pev
