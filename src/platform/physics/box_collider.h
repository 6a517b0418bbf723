/*
 * Supplies a box, given by a centre and a size, to the Collider base, which asks for it through
 * Shape() whenever it builds the collider.
 */
#pragma once

#include "platform/physics/collider.h"

namespace pev::physics {

class BoxCollider : public Collider {
  public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size);

    static void Register();

  protected:
    ColliderShape Shape() const override { return BoxShape{center_, size_}; }

  private:
    Vector3 center_;
    Vector3 size_{1, 1, 1};
};

}  // namespace pev::physics
