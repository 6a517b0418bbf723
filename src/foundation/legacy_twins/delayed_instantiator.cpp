#include "foundation/legacy_twins/delayed_instantiator.h"

#include "foundation/routines/wait_for.h"
#include "platform/engine/object.h"

namespace pev::common {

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
