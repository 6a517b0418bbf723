/*
 * Maps rewards to the places of a claim screen's grid: switches on as many as needed, gives the
 * position for an index and reports a reward too large for the grid.
 */
#include "economy/inout/screens/claim_screen_reference_holders.h"

#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"

namespace pev {

void ClaimGrid::SetTargets(const std::vector<engine::Ref<engine::GameObject>>& places,
                           int rewardCount) {
    for (const auto& place : places)
        if (place) place->SetActive(false);
    for (int i = 0; i < rewardCount && i < static_cast<int>(places.size()); ++i)
        if (places[static_cast<std::size_t>(i)])
            places[static_cast<std::size_t>(i)]->SetActive(true);
}

engine::Vector3 ClaimGrid::PlacePosition(const std::vector<engine::Ref<engine::GameObject>>& places,
                                         std::size_t index, engine::Vector3 fallback) {
    if (places.empty()) return fallback;
    // Rewards past the end share the last place: with four places, indexes 4 and 5 both get the
    // position of place 3.
    const auto& place = index < places.size() ? places[index] : places.back();
    return place ? place->transform()->position() : fallback;
}

// Only logs and reports; the callers carry on and let PlacePosition stack the surplus.
bool ClaimGrid::Overflows(const std::vector<engine::Ref<engine::GameObject>>& places,
                          std::size_t count) {
    if (count <= places.size()) return false;
    engine::Debug::LogError(Format(kPastTheGrid, count, places.size()));
    return true;
}

}  // namespace pev
