#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "foundation/models/core_data_model.h"
#include "platform/di/injection.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/ref.h"

namespace pev {

// The level state of the current level: computed at every query, never stored.
namespace HardLevelState {
inline constexpr int Hard = 1;
inline constexpr int SuperHard = 2;
inline constexpr int Normal = 3;
}  // namespace HardLevelState

// An editor list of 1-based level numbers.
class HardLevelSO : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "HardLevelSO";

    const std::vector<std::int32_t>& LevelIndex() const { return _levelIndex; }

    std::vector<std::int32_t> _levelIndex;
};

// Which levels are hard and which super hard. The sets are built once, when the container
// injects the asset; later edits of the lists have no effect.
class HardLevelsBaseSO : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "HardLevelsBaseSO";
    static constexpr const char* kDefaultAsset = "levelend/HardLevels";

    bool IsLevelHard(int level) const { return _hardLevelSet.contains(level); }
    bool IsLevelSuperHard(int level) const { return _superHardLevelSet.contains(level); }
    bool IsCurrentLevelHard() const { return IsLevelHard(CurrentLevel()); }
    bool IsCurrentLevelSuperHard() const { return IsLevelSuperHard(CurrentLevel()); }
    // Hard wins over super hard for a level in both lists.
    int GetLevelState() const;

    engine::Ref<HardLevelSO> hardLevels;
    engine::Ref<HardLevelSO> superHardLevels;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<CoreDataModel> coreDataModel);

    int CurrentLevel() const { return _coreDataModel ? _coreDataModel->CurrentLevel() : 0; }

    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::unordered_set<std::int32_t> _hardLevelSet;
    std::unordered_set<std::int32_t> _superHardLevelSet;
};

}  // namespace pev
