#pragma once

#include <memory>

#include "startup/levels/level_unlock_manager.h"

namespace pev::leveltest {

// A level-unlock data set already settled with the given document.
class SettledInitializer : public LevelUnlockConfigInitializer {
  public:
    explicit SettledInitializer(const LevelUnlockConfig& config)
        : LevelUnlockConfigInitializer(PathData("lvlck_test", "LevelUnlockConfig", "none")) {
        SetCurrentData(std::make_shared<LevelUnlockConfig>(config));
        SetIsInitialized(true);
    }

  protected:
    void InitializeCurrentData() override { CompleteStart(); }
};

}  // namespace pev::leveltest
