/*
 * Forwards the older coroutine and delayed-call names to pev::BehaviourExtensions, so stopping,
 * slot handling and callback checks have one implementation there. The singleton registration is
 * written out here instead, because it treats a newcomer on the registered instance's object
 * differently. No state is kept in the class: the slots belong to the callers.
 */
#pragma once

#include <type_traits>
#include <utility>

#include "foundation/engine_extensions/behaviour_extensions.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

// The earlier generation of the behaviour helpers: the same operations under their older
// names, and a MakeSingleton that spares a shared object.
namespace pev::extentions_assembly {

class BehaviourExtensions {
  public:
    static void CheckStopCoroutine(engine::Behaviour& behaviour, const engine::Routine& routine) {
        pev::BehaviourExtensions::SafeStopCoroutine(behaviour, routine);
    }
    static void CheckStopCoroutine(engine::Behaviour& behaviour, const engine::Coroutine& handle) {
        pev::BehaviourExtensions::SafeStopCoroutine(behaviour, handle);
    }

    static engine::Coroutine StopStartCoroutine(engine::Behaviour& behaviour,
                                                engine::Routine& storedCor,
                                                engine::Routine newCor) {
        return pev::BehaviourExtensions::StartSingleCoroutine(behaviour, storedCor,
                                                              std::move(newCor));
    }
    static engine::Coroutine StopStartCoroutine(engine::Behaviour& behaviour,
                                                engine::Coroutine& storedHandle,
                                                engine::Routine newCor) {
        return pev::BehaviourExtensions::StartSingleCoroutine(behaviour, storedHandle,
                                                              std::move(newCor));
    }

    // The number of arguments after the delay picks the overload: a callback alone, or a callback
    // with one or two parameters. The overloads take them by value, so an lvalue is copied and an
    // rvalue moved. This template is unconstrained, so a wrong argument list fails to compile
    // inside the body, not at the call.
    template <class... A>
    static engine::Coroutine RunDelayed(engine::Behaviour& behaviour, float delay, A&&... args) {
        return pev::BehaviourExtensions::RunDelayed(behaviour, delay, std::forward<A>(args)...);
    }
    template <class... A>
    static engine::Routine RunDelayedCoroutine(float delay, A&&... args) {
        return pev::BehaviourExtensions::RunDelayedCoroutine(delay, std::forward<A>(args)...);
    }

    // As pev::BehaviourExtensions::MakeSingleton, except that with `destroyGameObject` the
    // newcomer's whole object goes only when it is not also the registered instance's
    // object; two components on one object lose only the newcomer.
    template <class T>
    static bool MakeSingleton(std::type_identity_t<T>& behaviour, engine::Ref<T>& instanceRef,
                              bool destroyGameObject = false) {
        if (!instanceRef) instanceRef = engine::Ref<T>(&behaviour);
        // Holds for a behaviour that has just taken the slot and for one registered earlier, so a
        // repeated call by the instance returns true and destroys nothing.
        if (instanceRef.Get() == &behaviour) {
            engine::Object::KeepAcrossSceneLoads(behaviour.gameObject());
            return true;
        }
        // The slot is set by now, so reading through it is valid. Destroying a shared object would
        // take the registered instance with it, hence the fall back to the component.
        if (destroyGameObject && behaviour.gameObject() != instanceRef->gameObject())
            engine::Object::Destroy(behaviour.gameObject());
        else
            engine::Object::Destroy(&behaviour);
        return false;
    }

    // T is deduced from the slot alone, so a derived behaviour can register in a slot of its base
    // type.
    template <class T>
    static bool MakeSingletonDestroyOthers(std::type_identity_t<T>& behaviour,
                                           engine::Ref<T>& instanceRef) {
        return MakeSingleton<T>(behaviour, instanceRef, true);
    }
};

}  // namespace pev::extentions_assembly
