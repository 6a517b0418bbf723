#pragma once

#include <functional>

#include "platform/base/event.h"

namespace pev {

// The change-event contract of every persisted model: after a change the model raises
// OnChanged with itself (updatedData) and a detached copy taken before the change (oldData).
template <class T>
class IHasOnChangedEvent {
  public:
    using OnChangeHandler = std::function<void(T& updatedData, const T& oldData)>;

    virtual ~IHasOnChangedEvent() = default;

    // Adds a handler; it stays subscribed while the returned subscription lives, and
    // resetting the subscription removes it.
    [[nodiscard]] virtual Subscription OnChanged(OnChangeHandler handler) = 0;
};

}  // namespace pev
