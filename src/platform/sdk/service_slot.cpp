#include "platform/sdk/service_slot.h"

#include <vector>

#include "platform/sdk/service_slot_impl.h"

namespace pev::sdk {
namespace {

std::mutex& ResetsMutex() {
    static std::mutex m;
    return m;
}

std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

}  // namespace

void detail::AddSlotReset(std::function<void()> reset) {
    std::lock_guard lock(ResetsMutex());
    Resets().push_back(std::move(reset));
}

void ReleaseAllServices() {
    std::vector<std::function<void()>> resets;
    {
        std::lock_guard lock(ResetsMutex());
        resets = Resets();
    }
    // Newest first: a service made later may use one made before it.
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}

}  // namespace pev::sdk
