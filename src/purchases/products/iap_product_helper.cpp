/*
 * Turns currency codes into display symbols and works out the price texts and the struck-up price
 * before a discount. The symbol table is built once as an ordered list, and a hash map made from
 * it on the first lookup serves the searches. The price functions keep no state and depend only on
 * their arguments and, for the default price text, the current culture.
 */
#include "purchases/products/iap_product_helper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "platform/base/number_text.h"

namespace pev {
namespace {

using SymbolTable = std::vector<std::pair<std::string, std::string>>;

// The order of the rows is visible to callers through CurrencyCodeToSymbolDict. Several codes
// share one symbol, such as "$" for USD, CAD and MXN, so a symbol cannot be turned back into its
// code.
SymbolTable MakeTable() {
    return {
        {"SAR", "ر.س"},  {"BGN", "лв."}, {"EUR", "€"},    {"TWD", "$"},    {"CZK", "Kč"},
        {"DKK", "kr."},  {"USD", "$"},   {"ILS", "₪"},    {"HUF", "Ft"},   {"ISK", "ISK"},
        {"JPY", "￥"},   {"KRW", "₩"},   {"NOK", "kr"},   {"PLN", "zł"},   {"BRL", "R$"},
        {"CHF", "CHF"},  {"RON", "RON"}, {"RUB", "₽"},  {"HRK", "HRK"},  {"ALL", "Lek"},
        {"SEK", "kr"},   {"THB", "THB"}, {"TRY", "₺"},    {"PKR", "Rs"},   {"IDR", "Rp"},
        {"UAH", "₴"},    {"BYN", "Br"},  {"TJS", "смн"},  {"IRR", "﷼"},    {"VND", "₫"},
        {"AMD", "֏"},    {"AZN", "₼"}, {"MKD", "ден"},  {"ZAR", "R"},    {"GEL", "₾"},
        {"INR", "₹"},    {"MYR", "RM"},  {"KZT", "₸"},    {"KGS", "сом"},  {"KES", "KSh"},
        {"TMT", "TMT"},  {"UZS", "сўм"}, {"MNT", "₮"},    {"CNY", "¥"},    {"GBP", "£"},
        {"KHR", "៛"},    {"LAK", "₭"},   {"MMK", "K"},    {"LKR", "Rs"},   {"ETB", "Br"},
        {"NPR", "रू"},    {"AFN", "؋"},   {"PHP", "₱"},    {"NGN", "₦"},    {"SOS", "Sh"},
        {"RWF", "FRw"},  {"IQD", "د.ع"}, {"MXN", "$"},    {"MDL", "L"},    {"BWP", "P"},
        {"BND", "$"},    {"BDT", "৳"},   {"ERN", "Nfk"},  {"EGP", "ج.م"},  {"HKD", "HK$"},
        {"AUD", "$"},    {"CAD", "$"},   {"LYD", "ل.د"},  {"SGD", "$"},    {"GTQ", "Q"},
        {"BAM", "KM"},   {"DZD", "د.ج"}, {"MOP", "MOP$"}, {"NZD", "$"},    {"CRC", "₡"},
        {"MAD", "د.م."}, {"PAB", "B/."}, {"TND", "د.ت"},  {"DOP", "RD$"},  {"OMR", "ر.ع."},
        {"JMD", "$"},    {"VEF", "Bs."}, {"YER", "ر.ي"},  {"COP", "$"},    {"CDF", "FC"},
        {"RSD", "RSD"},  {"SYP", "£S"},  {"BZD", "$"},    {"PEN", "S/"},   {"XOF", "CFA"},
        {"JOD", "د.ا"},  {"TTD", "$"},   {"ARS", "$"},    {"XAF", "FCFA"}, {"LBP", "L£"},
        {"KWD", "د.ك"},  {"CLP", "$"},   {"AED", "د.إ"},  {"UYU", "$"},    {"BHD", "د.ب"},
        {"PYG", "Gs."},  {"HTG", "G"},   {"QAR", "ر.ق"},  {"BOB", "Bs"},   {"HNL", "L"},
        {"NIO", "C$"},   {"CUP", "$"},
    };
}

}  // namespace

const SymbolTable& IAPProductHelper::CurrencyCodeToSymbolDict() {
    static const SymbolTable table = MakeTable();
    return table;
}

std::string IAPProductHelper::GetCurrencySymbol(const std::string& isoCurrencyCode) {
    static const std::unordered_map<std::string, std::string> byCode = [] {
        std::unordered_map<std::string, std::string> map;
        // emplace keeps the entry already there, so if a code were listed twice the earlier row
        // would win.
        for (const auto& [code, symbol] : CurrencyCodeToSymbolDict()) map.emplace(code, symbol);
        return map;
    }();
    const auto it = byCode.find(isoCurrencyCode);
    // An unlisted code comes back as it was given: "XYZ" gives "XYZ", and so does "usd" give
    // "usd".
    return it == byCode.end() ? isoCurrencyCode : it->second;
}

std::string IAPProductHelper::DefaultPriceText(float defaultPrice) {
    return "$" + FloatToText(defaultPrice, Culture::Current());
}

// For a price of 4.99 at 75 % the divisor is 0.25, which gives about 19.96 and so 18.99. For a
// price of 3 at 25 % the divisor is 0.75, which gives 4, a whole number that is returned
// unchanged.
std::optional<float> IAPProductHelper::GetPriceBeforeDiscount(float currentDiscountPercentage,
                                                              float price) {
    // At exactly 100 the divisor would be zero, and above it the result would turn negative.
    if (currentDiscountPercentage >= 100.0f) return std::nullopt;
    const float before = price / (currentDiscountPercentage / -100.0f + 1.0f);
    // A NaN discount passes the comparison above, since comparing NaN is false, and is stopped
    // here together with a NaN price or an overflow.
    if (!std::isfinite(before)) return std::nullopt;
    const float fraction = std::fmod(before, 1.0f);
    const float nearZero =
        std::max(0.000001f * std::fabs(fraction), 8.0f * std::numeric_limits<float>::denorm_min());
    // The first part of the limit is a millionth of the fraction itself, so it can never let a
    // nonzero fraction pass; only zero or a few of the smallest subnormals count as whole. A
    // result just below a whole number, such as 19.999998, is therefore floored and gives 18.99.
    if (std::fabs(fraction) < nearZero) return before;
    return std::floor(before) - 0.01f;
}

}  // namespace pev
