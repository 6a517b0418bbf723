#pragma once

#include "platform/physics/collider.h"

namespace pev::physics {

// `height` is end to end, caps included; `direction` is the axis: 0 = x, 1 = y, 2 = z.
class CapsuleCollider : public Collider {
  public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int direction);

    static void Register();

  protected:
    ColliderShape Shape() const override {
        return CapsuleShape{center_, radius_, height_, direction_};
    }

  private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace pev::physics
