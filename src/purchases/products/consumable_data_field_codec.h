#pragma once

#include "foundation/player_data/consumable_data.h"
#include "platform/engine/field_codec.h"

namespace pev::engine {

// A reward set inside an asset document reads as it does from a save; a clone gets new
// items, so that changing the clone's set never touches the original's.
template <>
struct FieldCodec<ConsumableData, void> {
    static void Read(const Json& j, ConsumableData& v, ReadContext& ctx) {
        detail::ReadJsonModel(j, v, ctx);
    }
    static void Copy(const ConsumableData& s, ConsumableData& d, CloneContext&) { d = s.Copy(); }
};

}  // namespace pev::engine
