#include "platform/base/price_text.h"

#include <cmath>

namespace pev {

std::string PriceText(const Decimal& price, std::string_view isoCurrencyCode,
                      const Culture& culture) {
    // A whole price shows no decimals whatever scale the store gave it (5.00 reads 5).
    std::string number =
        price.IsWhole() ? FormatNumber(price, "F0", culture) : FormatNumber(price, "F2", culture);
    if (isoCurrencyCode.empty()) return number;
    return number + " " + std::string(isoCurrencyCode);
}

std::string PriceText(double price, std::string_view isoCurrencyCode, const Culture& culture) {
    std::optional<Decimal> value = Decimal::FromDouble(price);
    // No decimal holds NaN, an infinity or a price beyond 18 digits: show the double itself.
    if (!value) {
        std::string number = FormatNumber(price, std::trunc(price) == price ? "F0" : "F2", culture);
        return isoCurrencyCode.empty() ? number : number + " " + std::string(isoCurrencyCode);
    }
    return PriceText(*value, isoCurrencyCode, culture);
}

}  // namespace pev
