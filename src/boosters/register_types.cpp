#include "boosters/register_types.h"

#include "boosters/buy/register_buy_button_types.h"

namespace pev {

void RegisterBoostersTypes() {
    RegisterBuyButtonTypes();
}

}  // namespace pev
