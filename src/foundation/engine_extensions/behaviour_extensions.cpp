/*
 * Stops and starts coroutines on a behaviour, skipping the stop when the routine or handle tests
 * false. The start functions stop what the caller's slot names and then refill that slot, so it
 * must outlive the call and be passed again next time.
 */
#include "foundation/engine_extensions/behaviour_extensions.h"

namespace pev {

void BehaviourExtensions::SafeStopCoroutine(engine::Behaviour& behaviour,
                                            const engine::Routine& routine) {
    if (routine) behaviour.StopCoroutine(routine);
}

void BehaviourExtensions::SafeStopCoroutine(engine::Behaviour& behaviour,
                                            const engine::Coroutine& handle) {
    if (handle) behaviour.StopCoroutine(handle);
}

engine::Coroutine BehaviourExtensions::StartSingleCoroutine(engine::Behaviour& behaviour,
                                                            engine::Routine& storedCor,
                                                            engine::Routine newCor) {
    if (storedCor) behaviour.StopCoroutine(storedCor);
    // The slot takes its copy before newCor is moved from; in the other order it would store a
    // moved-from routine.
    storedCor = newCor;
    return behaviour.StartCoroutine(std::move(newCor));
}

engine::Coroutine BehaviourExtensions::StartSingleCoroutine(engine::Behaviour& behaviour,
                                                            engine::Coroutine& storedHandle,
                                                            engine::Routine newCor) {
    if (storedHandle) behaviour.StopCoroutine(storedHandle);
    storedHandle = behaviour.StartCoroutine(std::move(newCor));
    return storedHandle;
}

}  // namespace pev
