#pragma once

#include <vector>

#include "platform/physics/collider.h"

namespace pev::physics {

// The convex hull of a mesh's points. Only convex mesh colliders are simulated: a mesh
// collider marked non-convex is warned about and treated as its hull.
class MeshCollider : public Collider {
  public:
    const std::vector<Vector3>& points() const { return points_; }
    void SetPoints(std::vector<Vector3> points);
    bool convex() const { return convex_; }
    void SetConvex(bool convex);

    static void Register();

  protected:
    ColliderShape Shape() const override;
    bool HasShape() const override { return !points_.empty(); }

  private:
    std::vector<Vector3> points_;
    bool convex_ = true;
};

}  // namespace pev::physics
