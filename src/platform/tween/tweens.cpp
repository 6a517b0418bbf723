/*
 * Hands new tweens to the current manager and forwards the free control functions to it. The
 * manager is looked up afresh on each call, so a call reaches only the tweens of whichever manager
 * is current at that moment. ToAlpha is built on To by wrapping the colour accessors as float
 * ones.
 */
#include "platform/tween/tweens.h"

#include <fmt/format.h>

#include "platform/engine/debug.h"
#include "platform/tween/tween_manager.h"

namespace pev::tween {
namespace detail {

Tween Launch(std::shared_ptr<TweenCore> core) {
    // The handle takes its share of the core first, because the next line moves `core` away.
    Tween handle(core);
    TweenManager::Current().Add(std::move(core));
    return handle;
}

void LogNullTarget(std::string_view what) {
    engine::Debug::LogError(
        fmt::format("Tween: {} was given no target, getter or setter; no tween is made", what));
}

}  // namespace detail

Tween ToAlpha(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
              float alpha, float duration) {
    if (!getter || !setter) {
        detail::LogNullTarget("ToAlpha");
        return {};
    }
    auto get = [getter] { return getter().a; };
    // Writing alpha needs a whole colour, so the getter runs again on each write; a stored colour
    // would undo changes made to the other channels meanwhile.
    auto set = [getter, setter](float a) {
        engine::Color c = getter();
        c.a = a;
        setter(c);
    };
    return To(std::move(get), std::move(set), alpha, duration);
}

int Kill(const engine::Object* target, bool complete) {
    return TweenManager::Current().Kill(target, complete);
}
int Complete(const engine::Object* target) {
    return TweenManager::Current().Complete(target);
}
int Pause(const engine::Object* target) {
    return TweenManager::Current().Pause(target);
}
int Play(const engine::Object* target) {
    return TweenManager::Current().Play(target);
}
int KillAll(bool complete) {
    return TweenManager::Current().KillAll(complete);
}
int PauseAll() {
    return TweenManager::Current().PauseAll();
}
int PlayAll() {
    return TweenManager::Current().PlayAll();
}

}  // namespace pev::tween
