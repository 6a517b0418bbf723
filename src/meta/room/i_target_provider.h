#pragma once

namespace pev {

namespace engine {
class Transform;
}

// Where something flies to (the quest trails fly to the star bar's target).
class ITargetProvider {
  public:
    virtual ~ITargetProvider() = default;
    virtual engine::Transform* Target() const = 0;
};

}  // namespace pev
