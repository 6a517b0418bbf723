#pragma once

#include <memory>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace pev::engine {

class Behaviour;
class Runtime;

// The state of one started routine: a stack of bodies (nested bodies on top) and what the
// top one waits for.
struct CoroutineState {
    Behaviour* owner = nullptr;
    std::shared_ptr<ObjectHandle> ownerHandle;
    std::shared_ptr<Routine::Frame> body;  // the body it was started with
    std::vector<std::shared_ptr<Routine::Frame>> stack;
    Routine::Yielded waiting;
    double resumeAt = 0.0;      // scaled or real time, by the wait kind
    long long waitFrame = 0;    // frame in which the wait began
    long long fixedTarget = 0;  // fixed step to resume after
    bool done = false;
    bool running = false;
};

// Runs the routines of all behaviours of one runtime.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(Runtime& runtime) : runtime_(runtime) {}
    ~RoutineScheduler();

    Coroutine Start(Behaviour& owner, Routine routine);
    void Stop(const std::shared_ptr<CoroutineState>& state);
    void StopBody(Behaviour& owner, const Routine& body);
    void StopAll(Behaviour& owner);
    void StopEverything();

    // Frame passes.
    void RunFramePass();
    void RunEndOfFramePass();
    void RunFixedStepPass();

    std::size_t ActiveCount() const;

  private:
    bool Ready(CoroutineState& s) const;
    void Step(const std::shared_ptr<CoroutineState>& s);
    void Finish(CoroutineState& s);
    void Compact();

    Runtime& runtime_;
    std::vector<std::shared_ptr<CoroutineState>> states_;
    long long fixedStep_ = 0;
};

}  // namespace pev::engine
