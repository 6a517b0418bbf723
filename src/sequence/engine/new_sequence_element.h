#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/tasks/cancellation_token.h"
#include "platform/tasks/frame_task.h"

namespace pev {

// One feature's step in a map sequence. The runner starts every element it is given, in
// order, and waits for its task; an element with nothing to do completes at once. Whoever
// starts an element keeps it alive until its task has ended.
class NewSequenceElement {
  public:
    virtual ~NewSequenceElement() = default;

    // A fixed text per element, used in the runner's log lines.
    virtual std::string Name() const = 0;
    // Whether the element would show the player something now. The runner never asks; the
    // map controller does, to decide whether to lock the map buttons.
    virtual bool HasAction() = 0;
    // Runs the element; the task ends when the element is finished. The token may be ignored.
    virtual tasks::FrameTask<> StartTaskAsync(tasks::CancellationToken token) = 0;
    // Makes a running element finish at once. The base does nothing.
    virtual void KillElement() {}

    // Completed by subclasses from their handlers (repeated sets are harmless); a subclass
    // that waits per run assigns a fresh one at each start.
    tasks::FrameTaskCompletionSource<> CompletionSource;
};

using SequenceElementList = std::vector<std::shared_ptr<NewSequenceElement>>;

}  // namespace pev
