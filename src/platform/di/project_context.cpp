/*
 * Builds the run's project container once and ties scene building to it. Build registers this
 * context as the current one, runs the installers, then starts a runner that builds scene contexts
 * under the new container. Shutdown undoes this, from OnDestroy or the destructor.
 */
#include "platform/di/project_context.h"

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace pev::di {

namespace {

engine::Ref<ProjectContext>& Current() {
    static engine::Ref<ProjectContext> current;
    return current;
}

}  // namespace

ProjectContext::~ProjectContext() {
    Shutdown();
}

ProjectContext* ProjectContext::Instance() {
    return Current().Get();
}

void ProjectContext::Build(engine::FrameLoop* loop, engine::Runtime* runtime) {
    if (GetContainer()) {
        engine::Debug::LogError("The project context was already built");
        return;
    }
    if (Instance() && Instance() != this) {
        engine::Debug::LogError("A second project context was built; the first one stays current");
        return;
    }
    if (!loop) loop = engine::FrameLoop::Current();
    if (!runtime) runtime = engine::Runtime::Current();
    if (gameObject()->parent() == nullptr && gameObject()->IsInScene())
        engine::Object::KeepAcrossSceneLoads(gameObject());
    // Set before the installers run, so Instance() already answers inside them.
    Current() = engine::Ref<ProjectContext>(this);
    InstallAndBuild(nullptr, loop, kTickOrder);
    if (runtime)
        runner_ = std::make_unique<SceneContextRunner>(runtime->Scenes(), GetContainer(), loop);
}

void ProjectContext::GetInjectableComponents(std::vector<engine::Component*>& components) {
    CollectHierarchy(*gameObject(), components);
}

void ProjectContext::OnDestroy() {
    Shutdown();
}

void ProjectContext::Shutdown() {
    // The runner goes first, so no scene is built under a container that is ending.
    runner_.reset();
    End();
    // A rejected second context must not clear the first one's registration.
    if (Current().Get() == this) Current().Reset();
}

}  // namespace pev::di
