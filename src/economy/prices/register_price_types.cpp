/*
 * The price step of the economy registration; it registers no types.
 */
#include "economy/prices/register_price_types.h"

#include "platform/di/injectable_registry.h"

namespace pev {

void RegisterPriceTypes() {}

}  // namespace pev
