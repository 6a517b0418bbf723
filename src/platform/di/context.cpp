/*
 * Turns a context's installers into a built container and ties that container's life to the
 * context. InstallAndBuild creates the container under its parent, lets the ordered installers
 * bind into it, queues the components the derived context reports, builds, and only then hooks
 * ticking into the frame loop. End undoes this and runs from both OnDestroy and the destructor.
 */
#include "platform/di/context.h"

#include <algorithm>
#include <exception>

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"

namespace pev::di {

Context::~Context() {
    End();
}

void Context::CollectHierarchy(const engine::GameObject& root,
                               std::vector<engine::Component*>& out) {
    root.VisitDepthFirst(true, [&out](const engine::GameObject& go) {
        for (std::size_t i = 0; i < go.ComponentCount(); ++i) out.push_back(go.ComponentAt(i));
        return true;
    });
}

std::vector<IInstaller*> Context::OrderedInstallers() const {
    std::vector<IInstaller*> ordered;
    for (const auto& asset : dataAssetInstallers) {
        if (asset) {
            ordered.push_back(asset.Get());
        } else {
            engine::Debug::LogError("Context '" + name() +
                                    "' lists a data-asset installer that is not set");
        }
    }
    // The fallback depends on the list being empty, not on its entries being set: one unset entry
    // logs an error and yields no component installers.
    if (!installers.empty()) {
        for (const auto& installer : installers) {
            if (installer) {
                ordered.push_back(installer.Get());
            } else {
                engine::Debug::LogError("Context '" + name() +
                                        "' lists an installer that is not set");
            }
        }
    } else {
        for (auto* installer : gameObject()->GetComponents<ComponentInstaller>())
            ordered.push_back(installer);
    }
    return ordered;
}

void Context::InstallAndBuild(std::shared_ptr<Container> parent, engine::FrameLoop* loop,
                              int tickOrder) {
    if (container_) {
        engine::Debug::LogError("Context '" + name() + "' was already built");
        return;
    }
    container_ = Container::Create(std::move(parent));
    for (auto* installer : OrderedInstallers()) {
        auto* object = dynamic_cast<engine::Object*>(installer);
        try {
            // Injection shares the try block, so an installer whose injection throws never reaches
            // InstallBindings.
            if (object) container_->InjectObject(*object);
            installer->InstallBindings(*container_);
        } catch (const std::exception& e) {
            // One faulty installer must not stop the others; its bindings so far stay.
            engine::Debug::LogException(e, object);
        }
    }
    std::vector<engine::Component*> components;
    GetInjectableComponents(components);
    for (auto* component : components) {
        // Null entries are tolerated here, so derived contexts need not filter their lists.
        if (!component || component == this || dynamic_cast<IInstaller*>(component) ||
            dynamic_cast<Context*>(component)) {
            continue;
        }
        container_->QueueForInject(component);
    }
    container_->Build();
    if (loop) {
        // The hook holds the container weakly, so it cannot keep it alive after End; the lock
        // keeps it alive through a running Tick.
        std::weak_ptr<Container> weak = container_;
        tick_ = loop->AddPhaseHook(
            engine::FramePhase::Update,
            [weak] {
                if (auto container = weak.lock()) container->Tick();
            },
            tickOrder);
    }
}

void Context::End() {
    tick_.Reset();
    // The member is emptied before Dispose runs, so a nested or repeated End finds null and does
    // nothing.
    if (auto container = std::exchange(container_, nullptr)) container->Dispose();
}

}  // namespace pev::di
