#pragma once

#include <string>

#include "platform/engine/scene.h"

namespace pev {

// A record of the active scene's name that any code can test. It follows every change of
// the engine's active scene, also the direct loads the scene loader never sees. Main thread.
class SceneListener {
  public:
    static const std::string& PreviousSceneName();
    static void SetPreviousSceneName(std::string value);
    static const std::string& ActiveSceneName();
    static void SetActiveSceneName(std::string value);

    // The start-up hook after the first scene: follows the current runtime's active-scene
    // changes from now on (a second call moves the subscription to the current runtime).
    static void SubscribeToSceneManager();
    static void OnActiveSceneChanged(const engine::Scene& previous, const engine::Scene& active);

    // True in either level scene ("Game" or "LevelCommon").
    static bool IsActiveSceneGame();
    static bool IsActiveSceneMap();
};

}  // namespace pev
