#include "foundation/legacy_twins/delayed_instantiator.h"

#include "foundation/routines/wait_for.h"
#include "platform/engine/object.h"
#include "platform/engine/serialization.h"

namespace pev::common {

namespace {

[[maybe_unused]] const bool kRegistered =
    (engine::RegisterComponent<DelayedInstantiator>("Common.DelayedInstantiator")
         .Field("_delay", &DelayedInstantiator::_delay)
         .Field("_prefab", &DelayedInstantiator::_prefab)
         .Field("_destroyLater", &DelayedInstantiator::_destroyLater),
     true);

}  // namespace

void DelayedInstantiator::Start() {
    StartCoroutine(Run());
}

engine::Routine DelayedInstantiator::Run() {
    // This variant always waits: the shared wait of the delay, or (null) one frame.
    co_yield WaitFor::Seconds(_delay);
    if (_prefab) instance_ = _prefab->Instantiate();
    if (_destroyLater) engine::Object::Destroy(gameObject());
}

}  // namespace pev::common
