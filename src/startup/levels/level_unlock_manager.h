#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/models/core_data_model.h"
#include "foundation/save/i_has_version.h"
#include "platform/base/date_time.h"
#include "platform/base/json_fields.h"
#include "platform/base/time_span.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "platform/tasks/task.h"
#include "startup/remote_data/remote_service_data_initializer.h"

namespace pev {

class INetworkTimeManager;
class NetworkTimeManager;

// The weekly release schedule of levels.
class LevelUnlockConfig : public IHasVersion {
  public:
    int Version() const override { return version; }

    // The start, read as local time; FormatError when the text matches no known format.
    DateTime InitialDateTime() const;
    void SetInitialDateTime(const DateTime& value);

    // The version does not take part.
    bool operator==(const LevelUnlockConfig& other) const {
        return initialDateTime == other.initialDateTime &&
               initialLevelCount == other.initialLevelCount &&
               maximumLevelCount == other.maximumLevelCount &&
               levelsPerWeek == other.levelsPerWeek &&
               disableNewLevelUnlock == other.disableNewLevelUnlock;
    }

    std::int32_t version = 0;
    std::string initialDateTime;
    std::int32_t initialLevelCount = 0;
    std::int32_t maximumLevelCount = 0;
    std::int32_t levelsPerWeek = 0;
    bool disableNewLevelUnlock = false;

    PEV_JSON_FIELDS(LevelUnlockConfig, version, initialDateTime, initialLevelCount,
                    maximumLevelCount, levelsPerWeek, disableNewLevelUnlock)
};

class LevelUnlockConfigInitializer : public RemoteServiceDataInitializer<LevelUnlockConfig> {
  public:
    static constexpr const char* kPersistentFileName = "lvlck";
    static constexpr const char* kRemoteConfigKey = "LevelUnlockConfig";
    static constexpr const char* kResourcesFilePath = "levelUnlockConfig";

    PEV_INJECT(LevelUnlockConfigInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}
};

// Turns the schedule into the stored unlocked level. Only the network-validated clock opens
// weekly levels, so moving the device clock opens nothing.
class LevelUnlockManager {
  public:
    static constexpr std::int32_t kUnlockStep = 20;
    static constexpr const char* kParseFailed = "Failed to parse remote level unlock config.";
    static constexpr const char* kMaxLevelCountFormat = "max level count: {0},";
    static constexpr const char* kDisabledFormat = " is new level unlock disabled: {0}";
    static constexpr const char* kNoUnlockedLevelFormat = "Failed to find unlocked level for {0}";

    PEV_INJECT(LevelUnlockManager, std::shared_ptr<LevelUnlockConfigInitializer> initializer,
               std::shared_ptr<CoreDataModel> coreDataModel);

    // The stored unlocked level; a stored value below 1 is repaired first.
    std::int32_t UnlockedLevel();
    void UnlockLevels(const LevelUnlockConfig& config);
    bool CanUnlockNewLevels();
    bool AreAllLevelsUnlocked();
    bool AllUnlockedLevelPlayed() const;
    DateTime PreviousUnlock() const;
    DateTime NextUnlock() const;
    TimeSpan NextUnlockRemainingTime() const;
    std::int32_t GetMaximumLevelCount() const { return _levelUnlockConfig.maximumLevelCount; }
    std::int32_t GetMaxUnlockableLevel(const LevelUnlockConfig& config) const;
    const LevelUnlockConfig& Config() const { return _levelUnlockConfig; }

    // The game clock; null falls back to the device clock without network time.
    INetworkTimeManager* NowProvider() const;
    void SetNowProvider(INetworkTimeManager* provider) { _nowOverride = provider; }

    // The settled document; the task completes once it has been applied.
    tasks::Task<> LoadData();

  private:
    void SetUnlockedLevel(std::int32_t value);
    std::int32_t GetUnlockedLevelFor(std::int32_t level) const;
    DateTime UtcNow() const;
    bool IsUsingNetworkTime() const;
    // The start as UTC; empty (logged) when the text cannot be read.
    static std::optional<DateTime> LevelUnlockStartUtc(const LevelUnlockConfig& config);
    static std::int64_t WholeWeeks(const DateTime& startUtc, const DateTime& utcNow);

    LevelUnlockConfig _levelUnlockConfig;
    std::shared_ptr<LevelUnlockConfigInitializer> _initializer;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    engine::Ref<NetworkTimeManager> _networkTime;
    INetworkTimeManager* _nowOverride = nullptr;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace pev
