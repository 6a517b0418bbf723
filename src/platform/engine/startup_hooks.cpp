/*
 * Queues named callbacks per start-up point and calls them when that point is run; later arrivals
 * are called on the spot. Queues and run flags share one static state.
 */
#include "platform/engine/startup_hooks.h"

#include <array>
#include <exception>
#include <vector>

#include "platform/engine/debug.h"

namespace pev::engine {
namespace {
struct Entry {
    std::string name;
    std::function<void()> fn;
};
struct State {
    // One slot per enumerator, indexed by its value; a new point needs both arrays enlarged.
    std::array<std::vector<Entry>, 3> hooks;
    std::array<bool, 3> ran{};
};
State& S() {
    static State s;
    return s;
}
void Call(const Entry& e) {
    try {
        e.fn();
    } catch (const std::exception& ex) {
        Debug::LogError("Start-up hook " + e.name + " failed: " + Debug::ExceptionText(ex));
    }
}
}  // namespace

void StartupHooks::Register(RuntimeInitializeLoadType point, std::string name,
                            std::function<void()> hook) {
    auto i = static_cast<std::size_t>(point);
    Entry e{std::move(name), std::move(hook)};
    if (S().ran[i]) {
        Call(e);
        return;
    }
    S().hooks[i].push_back(std::move(e));
}

void StartupHooks::Run(RuntimeInitializeLoadType point) {
    auto i = static_cast<std::size_t>(point);
    if (S().ran[i]) return;
    // Set before the calls, so a hook that registers another for the same point has it run at
    // once, not queued and forgotten.
    S().ran[i] = true;
    // Moved to a local so that a Reset inside a hook cannot disturb the loop.
    auto hooks = std::move(S().hooks[i]);
    S().hooks[i].clear();
    for (const auto& e : hooks) Call(e);
}

bool StartupHooks::HasRun(RuntimeInitializeLoadType point) {
    return S().ran[static_cast<std::size_t>(point)];
}

void StartupHooks::Reset() {
    S() = State{};
}

}  // namespace pev::engine
