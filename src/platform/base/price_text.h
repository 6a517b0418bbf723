#pragma once

#include "platform/base/number_text.h"

#include <string>
#include <string_view>

namespace pev {

// The store's price text in the device culture: a whole amount without decimals, any other
// amount with two ("{0:F2}"), then a blank and the ISO 4217 code: 4.99 USD, 5 USD, 4.50 USD,
// and 4,99 EUR in a culture with a decimal comma. An empty code gives the number alone.
std::string PriceText(const Decimal& price, std::string_view isoCurrencyCode,
                      const Culture& culture = Culture::Current());
// The same for a price known as a double (converted as the design converts to decimal).
std::string PriceText(double price, std::string_view isoCurrencyCode,
                      const Culture& culture = Culture::Current());

}  // namespace pev
