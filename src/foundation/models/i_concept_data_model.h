#pragma once

#include <cstdint>

namespace pev {

// The current room of the decoration game as the screens before the meta game read it;
// the room progress model implements it.
class IConceptDataModel {
  public:
    virtual ~IConceptDataModel() = default;
    // The current room, numbered from 1.
    virtual std::int32_t currentConcept() const = 0;
};

}  // namespace pev
