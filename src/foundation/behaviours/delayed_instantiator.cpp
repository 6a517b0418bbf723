/*
 * Creates one instance of the prefab from a routine begun in Start, after the delay if that is
 * positive.
 */
#include "foundation/behaviours/delayed_instantiator.h"

#include "foundation/routines/wait_for.h"
namespace pev {

void DelayedInstantiator::Start() {
    StartCoroutine(Run());
}

engine::Routine DelayedInstantiator::Run() {
    if (delay > 0.0f) co_yield WaitFor::Seconds(delay);
    if (prefab) instance_ = prefab->Instantiate();
}

}  // namespace pev
