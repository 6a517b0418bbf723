#pragma once

#include "ui/views/concept_references.h"

namespace pev {

// One row of the rooms list: the room's entry of the room list.
struct RoomData {
    AddressableConcept Concept;

    RoomData() = default;
    explicit RoomData(const AddressableConcept& entry) : Concept(entry) {}
};

}  // namespace pev
