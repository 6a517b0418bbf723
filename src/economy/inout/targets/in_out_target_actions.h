#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/math/vector3.h"

namespace pev {

// Where reward flight items fly, and how the place answers them.
class IInOutTarget {
  public:
    virtual ~IInOutTarget() = default;
    // The arrival reaction of one landing.
    virtual void InOutActions() = 0;
    // The world point items fly to, read when they ask.
    virtual engine::Vector3 Target() = 0;
    // The end-of-flight refresh of the place's counter.
    virtual void CompleteActions() = 0;
};

// The flight target as a component of its place; every target derives from it.
class InOutTargetActions : public engine::Behaviour, public IInOutTarget {
  public:
    void InOutActions() override = 0;
    engine::Vector3 Target() override = 0;
    void CompleteActions() override = 0;

  protected:
    // Out to 1.2 and back in 0.2 s, then toward 1 and back the same way.
    void PunchA();
    // Up to 1.2 in 0.1 s, then to 1 in 0.1 s.
    void PunchB();
};

}  // namespace pev
