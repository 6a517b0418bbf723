#pragma once

#include <memory>
#include <string>

#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"

namespace pev {

class CoreDataModel;

// Placed in a scene on the road out of the boot scene: as soon as it is created it forwards
// to the first-session scene while the player is on level 1, else to the default scene.
class FirstLoadingSceneFromMenuController : public engine::Behaviour {
  public:
    static constexpr const char* kNoCoreData =
        "FirstLoadingSceneFromMenuController | No core data: taking the default road to {0}";

    // Editor-set scene names from the build's scene list.
    std::string _firstSessionNextScene;
    std::string _defaultNextScene;

  protected:
    void Awake() override;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&FirstLoadingSceneFromMenuController::_coreDataModel))

    std::shared_ptr<CoreDataModel> _coreDataModel;
};

}  // namespace pev
