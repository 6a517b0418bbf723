#pragma once

#include <functional>
#include <string>

namespace pev::engine {

// The three points of the start where static hooks run, in this order.
enum class RuntimeInitializeLoadType { AfterAssembliesLoaded, BeforeSceneLoad, AfterSceneLoad };

// Start-up hooks: the app runs each point once, in registration order within a point. A
// hook that throws is logged and the start goes on. Hooks registered after their point has
// run are run at once, so late registration cannot silently skip a hook.
class StartupHooks {
  public:
    static void Register(RuntimeInitializeLoadType point, std::string name,
                         std::function<void()> hook);
    static void Run(RuntimeInitializeLoadType point);
    static bool HasRun(RuntimeInitializeLoadType point);
    // Forgets every hook and run (tests).
    static void Reset();
};

}  // namespace pev::engine
