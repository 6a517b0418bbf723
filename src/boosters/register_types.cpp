/*
 * Gathers the registration of several booster areas behind one call, running one function for each
 * area in turn. A further area takes part only when its header is included and its function is
 * called here.
 */
#include "boosters/register_types.h"

#include "boosters/bottom/register_bottom_booster_types.h"
#include "boosters/buy/register_buy_button_types.h"
#include "boosters/catalogue/register_catalogue_types.h"
#include "boosters/crown/register_crown_types.h"
#include "boosters/gift/register_gift_types.h"
#include "boosters/power_up_buttons/register_power_up_button_types.h"
#include "boosters/power_ups_register.h"

namespace pev {

void RegisterBoostersTypes() {
    RegisterCatalogueTypes();
    RegisterBuyButtonTypes();
    RegisterBottomBoosterTypes();
    RegisterPowerUpTypes();
    RegisterGiftTypes();
    RegisterCrownTypes();
    RegisterPowerUpButtonTypes();
}

}  // namespace pev
