#pragma once

// Only for the sources of this module: the slot's definitions. Each service's source
// includes it, defines MakeDefault and writes `template class ServiceSlot<IService>;`.

#include <functional>
#include <mutex>
#include <utility>

#include "platform/sdk/service_slot.h"

namespace pev::sdk {
namespace detail {

template <class I>
struct SlotState {
    std::mutex mutex;
    std::shared_ptr<I> service;
};

template <class I>
SlotState<I>& StateOf() {
    static SlotState<I> state;
    return state;
}

// Each instantiated slot adds its reset here once (ReleaseAllServices).
void AddSlotReset(std::function<void()> reset);

template <class I>
void RegisterSlotReset() {
    static const bool registered = [] {
        AddSlotReset([] { ServiceSlot<I>::SetInstance(nullptr); });
        return true;
    }();
    (void)registered;
}

}  // namespace detail

template <class I>
std::shared_ptr<I> ServiceSlot<I>::Instance() {
    detail::RegisterSlotReset<I>();
    auto& state = detail::StateOf<I>();
    {
        std::lock_guard lock(state.mutex);
        if (state.service) return state.service;
    }
    // Made outside the lock: a stand-in may read settings and log, which must not re-enter.
    auto made = MakeDefault();
    std::lock_guard lock(state.mutex);
    if (!state.service) state.service = std::move(made);
    return state.service;
}

template <class I>
void ServiceSlot<I>::SetInstance(std::shared_ptr<I> service) {
    detail::RegisterSlotReset<I>();
    auto& state = detail::StateOf<I>();
    std::shared_ptr<I> previous;
    {
        std::lock_guard lock(state.mutex);
        previous = std::exchange(state.service, std::move(service));
    }
    // The previous one ends here, outside the lock (its end may write files and log).
    previous.reset();
}

template <class I>
bool ServiceSlot<I>::HasInstance() {
    auto& state = detail::StateOf<I>();
    std::lock_guard lock(state.mutex);
    return state.service != nullptr;
}

}  // namespace pev::sdk
