/*
 * Turns a weekly level schedule into the unlocked level kept in the core data model. The
 * constructor applies the config the initializer already holds, then starts LoadData, which waits
 * for the initializer and applies its result the same way. UnlockLevels picks a target level and
 * writes it through SetUnlockedLevel, which also respects the initial count and the player's
 * current level. Those helpers and the release-time queries read _levelUnlockConfig, so it has to
 * be assigned before UnlockLevels runs.
 */
#include "startup/levels/level_unlock_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "foundation/async/task_extensions.h"
#include "foundation/date/date_time_serializer.h"
#include "foundation/logging/pev_exception.h"
#include "foundation/models/core_data_model.h"
#include "foundation/network_time/network_time_manager.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"

namespace pev {

DateTime LevelUnlockConfig::InitialDateTime() const {
    return DateTimeSerializer::DateAndTime::ParseDateTimeLocal(initialDateTime);
}

void LevelUnlockConfig::SetInitialDateTime(const DateTime& value) {
    initialDateTime = DateTimeSerializer::Legacy::SerializeDateTime(value);
}

LevelUnlockManager::LevelUnlockManager(std::shared_ptr<LevelUnlockConfigInitializer> initializer,
                                       std::shared_ptr<CoreDataModel> coreDataModel)
    : _initializer(std::move(initializer)), _coreDataModel(std::move(coreDataModel)) {
    if (auto* clock = NetworkTimeManager::Instance()) {
        _networkTime = engine::Ref<NetworkTimeManager>(clock);
        // The clock keeps this predicate, so it holds the model weakly; once the model is gone the
        // answer is false.
        std::weak_ptr<CoreDataModel> core = _coreDataModel;
        clock->SetIsTestUser([core] {
            auto model = core.lock();
            return model && model->IsTestUser();
        });
    }
    if (_initializer && _initializer->CurrentData())
        _levelUnlockConfig = *_initializer->CurrentData();
    UnlockLevels(_levelUnlockConfig);
    TaskExtensions::FireAndForget(LoadData());
}

tasks::Task<> LevelUnlockManager::LoadData() {
    // Taken before the first suspension. The manager may be destroyed during the await, so no
    // member may be touched until this token has been checked.
    const std::weak_ptr<int> alive = alive_;
    if (!_initializer) co_return;
    co_await _initializer->InitializeAsync();
    if (alive.expired()) co_return;
    auto data = _initializer->CurrentData();
    // Without data the config applied earlier stays in force.
    if (!data) {
        engine::Debug::LogException(PevException(kParseFailed));
        co_return;
    }
    _levelUnlockConfig = *data;
    engine::Debug::Log(Format(kMaxLevelCountFormat, _levelUnlockConfig.maximumLevelCount) +
                       Format(kDisabledFormat, _levelUnlockConfig.disableNewLevelUnlock));
    UnlockLevels(_levelUnlockConfig);
}

INetworkTimeManager* LevelUnlockManager::NowProvider() const {
    if (_nowOverride) return _nowOverride;
    return _networkTime.Get();
}

DateTime LevelUnlockManager::UtcNow() const {
    if (auto* clock = NowProvider()) return clock->UtcNow();
    return DefaultDateTimeNowProvider::Instance()->UtcNow();
}

bool LevelUnlockManager::IsUsingNetworkTime() const {
    auto* clock = NowProvider();
    return clock && clock->IsUsingNetworkTime();
}

// A read failure becomes an empty result, and each caller picks its fallback:
// GetMaxUnlockableLevel counts zero weeks, PreviousUnlock returns the current time.
std::optional<DateTime> LevelUnlockManager::LevelUnlockStartUtc(const LevelUnlockConfig& config) {
    try {
        // The start is a local wall time; the clock is UTC, so convert before subtracting or
        // the release moves by the device's UTC offset.
        return config.InitialDateTime().ToUniversalTime();
    } catch (const std::exception& e) {
        engine::Debug::LogError(Format("LevelUnlockManager | Unreadable start '{0}': {1}",
                                       config.initialDateTime, std::string(e.what())));
        return std::nullopt;
    }
}

// Only completed weeks count: 20 days give 20 / 7 = 2.86, cut to 2.
std::int64_t LevelUnlockManager::WholeWeeks(const DateTime& startUtc, const DateTime& utcNow) {
    return static_cast<std::int64_t>(std::trunc((utcNow - startUtc).TotalDays() / 7.0));
}

// With 40 initial levels, 20 per week and 3 full weeks, 40 + 60 = 100 are reachable; a maximum of
// 90 cuts that to 90. A start in the future counts as zero weeks. The sum is 64-bit so that a
// large week count cannot overflow before the cap.
std::int32_t LevelUnlockManager::GetMaxUnlockableLevel(const LevelUnlockConfig& config) const {
    const auto start = LevelUnlockStartUtc(config);
    const std::int64_t weeks = start ? std::max<std::int64_t>(WholeWeeks(*start, UtcNow()), 0) : 0;
    const std::int64_t reachable =
        static_cast<std::int64_t>(config.initialLevelCount) + weeks * config.levelsPerWeek;
    return static_cast<std::int32_t>(std::min<std::int64_t>(config.maximumLevelCount, reachable));
}

std::int32_t LevelUnlockManager::UnlockedLevel() {
    const std::int32_t stored = _coreDataModel->UnlockedLevel();
    // The repair writes to the model, so the value is read again below instead of returning the
    // stored one.
    if (stored < 1) SetUnlockedLevel(stored);
    return _coreDataModel->UnlockedLevel();
}

void LevelUnlockManager::SetUnlockedLevel(std::int32_t value) {
    std::int32_t unlocked = std::max(value, _levelUnlockConfig.initialLevelCount);
    const std::int32_t current = _coreDataModel->CurrentLevel();
    // Never below the level the player is on.
    if (unlocked < current) unlocked = GetUnlockedLevelFor(current);
    _coreDataModel->SetUnlockedLevel(unlocked);
}

// Walks up from the initial count in steps of kUnlockStep to the first step that covers the level.
// From 40, level 55 skips 40 and takes 60, as 60 - 20 < 55. A level past the last step below the
// maximum is logged and returned as it is.
std::int32_t LevelUnlockManager::GetUnlockedLevelFor(std::int32_t level) const {
    for (std::int32_t candidate = _levelUnlockConfig.initialLevelCount;
         candidate < _levelUnlockConfig.maximumLevelCount; candidate += kUnlockStep) {
        if (candidate >= level && candidate - kUnlockStep < level) return candidate;
    }
    engine::Debug::LogError(Format(kNoUnlockedLevelFormat, level));
    return level;
}

void LevelUnlockManager::UnlockLevels(const LevelUnlockConfig& config) {
    if (config.disableNewLevelUnlock) return;
    // Without network time the target is just the initial count, whatever the device clock says.
    const std::int32_t target =
        IsUsingNetworkTime() ? GetMaxUnlockableLevel(config) : config.initialLevelCount;
    // Only raises the level: a target below the stored one changes nothing.
    if (UnlockedLevel() < target) SetUnlockedLevel(target);
}

bool LevelUnlockManager::CanUnlockNewLevels() {
    return NextUnlockRemainingTime() < TimeSpan::FromSeconds(1) ||
           UnlockedLevel() < GetMaxUnlockableLevel(_levelUnlockConfig);
}

bool LevelUnlockManager::AreAllLevelsUnlocked() {
    // A disabled schedule counts as finished, since nothing more will open.
    return _levelUnlockConfig.disableNewLevelUnlock ||
           UnlockedLevel() >= _levelUnlockConfig.maximumLevelCount;
}

bool LevelUnlockManager::AllUnlockedLevelPlayed() const {
    return _coreDataModel->UnlockedLevel() < _coreDataModel->CurrentLevel();
}

DateTime LevelUnlockManager::PreviousUnlock() const {
    const DateTime now = UtcNow();
    const auto start = LevelUnlockStartUtc(_levelUnlockConfig);
    if (!start) return now;
    // 20 days after the start this gives day 14, so NextUnlock gives day 21 and one day remains.
    return *start + TimeSpan::FromDays(7.0 * static_cast<double>(WholeWeeks(*start, now)));
}

DateTime LevelUnlockManager::NextUnlock() const {
    return PreviousUnlock() + TimeSpan::FromDays(7);
}

TimeSpan LevelUnlockManager::NextUnlockRemainingTime() const {
    return NextUnlock() - UtcNow();
}

}  // namespace pev
