#pragma once

namespace pev {

// The product and catalogue types that data documents create.
void RegisterPurchasesTypes();

}  // namespace pev
