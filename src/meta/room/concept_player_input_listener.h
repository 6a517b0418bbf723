#pragma once

#include <vector>

#include "platform/physics/physics_2d.h"

namespace pev {

// Turns a tap on the room into a quest inspection: the quest under the pointer, where the
// one drawn on top (highest sorting order above 0) wins over what lies beneath.
class ConceptPlayerInputListener {
  public:
    static constexpr float kRayDistance = 5.0f;

    // With `isPreview` the preview's inspection starts instead of the decoration one.
    void DecorationRaycastCall(bool isPreview);

    // The hit to take: the first with the highest sorting order above 0 among the sprite
    // renderers of its collider's object and children, else the first; -1 for no hits.
    static int ChooseHit(const std::vector<physics::RaycastHit2D>& hits);
};

}  // namespace pev
