/*
 * Offers a tween's ending as a routine wait, a task or a frame task, and checks eases before the
 * core stores them. The routine wait polls the core, while the two tasks leave a source with it
 * that is fulfilled on completion or kill. Unusable ease input is logged and replaced by the unset
 * ease.
 */
#include "platform/tween/tween.h"

#include <utility>

#include <fmt/format.h>

#include "platform/engine/debug.h"
#include "platform/tasks/frame_tasks.h"
#include "platform/tasks/task_completion_source.h"
#include "platform/tasks/task_utilities.h"

namespace pev::tween::detail {
namespace {

// Holds the tween weakly, so a waiting routine does not keep it alive; a core that is gone ends
// the wait just as a killed one does.
class CompletionWait final : public engine::CustomYieldInstruction {
  public:
    explicit CompletionWait(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}
    bool KeepWaiting() override {
        auto c = core_.lock();
        return c && !c->killed() && !c->IsComplete();
    }

  private:
    std::weak_ptr<TweenCore> core_;
};

bool Over(const std::shared_ptr<TweenCore>& core) {
    return !core || core->killed() || core->IsComplete();
}

}  // namespace

std::shared_ptr<engine::CustomYieldInstruction> MakeCompletionWait(std::weak_ptr<TweenCore> core) {
    return std::make_shared<CompletionWait>(std::move(core));
}

tasks::Task<> MakeCompletionTask(const std::shared_ptr<TweenCore>& core) {
    // A complete core has already released its waiters, so a source added now would stay pending
    // until a later ending.
    if (Over(core)) return tasks::CompletedTask();
    tasks::TaskCompletionSource<> source;
    // Taken first, because the source is moved into the core next.
    auto task = source.Task();
    core->AddTaskWaiter(std::move(source));
    return task;
}

tasks::FrameTask<> MakeCompletionFrameTask(const std::shared_ptr<TweenCore>& core) {
    if (Over(core)) return tasks::FrameTasks::CompletedTask();
    tasks::FrameTaskCompletionSource<> source;
    auto task = source.Task();
    core->AddFrameWaiter(std::move(source));
    return task;
}

void SetCheckedEase(TweenCore& core, Ease ease, float amplitude, float period) {
    if (!IsValidEase(ease)) {
        engine::Debug::LogError(fmt::format("Ease code {} is unknown; the default ease is used",
                                            static_cast<int>(ease)));
        ease = Ease::Unset;
    }
    EaseSpec spec;
    spec.ease = ease;
    spec.amplitude = amplitude;
    spec.period = period;
    core.SetEase(std::move(spec));
}

void SetCurveEase(TweenCore& core, const engine::AnimationCurve& curve) {
    EaseSpec spec;
    // The unset spec is still stored below, so it also replaces an ease set earlier.
    if (curve.length() == 0) {
        engine::Debug::LogWarning(
            "Tween: an ease curve without keys is ignored; the default ease is used");
    } else {
        spec.curve = std::make_shared<const engine::AnimationCurve>(curve);
    }
    core.SetEase(std::move(spec));
}

}  // namespace pev::tween::detail
