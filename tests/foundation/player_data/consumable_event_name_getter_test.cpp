/*
 * Checks the table that turns a consumable's name into the name used for it in analytics events,
 * with an empty result for names that have none.
 */
#include "foundation/player_data/consumable_event_name_getter.h"

#include <gtest/gtest.h>

#include "foundation/player_data/consumable_names.h"

namespace pev {
namespace {

TEST(ConsumableEventNameGetterTest, MapsEveryNamedConsumable) {
    // Left is the consumable's name, right the expected event name. The match is exact, so another
    // casing or a trailing space finds nothing. "Coin" is itself an event name and maps to
    // nothing, so the lookup must not be applied twice. A consumable that gains an event name
    // needs a row here.
    const std::pair<const char*, const char*> cases[] = {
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
        // No analytics name: the collectable points, unknown names, other casings.
        {ConsumableNames::CollectablePoint1, ""},
        {"energy", ""},
        {"ENERGY", ""},
        {"Energy ", ""},
        {"", ""},
        {"Coin", ""},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(ConsumableEventNameGetter::GetConsumableItemEventName(name), expected) << name;
    }
}

}  // namespace
}  // namespace pev
