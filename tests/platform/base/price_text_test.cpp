/*
 * Pins how an amount and a currency code become price text, from a Decimal or a double, with
 * separators from a given culture or the current one.
 */
#include "platform/base/price_text.h"

#include <gtest/gtest.h>

#include <string>

#include "./text_cases.h"

namespace pev {
namespace {

using basetest::DecimalComma;

TEST(PriceTextTest, WholeAmountsDropDecimalsOthersShowTwo) {
    using Case = basetest::TextCase;
    // Wholeness is judged before rounding: 4.999 is not whole, so it shows as 5.00, while 500 with
    // scale 2 shows as 5. An empty currency leaves no trailing space.
    const Case cases[] = {
        {PriceText(Decimal(499, 2), "USD"), "4.99 USD"},
        {PriceText(Decimal(5, 0), "USD"), "5 USD"},
        {PriceText(Decimal(500, 2), "USD"), "5 USD"},
        {PriceText(Decimal(45, 1), "USD"), "4.50 USD"},
        {PriceText(Decimal(4999, 3), "GBP"), "5.00 GBP"},
        {PriceText(Decimal(123450, 2), "JPY"), "1234.50 JPY"},
        {PriceText(Decimal(99, 2), ""), "0.99"},
        {PriceText(Decimal(499, 2), "EUR", DecimalComma()), "4,99 EUR"},
        {PriceText(4.99, "USD"), "4.99 USD"},
        {PriceText(2.0, "TRY"), "2 TRY"},
        // As a decimal 4.985 is exact, so it rounds up where the double (4.98499...) would not.
        {PriceText(4.985, "USD"), "4.99 USD"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(PriceTextTest, DefaultsToTheCurrentCulture) {
    // Both calls below depend on this scope. The second also shows that thousands are not grouped.
    CurrentCultureScope current(DecimalComma());
    EXPECT_EQ(PriceText(Decimal(499, 2), "EUR"), "4,99 EUR");
    EXPECT_EQ(PriceText(1234.5, "EUR"), "1234,50 EUR");
}

}  // namespace
}  // namespace pev
