#pragma once

#include <memory>
#include <vector>

#include "platform/di/context.h"
#include "platform/di/scene_context.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/runtime.h"

namespace pev::di {

// The context of the whole run. The app builds it once, before the first scene loads:
// its installers run, its container is built, and from then on every scene the runtime
// builds gets its scene contexts built under the project container. It lives (kept
// across scene loads) until the app ends; its container ends with it.
class ProjectContext : public Context {
  public:
    ~ProjectContext() override;

    // Null `loop` or `runtime` means the current ones. A second call is an error.
    void Build(engine::FrameLoop* loop = nullptr, engine::Runtime* runtime = nullptr);

    // The built project context, or null.
    static ProjectContext* Instance();

    // The components on the context's own object and its children.
    void GetInjectableComponents(std::vector<engine::Component*>& components) override;

    static constexpr int kTickOrder = 100;

  protected:
    void OnDestroy() override;

  private:
    void Shutdown();
    std::unique_ptr<SceneContextRunner> runner_;
};

}  // namespace pev::di
