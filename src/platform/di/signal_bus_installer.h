#pragma once

#include "platform/di/container.h"
#include "platform/di/signal_bus.h"

namespace pev::di {

// Installs the signal bus in a container (the project container, so that a signal fired
// in one scene reaches handlers in any other).
struct SignalBusInstaller {
    static void Install(Container& container) { container.Bind<SignalBus>().AsSingle(); }
};

// Declares a signal on the container's bus: DeclareSignal<T>(Container).OptionalSubscriber();
template <class T>
SignalBus::Declaration DeclareSignal(Container& container) {
    return container.Resolve<SignalBus>()->DeclareSignal<T>();
}

}  // namespace pev::di
