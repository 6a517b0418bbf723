#pragma once

#include <memory>
#include <vector>

#include "platform/base/event.h"
#include "platform/di/context.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"

namespace pev::di {

// The context of one scene. Built when its scene has been built (before any of the
// scene's objects awakes), with the project container as parent; its container ends
// when the context is destroyed with its scene.
class SceneContext : public Context {
  public:
    // The components of the scene this context's object belongs to.
    void GetInjectableComponents(std::vector<engine::Component*>& components) override;

    // Tick order of scene containers in the Update phase (after the project's).
    static constexpr int kTickOrder = 101;

  private:
    friend class SceneContextRunner;
    void Run(std::shared_ptr<Container> parent, engine::FrameLoop* loop) {
        InstallAndBuild(std::move(parent), loop, kTickOrder);
    }
};

// Builds the scene contexts of every scene the scene manager builds, under one parent
// container (the project container; null to run scene contexts on their own).
class SceneContextRunner {
  public:
    SceneContextRunner(engine::SceneManager& scenes, std::shared_ptr<Container> parent,
                       engine::FrameLoop* loop);
    SceneContextRunner(const SceneContextRunner&) = delete;
    SceneContextRunner& operator=(const SceneContextRunner&) = delete;

    // Builds the contexts of a scene that was built before the runner existed.
    void BuildScene(const engine::Scene& scene);

  private:
    std::weak_ptr<Container> parent_;
    bool hasParent_;
    engine::FrameLoop* loop_;
    Subscription built_;
};

}  // namespace pev::di
