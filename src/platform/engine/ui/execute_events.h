#pragma once

#include <exception>

#include "platform/engine/behaviour.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/event_handlers.h"

namespace pev::engine {

// Delivery of UI events to the handler interfaces.
class ExecuteEvents {
  public:
    // Calls `fn` on every component of `target` that implements H and is enabled (a
    // behaviour must be active and enabled). Returns whether any was called. A handler
    // that throws is logged; the others still run.
    template <class H, class... A, class... B>
    static bool Execute(GameObject* target, void (H::*fn)(A...), B&&... args) {
        if (!target || !target->activeInHierarchy()) return false;
        bool any = false;
        // By index: a handler may add components.
        for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
            Component* c = target->ComponentAt(i);
            H* h = dynamic_cast<H*>(c);
            if (!h || !IsEnabled(*c)) continue;
            any = true;
            try {
                (h->*fn)(args...);
            } catch (const std::exception& e) {
                Debug::LogException(e, c);
            } catch (...) {
                Debug::LogException(std::current_exception(), c);
            }
        }
        return any;
    }

    // True when `go` has an enabled component implementing H.
    template <class H>
    static bool CanHandle(const GameObject* go) {
        if (!go || !go->activeInHierarchy()) return false;
        for (std::size_t i = 0; i < go->ComponentCount(); ++i) {
            Component* c = go->ComponentAt(i);
            if (dynamic_cast<H*>(c) && IsEnabled(*c)) return true;
        }
        return false;
    }

    // The object itself or its nearest ancestor that can handle H, or null.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root) {
        for (GameObject* go = root; go; go = go->parent())
            if (CanHandle<H>(go)) return go;
        return nullptr;
    }

    // Executes on GetEventHandler(root); returns the object that handled it, or null.
    template <class H, class... A, class... B>
    static GameObject* ExecuteHierarchy(GameObject* root, void (H::*fn)(A...), B&&... args) {
        GameObject* handler = GetEventHandler<H>(root);
        if (handler) Execute(handler, fn, args...);
        return handler;
    }

  private:
    static bool IsEnabled(const Component& c) {
        if (const auto* b = dynamic_cast<const Behaviour*>(&c)) return b->isActiveAndEnabled();
        return true;
    }
};

}  // namespace pev::engine
