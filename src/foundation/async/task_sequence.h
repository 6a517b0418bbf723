#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/tasks/cancellation_token.h"
#include "platform/tasks/task.h"

namespace pev {

// The standard-task twin of FrameTaskSequence: same groups, same group lines. Each step is
// bounded by the token; a group's first failure (else a cancellation) is logged as the
// group's once all its steps have ended. Steps log nothing of their own.
class TaskSequence {
  public:
    using TaskFactory = std::function<tasks::Task<>()>;

    void Append(TaskFactory taskFactory);
    void Join(TaskFactory taskFactory);
    void Clear();

    tasks::Task<> RunAsync(tasks::CancellationToken cancellationToken = {});
    // Starts a run and forgets it through TaskExtensions::FireAndForget.
    void Run();
    void Run(tasks::CancellationToken cancellationToken);

    std::size_t Count() const { return taskFactories.size(); }

  private:
    std::vector<std::pair<TaskFactory, int>> taskFactories;
};

}  // namespace pev
