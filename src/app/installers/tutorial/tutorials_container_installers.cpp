/*
 * Registers the remote tutorial schedule and, separately, decides when the two tutorial containers
 * are loaded and bound. With the remote path available, InstallBindings calls BindContainers
 * directly; otherwise a detached frame task waits and then makes the same call, and until then
 * this installer has bound neither id.
 */
#include "app/installers/tutorial/tutorials_container_installers.h"

#include <memory>
#include <string>

#include "app/installers/binding_idioms.h"
#include "platform/base/composite_format.h"
#include "platform/di/container.h"
#include "platform/di/container_extensions.h"
#include "platform/engine/debug.h"
#include "platform/tasks/frame_task.h"
#include "platform/tasks/frame_tasks.h"
#include "startup/content_address/custom_url_evaluator.h"
#include "tutorial/containers/game_tutorials_container.h"
#include "tutorial/containers/meta_tutorials_container.h"
#include "tutorial/containers/tutorials_container_loader.h"
#include "tutorial/containers/tutorials_container_remote.h"

namespace pev {
namespace {

using Installer = TutorialsContainerLoaderInstaller;

// One container: its loader's result when it is of kind C, else an empty C.
template <class C>
void BindContainer(di::Container& container, const char* key, const char* id) {
    auto loader =
        di::ContainerExtensions::Instantiate<TutorialsContainerLoader>(container, std::string(key));
    std::shared_ptr<TutorialsContainerBase> loaded = loader->LoadContainer();
    // Only a loaded object of the wrong kind is reported here; a null result passes by silently. A
    // meta container returned for the game key, for example, is logged, dropped and replaced by an
    // empty game container below.
    if (loaded && !dynamic_cast<C*>(loaded.get())) {
        engine::Debug::LogError(Format(Installer::kWrongKindLog, key, C::kTypeName));
        loaded = nullptr;
    }
    if (!loaded) loaded = std::make_shared<C>();
    container.Bind<TutorialsContainerBase>().WithId(id).FromInstance(loaded).AsCached().NonLazy();
}

// Waits frame by frame for the remote content address; a container that has ended stops
// the wait.
tasks::FrameTask<> BindWhenRemotePathKnown(std::weak_ptr<di::Container> weak) {
    while (!CustomUrlEvaluator::IsRemotePathAvailable()) {
        co_await tasks::FrameTasks::Yield(tasks::FramePhase::Update);
        // The task holds the container weakly, so waiting does not keep it alive. The strong
        // reference lasts for this check only and is released before the next yield.
        auto alive = weak.lock();
        if (!alive || alive->IsDisposed()) co_return;
    }
    // Locked again because the loop's reference is out of scope, and the loop may not have run at
    // all.
    auto container = weak.lock();
    if (!container || container->IsDisposed()) co_return;
    Installer::BindContainers(*container);
}

}  // namespace

void TutorialsContainerRemoteInitializerInstaller::InstallBindings(di::Container& Container) {
    BindingIdioms::BindRemoteDataInitializer<TutorialsContainerRemoteInitializer>(
        Container, TutorialsContainerRemoteInitializer::kPersistentFileName,
        TutorialsContainerRemoteInitializer::kRemoteConfigKey,
        TutorialsContainerRemoteInitializer::kResourcesFilePath)
        .AsCached();
}

void TutorialsContainerLoaderInstaller::InstallBindings(di::Container& Container) {
    if (CustomUrlEvaluator::IsRemotePathAvailable()) {
        BindContainers(Container);
        return;
    }
    // Nobody awaits the task. The weak pointer is usable only if a shared_ptr owns the container;
    // otherwise it is empty and the task ends without binding.
    BindWhenRemotePathKnown(Container.weak_from_this()).Forget();
}

void TutorialsContainerLoaderInstaller::BindContainers(di::Container& container) {
    BindContainer<GameTutorialsContainer>(container, kGameKey, kGameId);
    BindContainer<MetaTutorialsContainer>(container, kMetaKey, kMetaId);
}

}  // namespace pev
