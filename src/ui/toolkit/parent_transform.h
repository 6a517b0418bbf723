#pragma once

#include "platform/engine/behaviour.h"

namespace pev {

namespace engine {
class GameObject;
}

// Shows one direct child of its object and hides the others.
class ParentTransform : public engine::Behaviour {
  public:
    void EnableSingleChild(engine::GameObject* child);
};

}  // namespace pev
