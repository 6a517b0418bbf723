/*
 * Translates consumable names into analytics names by searching a fixed table compiled into the
 * program, with no state that changes between calls.
 */
#include "foundation/player_data/consumable_event_name_getter.h"

#include <array>
#include <utility>

#include "foundation/player_data/consumable_names.h"

namespace pev {
namespace {

// "CollectablePoint1" has no analytics name on purpose: the events never report it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kEventNames{{
    {ConsumableNames::VirtualCurrency, "Coin"},
    {ConsumableNames::Energy, "Life"},
    {ConsumableNames::MetaCurrency, "Star"},
    {ConsumableNames::GPBooster1, "Hammer"},
    {ConsumableNames::GPBooster2, "Rake"},
    {ConsumableNames::GPBooster3, "Brick"},
    {ConsumableNames::GPBooster4, "Bucket"},
    {ConsumableNames::MPPowerUp1, "Rocket"},
    {ConsumableNames::MPPowerUp2, "Bomb"},
    {ConsumableNames::MPPowerUp3, "RubicCube"},
    {ConsumableNames::EnergyBank, "LifeBank"},
    {ConsumableNames::UnlimitedEnergy, "UnlimitedLife"},
    {ConsumableNames::MPPowerUpUnlimited1, "UnlimitedRocket"},
    {ConsumableNames::MPPowerUpUnlimited2, "UnlimitedBomb"},
    {ConsumableNames::MPPowerUpUnlimited3, "UnlimitedRubicCube"},
    {ConsumableNames::RemoveAds, "RemoveAds"},
}};

}  // namespace

std::string ConsumableEventNameGetter::GetConsumableItemEventName(std::string_view consumableName) {
    // A plain scan is enough for 16 entries, and as their names are all different, their order
    // does not affect the result.
    for (const auto& [name, eventName] : kEventNames) {
        // The whole text is compared, so "Energy" gives "Life" and does not match "EnergyBank".
        if (name == consumableName) return std::string(eventName);
    }
    // Reached for unknown names and for names left out of the table; callers have to expect a
    // result without text.
    return {};
}

}  // namespace pev
