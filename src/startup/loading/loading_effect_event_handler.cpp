/*
 * Calls and removes listeners for the three event lists.
 */
#include "startup/loading/loading_effect_event_handler.h"

namespace pev {

void LoadingEffectEventHandler::Invoke(const std::vector<Listener>& listeners) {
    if (listeners.empty()) return;
    // Listeners may add or remove entries while running, which would invalidate iterators into the
    // live list.
    const std::vector<Listener> snapshot = listeners;
    for (const Listener& listener : snapshot) listener();
}

void LoadingEffectEventHandler::Remove(std::vector<Listener>& listeners, const Listener& listener) {
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        if (*it == listener) {
            listeners.erase(std::next(it).base());
            return;
        }
    }
}

}  // namespace pev
