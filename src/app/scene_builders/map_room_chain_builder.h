#pragma once

#include "platform/engine/game_object.h"

namespace pev {

// The room chains in the map's decoration area: the room starter with the room-completion
// chain and the dialogue chain, each element on its own object with its chain handle.
class MapRoomChainBuilder {
  public:
    static constexpr const char* kStarterName = "ConceptSequenceStarter";
    static constexpr const char* kChestFlight = "inout/controllers/ChestInOutController";
    // A beat between the decorations shown again and the celebration screen.
    static constexpr float kAfterDecorations = 0.5f;

    // `decoration` is the decoration screen's root (with its new-room button).
    static void Build(engine::GameObject& decoration);
};

}  // namespace pev
