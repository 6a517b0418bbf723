#pragma once

#include "offers/config/offer_records.h"
#include "platform/engine/math/mathf.h"

namespace pev {

// A package's discount as the converters report it: none when the percentage is
// approximately 0 by the engine's float rule.
inline DiscountModel MakeDiscountModel(float discountPercentage) {
    DiscountModel model;
    model.HasDiscount = !engine::Mathf::Approximately(discountPercentage, 0.0f);
    model.DiscountPercentage = discountPercentage;
    return model;
}

}  // namespace pev
