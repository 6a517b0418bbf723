#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/di/injection.h"

namespace pev {

class CoreDataModel;
class ITutorialController;
class ITutorialDefinition;
class PlayerData;

// Counts and unlock levels of the bottom boosters for their buttons, read from the saved model.
class BottomBoosterModel {
  public:
    std::int64_t GetBoosterCount(const std::string& gpBoosterName) const;
    bool HasBooster(const std::string& gpBoosterName) const;
    // The level the unlock tutorial is listed under: -1 without a tutorial, 0 for one
    // listed nowhere.
    std::int32_t GetBoosterOpenLevel(const ITutorialDefinition* tutorial) const;
    bool CanUnLockBooster(const ITutorialDefinition* tutorial) const;

  private:
    friend struct pev::di::InjectAccess;
    void Constructor(std::shared_ptr<PlayerData> playerData,
                     di::Optional<CoreDataModel> coreDataModel,
                     di::Optional<ITutorialController> tutorialControllerBase);

    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<ITutorialController> _tutorialControllerBase;
};

}  // namespace pev
