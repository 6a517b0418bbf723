#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pev {

// Currency symbols and the price texts a buy button shows.
struct IAPProductHelper {
    static constexpr const char* kUnknownProductText = "BUY";

    // ISO 4217 code to display symbol, in table order; built once on first use.
    static const std::vector<std::pair<std::string, std::string>>& CurrencyCodeToSymbolDict();
    // The symbol of a code (exact, case-sensitive match), or the code itself.
    static std::string GetCurrencySymbol(const std::string& isoCurrencyCode);
    // The text shown before the store answers: "$" and the default price's shortest text in
    // the device culture ("$4.99").
    static std::string DefaultPriceText(float defaultPrice);
    // The price before a discount of `currentDiscountPercentage` percent, in single
    // precision: price / (1 - discount / 100), kept when whole, else floored less 0.01 (19.98
    // gives 18.99). None for a discount of 100 % or more, which has no finite price before it.
    static std::optional<float> GetPriceBeforeDiscount(float currentDiscountPercentage,
                                                       float price);
};

}  // namespace pev
