#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math/vector3.h"

namespace pev {

// The shared state of reward flights: a flight counts as active from its start until its
// end callbacks have run, so flows can wait for the bars to settle.
class InOutControllerReferences {
  public:
    bool HasAnyInOutActive() const { return activeFlights_ > 0; }
    void FlightStarted() { ++activeFlights_; }
    void FlightEnded() {
        if (activeFlights_ > 0) --activeFlights_;
    }

  private:
    int activeFlights_ = 0;
};

// Plays the flight of a granted change set from a world position to its bars; the bars'
// display copy is updated by the flight, the callbacks run when it has landed.
template <class T>
class InOutController {
  public:
    virtual ~InOutController() = default;
    virtual void StartInoutSequence(const T& changeSet, engine::Vector3 startPosition,
                                    std::vector<std::function<void()>> onCompleted,
                                    std::shared_ptr<InOutControllerReferences> references,
                                    const std::string& source, int layerOrder) = 0;
};

}  // namespace pev
