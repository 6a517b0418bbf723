#include "app/scenes.h"

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"

namespace pev::app {

void RegisterScenes(engine::SceneManager& scenes) {
    // The boot scene only marks that the engine is up; its contents arrive with start-up.
    scenes.RegisterScene(kBootScene, [](engine::Scene) {
        engine::GameObject::Create("Boot");
        engine::Debug::Log("Boot scene built");
    });
}

}  // namespace pev::app
