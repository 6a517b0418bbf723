#pragma once

#include <memory>
#include <utility>

#include "platform/di/container.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"

namespace pev::di {

// The static helpers the game's installers call on a container.
struct ContainerExtensions {
    // A new T: constructor parameters first from the extra arguments (by type, in order),
    // the rest from the container; its injected members are filled afterwards.
    template <class T, class... A>
    static std::shared_ptr<T> Instantiate(Container& container, A&&... extraArgs) {
        return container.Instantiate<T>(std::forward<A>(extraArgs)...);
    }

    // Clones the template through the container (every component of the clone injected)
    // and returns the clone's root component of type T, or null when the root has none.
    // The template is an object template, a template object, or one of its components.
    template <class T>
    static T* InstantiatePrefab(Container& container, const engine::ObjectTemplate& prefab) {
        return RootComponent<T>(container.InstantiatePrefab(prefab));
    }
    template <class T>
    static T* InstantiatePrefab(Container& container, const engine::GameObject& original) {
        return RootComponent<T>(container.InstantiatePrefab(original));
    }
    template <class T, class P>
    requires std::is_base_of_v<engine::Component, P>
    static T* InstantiatePrefab(Container& container, const P& originalComponent) {
        // The engine clones the component's object, so the copy's object is the clone's root.
        auto* copy = container.InstantiatePrefabForComponent(originalComponent);
        return copy ? RootComponent<T>(copy->gameObject()) : nullptr;
    }
    // Editor references: an unset one is reported and gives null.
    template <class T, class P>
    static T* InstantiatePrefab(Container& container, const engine::Ref<P>& prefab) {
        if (!prefab) {
            engine::Debug::LogError("InstantiatePrefab<" + TypeName<T>() +
                                    ">: the template is not set");
            return nullptr;
        }
        return InstantiatePrefab<T>(container, *prefab);
    }
    template <class T, class P>
    static T* InstantiatePrefab(Container& container, const P* prefab) {
        return InstantiatePrefab<T>(container, engine::Ref<P>(const_cast<P*>(prefab)));
    }

    // A binding of T to itself when the container holds none yet (same id), else nothing.
    template <class T>
    static BindingBuilder<T, TypeList<T>> BindIfNotBound(Container& container) {
        auto builder = container.Bind<T>();
        builder.IfNotBound();
        return builder;
    }

  private:
    template <class T>
    static T* RootComponent(engine::GameObject* root) {
        return root ? root->GetComponent<T>() : nullptr;
    }
};

}  // namespace pev::di
