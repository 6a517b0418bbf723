#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace pev {

// The game's delayed creation: on its first frame, waits `delay` seconds when positive,
// then instantiates the template if one is set.
class DelayedInstantiator : public engine::Behaviour {
  public:
    float delay = 0.0f;
    engine::Ref<engine::ObjectTemplate> prefab;

    // The instance made, once it exists.
    engine::GameObject* instance() const { return instance_; }

  protected:
    void Start() override;

  private:
    engine::Routine Run();
    engine::Ref<engine::GameObject> instance_;
};

}  // namespace pev
