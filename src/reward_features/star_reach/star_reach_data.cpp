/*
 * Stores and loads the star table through its StarReachTable base, turning away on read a document
 * that lacks either list.
 */
#include "reward_features/star_reach/star_reach_data.h"

namespace pev::json {

void Codec<StarReachData>::Write(Json& out, const StarReachData& value) {
    detail::WriteValue(out, static_cast<const StarReachTable&>(value));
}

bool Codec<StarReachData>::Read(const Json& in, StarReachData& value, ReadContext& ctx) {
    // Only the presence of the keys is tested here, so empty lists pass.
    if (!in.is_object() || !in.contains("Stars") || !in.contains("StarReachSteps")) {
        ctx.Warn("not a star reach table: \"Stars\" and \"StarReachSteps\" are both needed");
        return false;
    }
    return detail::ReadValue(in, static_cast<StarReachTable&>(value), ctx);
}

}  // namespace pev::json
