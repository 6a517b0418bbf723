#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pev {

// A repeat-and-collect loop for measuring methods by hand under a profiler.
class PerformanceUtility {
  public:
    struct MethodData {
        // `target` is required (ArgumentNullException naming "target").
        MethodData(std::string name, std::function<void()> target);

        std::string Name;
        std::function<void()> Target;
    };

    // The same with one iteration.
    static void Profile(const std::string& prefix, const std::vector<MethodData>& methods);
    // For each method in order: a full collection and a warm-up call, then `iterations`
    // times a full collection followed by a call. `prefix` is not used.
    static void Profile(const std::string& prefix, int iterations,
                        const std::vector<MethodData>& methods);
};

}  // namespace pev
