#pragma once

#include <memory>
#include <vector>

#include "platform/base/event.h"
#include "platform/di/container.h"
#include "platform/di/installer.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/ref.h"

namespace pev::di {

// What the project context and the scene contexts share: an ordered list of installers,
// the container they fill, and the components the context injects when it is built.
class Context : public engine::Behaviour {
  public:
    ~Context() override;

    // Editor fields. Data-asset installers run first, in list order; then the component
    // installers in list order or, when that list is empty, the installers on this
    // context's own object in component order.
    std::vector<engine::Ref<DataAssetInstaller>> dataAssetInstallers;
    std::vector<engine::Ref<ComponentInstaller>> installers;

    // Null until the context is built; empty again once it ended.
    const std::shared_ptr<Container>& GetContainer() const { return container_; }
    bool IsBuilt() const { return container_ && container_->IsBuilt(); }

    // The components this context injects when it is built (installers and contexts are
    // left out: installers are injected before they run).
    virtual void GetInjectableComponents(std::vector<engine::Component*>& components) = 0;

  protected:
    // Runs the installers into a new container under `parent`, builds it, injects the
    // context's components and ticks the container in the Update phase of `loop`.
    void InstallAndBuild(std::shared_ptr<Container> parent, engine::FrameLoop* loop, int tickOrder);
    // Disposes the container (its disposables end) and stops its ticking. Idempotent.
    void End();
    void OnDestroy() override { End(); }

    static void CollectHierarchy(const engine::GameObject& root,
                                 std::vector<engine::Component*>& out);

  private:
    std::vector<IInstaller*> OrderedInstallers() const;

    std::shared_ptr<Container> container_;
    Subscription tick_;
};

}  // namespace pev::di
