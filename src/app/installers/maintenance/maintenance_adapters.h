#pragma once

#include <memory>
#include <optional>

#include "foundation/async/i_initialize_async.h"
#include "platform/base/json_fields.h"
#include "platform/di/binding.h"
#include "platform/di/injection.h"
#include "platform/tasks/task.h"

namespace pev {

class IBattlePassOwnership;
class LifeController;
class PlayOnCommonDataModel;

// The old layout's play-on record ("PD/pon.json" after the file pass), read once.
class TempPlayOnDataClass {
  public:
    bool HasPlayerGetFreePlayOn() const { return _hasPlayerGetFreePlayOn; }
    int GameFailCount() const { return _gameFailCount; }

    bool _hasPlayerGetFreePlayOn = false;
    int _gameFailCount = 0;
    PEV_JSON_FIELDS(TempPlayOnDataClass, _hasPlayerGetFreePlayOn, _gameFailCount)
};

// Carries the old layout's values into the current models once per installation (the
// preference "MaintenanceAdapterConverted"): the battle-pass life cap of 8 for an owner, and
// the old play-on state. The boot check waits for it; the work is synchronous.
class MaintenanceAdapters : public IInitializeAsync {
  public:
    using Interfaces = di::TypeList<IInitializeAsync>;

    static constexpr const char* kName = "MaintenanceAdapters";
    static constexpr const char* kConvertedKey = "MaintenanceAdapterConverted";
    static constexpr const char* kOldPlayOnFileName = "pon";
    static constexpr int kBattlePassMaxLife = 8;
    static constexpr const char* kAlreadyConverted =
        "MaintenanceAdapters | Maintenance data already converted.";
    static constexpr const char* kConvertStarting =
        "MaintenanceAdapters | Maintenance data convert starting...";
    static constexpr const char* kConvertCompleted = "MaintenanceAdapters | Convert completed.";
    static constexpr const char* kFreePlayOnConverted =
        "MaintenanceAdapters | Old play on value HasPlayerGetFreePlayOn : {0} converted.";
    static constexpr const char* kFailCountConverted =
        "MaintenanceAdapters | Old play on value GameFailCount : {0} converted.";

    // Reads the old play-on file when there is one; an unreadable one is logged and carries
    // no values over.
    PEV_INJECT(MaintenanceAdapters, std::shared_ptr<LifeController> lifeController,
               std::shared_ptr<IBattlePassOwnership> battlePassDataModel,
               std::shared_ptr<PlayOnCommonDataModel> playOnCommonDataModel);

    bool IsInitialized() const override { return isInitialized_; }
    // Converts on the first call; a completed task every time.
    tasks::Task<> InitializeAsync() override;

    const std::optional<TempPlayOnDataClass>& OldPlayOnValues() const {
        return _tempPlayOnDataClass;
    }

  private:
    void Convert();

    std::shared_ptr<LifeController> _lifeController;
    std::shared_ptr<IBattlePassOwnership> _battlePassDataModel;
    std::shared_ptr<PlayOnCommonDataModel> _playOnCommonDataModel;
    std::optional<TempPlayOnDataClass> _tempPlayOnDataClass;
    bool isInitialized_ = false;
};

}  // namespace pev
