#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace pev::detail {

// The list behind both task sequences: deferred steps in groups whose indices start at 0
// and never decrease. Callers add steps without knowing about each other.
template <class Factory>
class StepGroups {
  public:
    using TaskFactory = Factory;

    // A new group after the last one (group 0 on an empty list).
    void Append(TaskFactory taskFactory) {
        const int group = taskFactories.empty() ? 0 : taskFactories.back().second + 1;
        taskFactories.emplace_back(std::move(taskFactory), group);
    }
    // Into the last group (group 0 on an empty list).
    void Join(TaskFactory taskFactory) {
        const int group = taskFactories.empty() ? 0 : taskFactories.back().second;
        taskFactories.emplace_back(std::move(taskFactory), group);
    }
    void Clear() { taskFactories.clear(); }

    std::size_t Count() const { return taskFactories.size(); }

  protected:
    using Groups = std::vector<std::vector<TaskFactory>>;

    // The groups as they stand now, copied: a run owns its split and does not need the list.
    Groups SplitGroups() const {
        Groups groups;
        int current = -1;
        for (const auto& [factory, group] : taskFactories) {
            if (groups.empty() || group != current) {
                groups.emplace_back();
                current = group;
            }
            groups.back().push_back(factory);
        }
        return groups;
    }

  private:
    // Pairs of (factory, group index).
    std::vector<std::pair<TaskFactory, int>> taskFactories;
};

}  // namespace pev::detail
