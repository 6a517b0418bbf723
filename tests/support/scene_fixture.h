#pragma once

#include <memory>

#include "platform/engine/runtime.h"
#include "support/test_app.h"

namespace pev::test {

// A test app with an object world attached to its frame loop: scenes, behaviours,
// routines and destroys run through the real frame phases on the manual clock.
class EngineWorld {
  public:
    explicit EngineWorld(double defaultDelta = TestApp::kDefaultDelta)
        : app_(defaultDelta), runtime_(std::make_unique<engine::Runtime>()) {
        runtime_->AttachTo(app_.Loop());
    }
    ~EngineWorld() { runtime_.reset(); }

    TestApp& App() { return app_; }
    engine::Runtime& Runtime() { return *runtime_; }
    engine::SceneManager& Scenes() { return runtime_->Scenes(); }

    void RunFrame() { app_.RunFrame(); }
    void RunFrame(double dt) { app_.RunFrame(dt); }
    void RunFrames(int n) { app_.RunFrames(n); }
    void RunSeconds(double s) { app_.RunSeconds(s); }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 1000) {
        return app_.RunUntil(done, maxFrames);
    }

  private:
    TestApp app_;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace pev::test
