#pragma once

#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "foundation/async/step_groups.h"
#include "platform/tasks/cancellation_token.h"
#include "platform/tasks/frame_task.h"

namespace pev {

namespace detail {

// The group line of both sequences: a cancellation while the token is cancelled reads as a
// time-out, anything else as a caught failure. Groups count from 0 in run order.
void LogTaskGroupFailure(int group, const std::exception_ptr& failure,
                         const tasks::CancellationToken& token);

}  // namespace detail

// An ordered list of deferred steps in groups: the steps of a group run together, groups
// run one after another. Callers add steps without knowing about each other and the owner
// runs the list at the right moment. A run never fails: each failure is logged and the
// run goes on. Main thread only.
class FrameTaskSequence : public detail::StepGroups<std::function<tasks::FrameTask<>()>> {
  public:
    static constexpr const char* kGroupTimedOut = "Operation(s) timed out for task group #{0}: {1}";
    static constexpr const char* kGroupCaughtException =
        "Caught exception for task group #{0}: {1}";

    // Runs the groups as they stand now; entries added or cleared meanwhile do not touch this
    // run, and the list is kept for another run. The token goes to each group's settled wait;
    // it never skips a group.
    tasks::FrameTask<> RunAsync(tasks::CancellationToken cancellationToken = {});
    void Run();
    void Run(tasks::CancellationToken cancellationToken);
};

}  // namespace pev
