#pragma once

namespace pev {

namespace engine {
class GameObject;
}

// Puts the level-loading installers (the content downloaders, the level loader and the
// level-change loader) on a scene's context object. They bind into the project container,
// once per run, so whichever scene installs them first composes the chain and every later
// scene adds nothing.
void AddLevelLoadingInstallers(engine::GameObject& sceneContextObject);

}  // namespace pev
