#pragma once

#include <memory>

#include "platform/di/injection.h"
#include "startup/boot/initialization_checker.h"

namespace pev {

class CoreDataModel;
class SceneLoader;

// The boot check of a first session: before leaving, it starts the count of level wins
// reported to analytics ("Zoduru_Int") for a player who won levels before the count
// existed, and it leaves through the scene loader so that the registered before-load and
// after-load steps run.
class FirstSessionInitializationChecker : public InitializationChecker {
  public:
    // The preferences key of the count of level wins reported to analytics.
    static constexpr const char* ZoduruIntKey = "Zoduru_Int";
    static constexpr const char* kNoCoreData =
        "FirstSessionInitializationChecker | No core data: \"Zoduru_Int\" is left as it is";
    static constexpr const char* kNoSceneLoader =
        "FirstSessionInitializationChecker | No scene loader: {0} is loaded directly";

    // Stores currentLevel - 1 under "Zoduru_Int" when the key is absent and the player is on
    // level 2 or higher; an existing value is never overwritten.
    static void StoreLevelWinCountIfMissing(int currentLevel);

  protected:
    void LoadNextScene() override;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&FirstSessionInitializationChecker::systems),
                      di::Field(&FirstSessionInitializationChecker::_coreDataModel),
                      di::Field(&FirstSessionInitializationChecker::_sceneLoader))

    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<SceneLoader> _sceneLoader;
};

}  // namespace pev
