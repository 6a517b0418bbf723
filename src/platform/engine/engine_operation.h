#pragma once

#include "platform/base/event.h"

namespace pev::engine {

// An engine operation in progress (a scene load or unload): progress, a done flag and a
// completion event raised once on the main thread. A scene load held back from activation
// stops at progress 0.9 until activation is allowed.
class EngineOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowActivation() const { return allowActivation_; }
    void SetAllowActivation(bool allow) { allowActivation_ = allow; }
    int priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }

    // Raised once when the operation completes; a handler added after completion is not called.
    EventSink<EngineOperation&> completed() { return completed_.AsSink(); }
    std::size_t completedHandlerCount() const { return completed_.Count(); }

    // Engine side.
    void SetProgress(float p) { progress_ = p; }
    void Complete() {
        if (done_) return;
        progress_ = 1.0f;
        done_ = true;
        completed_.Invoke(*this);
    }

  private:
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowActivation_ = true;
    int priority_ = 0;
    Event<EngineOperation&> completed_;
};

}  // namespace pev::engine
