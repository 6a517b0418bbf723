#pragma once

#include <memory>
#include <utility>

#include "platform/di/container.h"

namespace pev::di {

// The static helpers the game's installers call on a container.
struct ContainerExtensions {
    // A new T: constructor parameters first from the extra arguments (by type, in order),
    // the rest from the container; its injected members are filled afterwards.
    template <class T, class... A>
    static std::shared_ptr<T> Instantiate(Container& container, A&&... extraArgs) {
        return container.Instantiate<T>(std::forward<A>(extraArgs)...);
    }

    // A binding of T to itself when the container holds none yet (same id), else nothing.
    template <class T>
    static BindingBuilder<T, TypeList<T>> BindIfNotBound(Container& container) {
        auto builder = container.Bind<T>();
        builder.IfNotBound();
        return builder;
    }
};

}  // namespace pev::di
