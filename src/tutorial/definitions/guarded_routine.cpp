/*
 * Drives a routine's frames by hand from inside another routine, so that an exception in them
 * reaches a callback and not the runner. GuardedRoutine keeps a stack of frames, resumes the top
 * one and yields again whatever that frame asked for, so the outer runner still does the waiting.
 * Nested bodies are pushed and finished ones popped. Custom waits are wrapped in GuardedWait,
 * which shares one exception slot with the loop.
 */
#include "tutorial/definitions/guarded_routine.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/debug.h"

namespace pev {
namespace {

using Frame = engine::Routine::Frame;

constexpr const char* kAlreadyRunning =
    "A routine yielded a body that is already running; waiting one frame instead";

// A polled wait whose failure is kept for the guard instead of reaching the runner.
class GuardedWait : public engine::CustomYieldInstruction {
  public:
    GuardedWait(std::shared_ptr<engine::CustomYieldInstruction> inner,
                std::shared_ptr<std::exception_ptr> failure)
        : inner_(std::move(inner)), failure_(std::move(failure)) {}

    bool KeepWaiting() override {
        try {
            return inner_->KeepWaiting();
        } catch (...) {
            *failure_ = std::current_exception();
            // Ending the wait lets the runner resume the guard, which then finds the exception in
            // the shared slot.
            return false;
        }
    }

  private:
    std::shared_ptr<engine::CustomYieldInstruction> inner_;
    std::shared_ptr<std::exception_ptr> failure_;
};

// Claims a body for this run; false (with the runner's own message) when it runs elsewhere.
bool Claim(const std::shared_ptr<Frame>& frame) {
    auto& promise = frame->handle.promise();
    if (promise.started) return false;
    promise.started = true;
    return true;
}

}  // namespace

engine::Routine GuardedRoutine(engine::Routine body,
                               std::function<void(std::exception_ptr)> onFailure) {
    using Kind = engine::Routine::Yielded::Kind;
    const auto& first = body.GetFrame();
    // An empty or already finished body counts as success: onFailure is not called.
    if (!first || first->handle.done()) co_return;
    if (!Claim(first)) {
        engine::Debug::LogError(kAlreadyRunning);
        co_yield nullptr;
        co_return;
    }
    // The bodies of this run, nested ones on top, as the runner keeps them.
    std::vector<std::shared_ptr<Frame>> stack{first};
    auto waitFailure = std::make_shared<std::exception_ptr>();
    while (!stack.empty()) {
        auto frame = stack.back();
        auto& promise = frame->handle.promise();
        frame->handle.resume();
        if (frame->handle.done()) {
            // The frames below the failed one are not resumed: when A nests B and B throws, both
            // are dropped and onFailure is called once, with B's error.
            if (promise.error) {
                if (onFailure) onFailure(promise.error);
                co_return;
            }
            stack.pop_back();
            continue;
        }
        engine::Routine::Yielded yielded = std::move(promise.yielded);
        promise.yielded = {};
        switch (yielded.kind) {
            case Kind::Nested:
                // A finished nested body costs no frame; the loop goes round and resumes its
                // parent at once.
                if (yielded.nested->handle.done()) break;
                if (!Claim(yielded.nested)) {
                    engine::Debug::LogError(kAlreadyRunning);
                    co_yield nullptr;
                    break;
                }
                // Pushed without a yield, so the child starts in the same frame in which its
                // parent asked for it.
                stack.push_back(std::move(yielded.nested));
                break;
            case Kind::NextFrame:
                co_yield nullptr;
                break;
            case Kind::Handle:
                co_yield yielded.handle;
                break;
            case Kind::Operation:
                co_yield yielded.operation;
                break;
            case Kind::Wait:
                // The kind check is what makes the static cast below valid.
                if (yielded.wait->GetKind() == engine::YieldInstruction::Kind::Custom) {
                    co_yield std::make_shared<GuardedWait>(
                        std::static_pointer_cast<engine::CustomYieldInstruction>(yielded.wait),
                        waitFailure);
                    // Checked before the loop goes round, so the body that yielded the failed wait
                    // is not resumed.
                    if (*waitFailure) {
                        if (onFailure) onFailure(*waitFailure);
                        co_return;
                    }
                } else {
                    co_yield yielded.wait;
                }
                break;
        }
    }
}

}  // namespace pev
