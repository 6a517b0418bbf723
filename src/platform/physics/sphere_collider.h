/*
 * Holds a ball's centre and radius and packs them into a SphereShape on each Shape() call, so the
 * shape reflects the latest setter calls.
 */
#pragma once

#include "platform/physics/collider.h"

namespace pev::physics {

class SphereCollider : public Collider {
  public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    float radius() const { return radius_; }
    void SetRadius(float radius);

    static void Register();

  protected:
    ColliderShape Shape() const override { return SphereShape{center_, radius_}; }

  private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace pev::physics
