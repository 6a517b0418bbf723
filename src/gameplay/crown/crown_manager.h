#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/models/core_data_model.h"
#include "foundation/models/crown_data_model.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/gameplay_signals.h"

namespace pev {

// The crown streak: from the opening level on every win raises the saved stage by one (up
// to the highest), a loss or quitting an unwon level sets it back to the lowest. The stage
// lives in CrownDataModel; this class is its only writer.
class CrownManager : public di::IDisposable {
  public:
    static constexpr const char* kAlreadyLog =
        "Crown Manager | Trying to set crown stage to '{0}' but crown stage is already '{1}'!";
    static constexpr const char* kSetLog = "Crown Manager | Crown Stage is set to {0}";
    static constexpr const char* kFromCacheLog = "Crown set from cache";
    static constexpr const char* kCachedLog = "Crown cached ";

    using Interfaces = di::TypeList<di::IDisposable>;

    PEV_INJECT(CrownManager, std::vector<std::string> crownGifts)
        : _crownGifts(std::move(crownGifts)) {}
    ~CrownManager() override { Dispose(); }

    // The first level at which the streak counts.
    int MinOpeningLevel = 15;
    static constexpr int MinCrownStage = 0;
    static constexpr int MaxCrownStage = 3;

    // The only writer of the stage: clamps, saves (also an unchanged value, with a change
    // of 0) and raises OnStageChanged when the stage really moved.
    void SetCrownStage(int newStage);
    // The win rule.
    void TryIncreaseCrownStage();
    // The lose rule: cache and stage to the lowest, on every level.
    void ResetCrownStage();
    // SetCrownStage, only from the opening level on (the test panel's entry).
    void TrySetCrownStage(int newStage);

    void OnLevelExit(const SignalLevelQuit& signal);
    void OnGameQuit(const SignalGameQuit& signal);

    int CachedCrownStage() const { return _cachedCrownStage; }
    void OnCrownSpawnFinished();
    void CacheAndResetCrownStage();
    // The first Stage + 1 gift names, in order.
    std::vector<std::string> GetBallsToBeSpawned() const;
    void SetCrownRewards(std::vector<std::string> gifts) { _crownGifts = std::move(gifts); }

    EventSink<int> OnStageChanged() { return _onStageChanged.AsSink(); }

    void Dispose() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<CoreDataModel> coreDataModel,
                   std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<CrownDataModel> crownDataModel);

    int SavedStage() const;
    int CurrentLevel() const;
    void ResetToLowest();

    std::vector<std::string> _crownGifts;
    int _cachedCrownStage = 0;
    std::shared_ptr<CrownDataModel> _crownDataModel;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<di::SignalBus> _signalBus;
    Subscription _levelQuitSubscription;
    Subscription _gameQuitSubscription;
    Event<int> _onStageChanged;
};

}  // namespace pev
