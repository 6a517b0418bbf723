#pragma once

#include <string>
#include <typeindex>

#include "platform/di/container.h"
#include "platform/di/injection.h"
#include "platform/engine/object.h"
#include "platform/engine/serialization.h"

namespace pev::di {

// Engine objects that the container meets by their dynamic type (the components of a
// scene or of a template clone, data assets queued through a base reference) are
// injected through this registry: a type with injected members registers once. Game types
// register through di::RegisterComponent / di::RegisterDataAsset (which also register the
// type with the engine) inside their subsystem's RegisterTypes function, never from a static
// initialiser: the game calls those functions from one place (RegisterGameTypes).
class InjectableRegistry {
  public:
    using InjectFn = void (*)(Container&, engine::Object&);

    static void Add(std::type_index type, InjectFn inject);
    // Null when the type was not registered (or has nothing to inject).
    static InjectFn Find(std::type_index type);
};

// Registers T's injection; returns whether T has injected members at all.
template <class T>
bool RegisterInjectable() {
    static_assert(std::is_base_of_v<engine::Object, T>,
                  "only engine objects are injected by dynamic type");
    if constexpr (InjectAccess::HasMembers<T>()) {
        InjectableRegistry::Add(typeid(T), [](Container& container, engine::Object& object) {
            if (auto* typed = dynamic_cast<T*>(&object)) container.Inject(*typed);
        });
        return true;
    } else {
        return false;
    }
}

// The engine registration plus the injection of T: RegisterComponent<T>("Name").Field(...).
template <class T>
engine::TypeRegistration<T> RegisterComponent(std::string name) {
    RegisterInjectable<T>();
    return engine::detail::RegisterComponent<T>(std::move(name));
}

template <class T>
engine::TypeRegistration<T> RegisterDataAsset(std::string name) {
    RegisterInjectable<T>();
    return engine::detail::RegisterDataAsset<T>(std::move(name));
}

}  // namespace pev::di
