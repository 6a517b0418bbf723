#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/math/vector2.h"

namespace pev::physics {

// A rectangle in the x-y plane of its object for the 2D queries of Physics2D: `offset` and
// `size` are in the object's local units, so the box follows the object's position,
// rotation about z and scale. It is hit while the component is enabled and its object
// active. It takes no part in the 3D world.
class BoxCollider2D : public engine::Behaviour {
  public:
    engine::Vector2 offset() const { return offset_; }
    void SetOffset(engine::Vector2 offset) { offset_ = offset; }
    engine::Vector2 size() const { return size_; }
    void SetSize(engine::Vector2 size) { size_ = size; }

    // Whether the world point (its z ignored) lies inside the box or on its edge.
    bool OverlapPoint(engine::Vector2 point) const;
    // Where the segment from `from` to `to` first meets the box, as a fraction of its
    // length (0 when `from` is inside); false when it misses.
    bool IntersectSegment(engine::Vector2 from, engine::Vector2 to, float& fraction) const;

    static void Register();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Vector2 offset_;
    engine::Vector2 size_{1, 1};
};

}  // namespace pev::physics
