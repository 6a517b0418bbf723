#pragma once

namespace pev {

// What the UI reads of the room loader of the decoration game, which implements it: whether
// the current room's controller is in inspect mode.
class IConceptLoader {
  public:
    virtual ~IConceptLoader() = default;
    virtual bool IsCurrentRoomOnInspect() const = 0;
};

}  // namespace pev
