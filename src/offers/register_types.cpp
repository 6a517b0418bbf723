#include "offers/register_types.h"

namespace pev {

// Nothing of the offers system is created from documents yet; the kinds' views register here.
void RegisterOffersTypes() {}

}  // namespace pev
