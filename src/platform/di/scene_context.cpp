/*
 * Builds the contexts of a scene under an optional parent container. The runner's constructor
 * subscribes BuildScene to the scene manager's event, and BuildScene can also be called directly.
 * The runner holds the parent weakly, so it doesn't prolong that container's life.
 */
#include "platform/di/scene_context.h"

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"

namespace pev::di {

void SceneContext::GetInjectableComponents(std::vector<engine::Component*>& components) {
    for (auto* root : gameObject()->scene().GetRootGameObjects())
        CollectHierarchy(*root, components);
}

SceneContextRunner::SceneContextRunner(engine::SceneManager& scenes,
                                       std::shared_ptr<Container> parent, engine::FrameLoop* loop)
    : parent_(parent), hasParent_(parent != nullptr), loop_(loop) {
    built_ = scenes.SceneBuilt().Subscribe([this](engine::Scene scene) { BuildScene(scene); });
}

void SceneContextRunner::BuildScene(const engine::Scene& scene) {
    auto parent = parent_.lock();
    // A null lock alone is ambiguous: hasParent_ tells an ended parent from a runner created
    // without one.
    if (hasParent_ && !parent) {
        engine::Debug::LogError("Scene '" + scene.name() +
                                "' built after its parent container ended");
        return;
    }
    std::vector<SceneContext*> contexts;
    for (auto* root : scene.GetRootGameObjects()) {
        for (auto* context : root->GetComponentsInChildren<SceneContext>(true))
            contexts.push_back(context);
    }
    for (auto* context : contexts) {
        // Contexts that already have a container are skipped, so repeating BuildScene for a scene
        // doesn't rebuild them.
        if (!context->GetContainer()) context->Run(parent, loop_);
    }
}

}  // namespace pev::di
