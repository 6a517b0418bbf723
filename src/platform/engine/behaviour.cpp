/*
 * Switches a behaviour on or off and starts or stops its routines by passing each request to the
 * current Runtime. With no runtime, the enabled flag still changes and stop requests do nothing,
 * but starting a routine throws.
 */
#include "platform/engine/behaviour.h"

#include <stdexcept>

#include <fmt/format.h>

#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"

namespace pev::engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored first, so the runtime already sees the new value when it is told.
    if (Runtime* rt = Runtime::Current()) rt->BehaviourEnabledChanged(*this);
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    Runtime* rt = Runtime::Current();
    if (!rt) throw std::runtime_error("Coroutine couldn't be started: no engine runtime");
    // Tests enabledActive_, not enabled_, so a behaviour switched on under an inactive object is
    // refused too; the inner check only picks the message.
    if (!enabledActive_) {
        const GameObject* go = gameObject();
        if (go && !go->activeInHierarchy())
            throw std::runtime_error(fmt::format(
                "Coroutine couldn't be started because the game object '{}' is inactive!",
                go->name()));
        throw std::runtime_error(fmt::format(
            "Coroutine couldn't be started because the behaviour on '{}' is disabled!", name()));
    }
    return rt->Routines().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(const Coroutine& handle) {
    if (!handle) return;
    if (Runtime* rt = Runtime::Current()) rt->Routines().Stop(handle.State());
}

void Behaviour::StopCoroutine(const Routine& body) {
    if (!body) return;
    if (Runtime* rt = Runtime::Current()) rt->Routines().StopBody(*this, body);
}

void Behaviour::StopAllCoroutines() {
    if (Runtime* rt = Runtime::Current()) rt->Routines().StopAll(*this);
}

}  // namespace pev::engine
