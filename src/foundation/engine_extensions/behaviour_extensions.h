#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "foundation/engine_extensions/argument_null_exception.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/time.h"

namespace pev {

namespace behaviour_extensions_detail {

// Rejects an empty std::function or a null function pointer at the call, instead of
// failing when the delayed call falls due.
template <class F>
void RequireCallback(const F& callback) {
    if constexpr (std::is_constructible_v<bool, const F&>) {
        if (!static_cast<bool>(callback)) throw ArgumentNullException("callback");
    }
}

// The delayed-call routine. Game time is the scaled time at the start of the frame, so it
// stands still at time scale 0; the first step runs inside the start call, which makes a
// delay of zero or less call back before the start returns.
template <class F>
engine::Routine DelayedCall(float delay, F callback) {
    const float due = engine::Time::time() + delay;
    while (engine::Time::time() < due) co_yield nullptr;
    std::invoke(callback);
}

}  // namespace behaviour_extensions_detail

// Routine and singleton helpers for behaviours.
class BehaviourExtensions {
  public:
    // Stops the routine on the behaviour when there is one.
    static void SafeStopCoroutine(engine::Behaviour& behaviour, const engine::Routine& routine);
    static void SafeStopCoroutine(engine::Behaviour& behaviour, const engine::Coroutine& handle);

    // One routine at a time per slot. The routine slot names the new routine already during
    // its first step; the handle slot still holds the old, stopped handle then.
    static engine::Coroutine StartSingleCoroutine(engine::Behaviour& behaviour,
                                                  engine::Routine& storedCor,
                                                  engine::Routine newCor);
    static engine::Coroutine StartSingleCoroutine(engine::Behaviour& behaviour,
                                                  engine::Coroutine& storedHandle,
                                                  engine::Routine newCor);

    // Calls back once `delay` seconds of game time have passed; stop the returned handle to
    // cancel. The callback is required (ArgumentNullException naming "callback").
    template <class F>
    requires std::is_invocable_v<F&>
    static engine::Coroutine RunDelayed(engine::Behaviour& behaviour, float delay, F callback) {
        return behaviour.StartCoroutine(RunDelayedCoroutine(delay, std::move(callback)));
    }
    template <class F, class P>
    requires std::is_invocable_v<F&, P&>
    static engine::Coroutine RunDelayed(engine::Behaviour& behaviour, float delay, F callback,
                                        P param) {
        return behaviour.StartCoroutine(
            RunDelayedCoroutine(delay, std::move(callback), std::move(param)));
    }
    template <class F, class P1, class P2>
    requires std::is_invocable_v<F&, P1&, P2&>
    static engine::Coroutine RunDelayed(engine::Behaviour& behaviour, float delay, F callback,
                                        P1 param1, P2 param2) {
        return behaviour.StartCoroutine(
            RunDelayedCoroutine(delay, std::move(callback), std::move(param1), std::move(param2)));
    }

    // The delayed-call routine, not started.
    template <class F>
    requires std::is_invocable_v<F&>
    static engine::Routine RunDelayedCoroutine(float delay, F callback) {
        behaviour_extensions_detail::RequireCallback(callback);
        return behaviour_extensions_detail::DelayedCall(delay, std::move(callback));
    }
    template <class F, class P>
    requires std::is_invocable_v<F&, P&>
    static engine::Routine RunDelayedCoroutine(float delay, F callback, P param) {
        behaviour_extensions_detail::RequireCallback(callback);
        // The bound call owns its copies; it lives in the routine's frame.
        return behaviour_extensions_detail::DelayedCall(
            delay, [callback = std::move(callback), param = std::move(param)]() mutable {
                std::invoke(callback, param);
            });
    }
    template <class F, class P1, class P2>
    requires std::is_invocable_v<F&, P1&, P2&>
    static engine::Routine RunDelayedCoroutine(float delay, F callback, P1 param1, P2 param2) {
        behaviour_extensions_detail::RequireCallback(callback);
        return behaviour_extensions_detail::DelayedCall(
            delay,
            [callback = std::move(callback), param1 = std::move(param1),
             param2 = std::move(param2)]() mutable { std::invoke(callback, param1, param2); });
    }

    // Registers the behaviour as the one instance of its slot (an empty slot or one whose
    // instance was destroyed takes it) and keeps its object across scene loads: true. When
    // another behaviour holds the slot, the newcomer is destroyed (its whole object when
    // `destroyGameObject`, else only the component): false.
    template <class T>
    static bool MakeSingleton(std::type_identity_t<T>& behaviour, engine::Ref<T>& instanceRef,
                              bool destroyGameObject = false) {
        if (!instanceRef) instanceRef = engine::Ref<T>(&behaviour);
        if (instanceRef.Get() == &behaviour) {
            engine::Object::KeepAcrossSceneLoads(behaviour.gameObject());
            return true;
        }
        if (destroyGameObject)
            engine::Object::Destroy(behaviour.gameObject());
        else
            engine::Object::Destroy(&behaviour);
        return false;
    }

    template <class T>
    static bool MakeSingletonDestroyOthers(std::type_identity_t<T>& behaviour,
                                           engine::Ref<T>& instanceRef) {
        return MakeSingleton<T>(behaviour, instanceRef, true);
    }
};

}  // namespace pev
