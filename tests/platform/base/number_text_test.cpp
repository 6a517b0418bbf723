/*
 * Pins how number text is read and written. Reading gives an optional that is empty when the text
 * is refused, so the tables pair each text with the optional it must give. Writing gives the
 * shortest text that still identifies the value, and a seeded random test ties both directions
 * together by sending written text back through the parsers. Separators come from a culture,
 * either passed to a call or installed for a block by CurrentCultureScope. Formats that do not
 * suit a value raise FormatError instead.
 */
#include "platform/base/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "./text_cases.h"

namespace pev {
namespace {

using basetest::DecimalComma;

TEST(NumberTextTest, IntegerParseAcceptsOnlyWhiteSpaceAndASign) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> expected;
    };
    // 2147483647 and 2147483648 sit on either side of the limit, so overflow must give nullopt,
    // not a wrapped or clamped number. The row of twenty nines does not fit 64 bits either, so
    // parsing through a wider integer would still need its own overflow check.
    const Case cases[] = {
        {"42", 42},
        {" -17 ", -17},
        {"+5", 5},
        {"\t7\n", 7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"1,000", std::nullopt},
        {"1.0", std::nullopt},
        {"12a", std::nullopt},
        {"0x10", std::nullopt},
        {"1 2", std::nullopt},
        {"--1", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const Case& c : cases) {
        // The comparison prints the two optionals but not the input, so the trace is what names
        // the failing row.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseInt32(c.text), c.expected);
    }
    EXPECT_EQ(ParseInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(ParseInt64("-9223372036854775808"), INT64_MIN);
    // One past INT64_MAX still fits an unsigned 64-bit integer, while the 20000000000000000000
    // below does not, so both ways of overflowing are covered.
    EXPECT_EQ(ParseInt64("9223372036854775808"), std::nullopt);
    EXPECT_EQ(ParseInt64("20000000000000000000"), std::nullopt);
    EXPECT_EQ(ParseInt64("-20000000000000000000"), std::nullopt);
    EXPECT_EQ(ParseInt64(" 1704067200 "), 1704067200);
}

TEST(NumberTextTest, FloatParseFollowsTheDesignDefaults) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // Unlike whole numbers, values out of range are not refused: 1e400 becomes infinity and 1e-400
    // becomes zero. A group separator is skipped after a digit, so "1,234.5" is 1234.5, but ",5"
    // has no digit before it and fails.
    const Case cases[] = {
        {"3.14", 3.14},       {"-0.5", -0.5},          {".5", 0.5},
        {"5.", 5.0},          {"1e3", 1000.0},         {"1E-3", 0.001},
        {"+2.5e+2", 250.0},   {"  2.5  ", 2.5},        {"1,234.5", 1234.5},
        {"Infinity", inf},    {"-Infinity", -inf},     {"infinity", inf},
        {"1e400", inf},       {"-1e400", -inf},        {"1e-400", 0.0},
        {"0.1", 0.1},         {"abc", std::nullopt},   {"1.2.3", std::nullopt},
        {"1e", std::nullopt}, {",5", std::nullopt},    {"1 2", std::nullopt},
        {"e5", std::nullopt}, {"1.5f", std::nullopt},  {"", std::nullopt},
        {".", std::nullopt},  {"0x1p3", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseDouble(c.text), c.expected);
    }
    // NaN compares unequal to itself and -0 compares equal to 0, so neither would be pinned by a
    // row in the table above.
    EXPECT_TRUE(std::isnan(*ParseDouble("NaN")));
    EXPECT_TRUE(std::signbit(*ParseDouble("-0")));
    EXPECT_EQ(ParseFloat("3.4028235e38"), std::numeric_limits<float>::max());
    EXPECT_EQ(ParseFloat("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ParseFloat("0.1"), 0.1f);
    EXPECT_EQ(ParseDouble("4,99", DecimalComma()), 4.99);
    EXPECT_EQ(ParseDouble("1.234,5", DecimalComma()), 1234.5);
}

TEST(NumberTextTest, ShortestTextOfFloatsAndDoubles) {
    struct FloatCase {
        float value;
        const char* expected;
    };
    // Eight digits are needed for a third as a float, but one is enough for the smallest
    // subnormal: 1E-45 reads back to it although its value is nearer 1.4E-45.
    const FloatCase floats[] = {
        {0.1f, "0.1"},
        {1.0f, "1"},
        {-2.5f, "-2.5"},
        {1.0f / 3.0f, "0.33333334"},
        {16777216.0f, "16777216"},
        {1e7f, "10000000"},
        {1e10f, "1E+10"},
        {123456.789f, "123456.79"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {-0.0f, "-0"},
    };
    for (const FloatCase& c : floats) EXPECT_EQ(FloatToText(c.value), c.expected);

    struct DoubleCase {
        double value;
        const char* expected;
    };
    // The switch to exponents depends on the type: 123456789012 stays plain as a double, while
    // 1e10f above does not. Widening 0.1f to double keeps the float's rounding error, hence the
    // long text in its row.
    const DoubleCase doubles[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {static_cast<double>(0.1f), "0.10000000149011612"},
        {123.456, "123.456"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1e20, "1E+20"},
        {123456789012.0, "123456789012"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {0.0, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const DoubleCase& c : doubles) EXPECT_EQ(DoubleToText(c.value), c.expected);
    EXPECT_EQ(DoubleToText(2.5, DecimalComma()), "2,5");
}

// Random bit patterns of every magnitude must read back bit for bit.
TEST(NumberTextTest, FloatTextReadsBackToTheSameValue) {
    // The fixed seed and the generator's standardised output make a failure repeat on the next
    // run.
    std::mt19937_64 random(23);
    for (int i = 0; i < 20000; ++i) {
        // Reinterpreting random bits reaches subnormals and extreme exponents, which a uniform
        // distribution over a range would hardly ever produce.
        float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        double d = std::bit_cast<double>(random());
        // Infinities and NaNs are left out because many NaN bit patterns share the one text "NaN"
        // and could not come back bit for bit.
        if (std::isfinite(f)) {
            std::optional<float> back = ParseFloat(FloatToText(f));
            ASSERT_TRUE(back) << FloatToText(f);
            // Comparing bits instead of values also catches a lost sign on zero.
            ASSERT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(f))
                << FloatToText(f);
        }
        if (std::isfinite(d)) {
            std::optional<double> back = ParseDouble(DoubleToText(d));
            ASSERT_TRUE(back) << DoubleToText(d);
            ASSERT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(d))
                << DoubleToText(d);
        }
    }
}

TEST(NumberTextTest, DecimalParseInTheDeviceCulture) {
    {
        // Calls without a culture argument use this one until the closing brace. The "4.50" parsed
        // after the block has its point read as a decimal separator again, so the scope must end
        // before it.
        CurrentCultureScope current(DecimalComma());
        std::optional<Decimal> price = ParseDecimal("4,99");
        ASSERT_TRUE(price);
        // A decimal is its mantissa divided by ten to the power of its scale: 499 with scale 2 is
        // 4.99.
        EXPECT_EQ(price->Mantissa(), 499);
        EXPECT_EQ(price->Scale(), 2);
        EXPECT_EQ(ParseDecimal("1.234,5"), Decimal(12345, 1));
        // The invariant point is a group separator here, as the design reads it.
        EXPECT_EQ(ParseDecimal("4.99"), Decimal(499, 0));
    }
    // Trailing zeros survive parsing: "4.50" stays 450 with scale 2 and is not reduced to 45 with
    // scale 1.
    std::optional<Decimal> kept = ParseDecimal("4.50");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Scale(), 2);
    EXPECT_EQ(kept->ToString(), "4.50");
    EXPECT_EQ(ParseDecimal(" -0.5 "), Decimal(-5, 1));
    EXPECT_EQ(ParseDecimal("5-"), Decimal(-5, 0));
    EXPECT_EQ(ParseDecimal("000123"), Decimal(123, 0));
    EXPECT_EQ(ParseDecimal("1e3"), std::nullopt);
    EXPECT_EQ(ParseDecimal("abc"), std::nullopt);
    // These 19 digits are below INT64_MAX, yet they are refused, so the limit for decimals is
    // tighter than for ParseInt64.
    EXPECT_EQ(ParseDecimal("1234567890123456789"), std::nullopt);
    EXPECT_EQ(ParseDecimal("-5-"), std::nullopt);
}

TEST(NumberTextTest, DecimalValues) {
    // Equality goes by value, not by fields: 450/100 and 45/10 are both 4.5.
    EXPECT_EQ(Decimal(450, 2), Decimal(45, 1));
    EXPECT_LT(Decimal(-1, 0), Decimal(1, 18));
    EXPECT_TRUE(Decimal(500, 2).IsWhole());
    EXPECT_FALSE(Decimal(499, 2).IsWhole());
    EXPECT_EQ(Decimal(-5, 3).ToString(), "-0.005");
    EXPECT_EQ(Decimal(499, 2).ToString(DecimalComma()), "4,99");
    EXPECT_DOUBLE_EQ(Decimal(499, 2).ToDouble(), 4.99);
    // Scale 18 is accepted a few lines above, so 19 is the first one out of range.
    EXPECT_THROW(Decimal(1, 19), std::out_of_range);

    std::optional<Decimal> fromDouble = Decimal::FromDouble(4.99);
    ASSERT_TRUE(fromDouble);
    EXPECT_EQ(fromDouble->Mantissa(), 499);
    EXPECT_EQ(fromDouble->Scale(), 2);
    // The sum is 0.30000000000000004 in shortest text, so conversion must round to fewer digits
    // than DoubleToText writes in order to reach 0.3.
    EXPECT_EQ(Decimal::FromDouble(0.1 + 0.2), Decimal(3, 1));
    EXPECT_EQ(Decimal::FromDouble(5.0)->Scale(), 0);
    EXPECT_EQ(Decimal::FromDouble(-1e15), Decimal(-1'000'000'000'000'000, 0));
    EXPECT_EQ(Decimal::FromDouble(std::nan("")), std::nullopt);
    EXPECT_EQ(Decimal::FromDouble(1e30), std::nullopt);
}

TEST(NumberTextTest, FormatsThatDoNotFitTheValueThrow) {
    // The letter must suit the type: D and X are refused for floating point, R for decimals.
    // Unknown letters such as Z2 throw as well.
    EXPECT_THROW(FormatNumber(1.5, "D2"), FormatError);
    EXPECT_THROW(FormatNumber(1.5f, "X"), FormatError);
    EXPECT_THROW(FormatNumber(Decimal(1, 0), "R"), FormatError);
    EXPECT_THROW(FormatNumber(5, "C"), FormatError);
    EXPECT_THROW(FormatNumber(5, "Z2"), FormatError);
    EXPECT_THROW(FormatNumber(1.5, "F100"), FormatError);
    // One digit, the point and 99 decimals make 101 characters; 99 is the highest precision
    // accepted, as F100 above throws.
    EXPECT_EQ(FormatNumber(1, "F99").size(), 101u);
    EXPECT_EQ(FormatNumber(5, "Z2x"), "Z2x");  // not a standard format: literal characters
    EXPECT_EQ(FormatNumber(std::nan(""), "0.00"), "NaN");
}

}  // namespace
}  // namespace pev
