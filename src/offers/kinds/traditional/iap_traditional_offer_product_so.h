#pragma once

#include "purchases/products/kestrova_products.h"

namespace pev {

// The Traditional offer's own product type.
class IAPTraditionalOfferProductSO : public IAPOffersProduct {};

}  // namespace pev
