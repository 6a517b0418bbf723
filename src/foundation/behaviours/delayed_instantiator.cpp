#include "foundation/behaviours/delayed_instantiator.h"

#include "foundation/routines/wait_for.h"
#include "platform/engine/serialization.h"
namespace pev {

namespace {

[[maybe_unused]] const bool kRegistered =
    (engine::RegisterComponent<DelayedInstantiator>("DelayedInstantiator")
         .Field("delay", &DelayedInstantiator::delay)
         .Field("prefab", &DelayedInstantiator::prefab),
     true);

}  // namespace

void DelayedInstantiator::Start() {
    StartCoroutine(Run());
}

engine::Routine DelayedInstantiator::Run() {
    if (delay > 0.0f) co_yield WaitFor::Seconds(delay);
    if (prefab) instance_ = prefab->Instantiate();
}

}  // namespace pev
