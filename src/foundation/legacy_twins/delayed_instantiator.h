#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

// The shared utilities' delayed creation, which always waits and may remove itself after.
// The game's own variant is pev::DelayedInstantiator.
namespace pev::common {

class DelayedInstantiator : public engine::Behaviour {
  public:
    // Seconds to wait on the first frame; zero or less waits one frame.
    float _delay = 0.0f;
    engine::Ref<engine::ObjectTemplate> _prefab;
    // Destroys this component's object once the instance is made.
    bool _destroyLater = false;

    engine::GameObject* instance() const { return instance_; }

  protected:
    void Start() override;

  private:
    engine::Routine Run();
    engine::Ref<engine::GameObject> instance_;
};

}  // namespace pev::common
