#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/di/injection.h"
#include "startup/boot/initialization_checker.h"
#include "startup/loading/loading_screen_controller.h"
#include "startup/scenes/scene_loader.h"

namespace pev {

// The start-up check of a test scene: waits for the services and the shortest delay exactly
// as the boot check does, then stays in its scene.
class EditorTestInitializationChecker : public InitializationChecker {
  public:
    std::string _firstSessionloadScene;

    // Whether the wait has ended (the boot check would have loaded its next scene then).
    bool IsDone() const { return done_; }

  protected:
    void LoadNextScene() override { done_ = true; }

  private:
    friend struct di::InjectAccess;
    void Construct(di::Optional<SceneLoader> sceneLoader,
                   di::Optional<LoadingScreenController> loadingScreenController) {
        _sceneLoader = std::move(sceneLoader).Get();
        _loadingScreenController = std::move(loadingScreenController).Get();
    }

    std::shared_ptr<SceneLoader> _sceneLoader;
    std::shared_ptr<LoadingScreenController> _loadingScreenController;
    bool done_ = false;
};

}  // namespace pev
