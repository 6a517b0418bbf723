/*
 * Checks the text that Format builds from a template with numbered items, each with an optional
 * width and format. The main table calls Format while it is being built and compares the finished
 * strings afterwards, so an exception in one row ends the whole test. Further tests pass a
 * culture, which changes the separators, and feed broken templates or formats that don't suit the
 * argument, which must throw FormatError.
 */
#include "platform/base/composite_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "./text_cases.h"

namespace pev {
namespace {

// Stands for a class with its own ToString, which Format must call when the item has no built-in
// conversion.
struct Named {
    std::string ToString() const { return "named"; }
};

// An enum argument prints as its number, so Level::Second gives "2" and not a name.
enum class Level { First = 1, Second = 2 };

using basetest::DecimalComma;

// A positive width pads on the left, a negative one on the right, and a longer text is never cut:
// "abcd" in width 3 stays whole. Width counts characters, not bytes, so the two-byte letter in the
// last row gets two spaces in width 3.
TEST(CompositeFormatTest, ItemsAlignmentsAndFormats) {
    using Case = basetest::TextCase;
    // Halves round away from zero: 0.125 gives 0.13 and 2.5 gives 3. 1.005 gives 1.00 because the
    // nearest double lies just below it. A negative number that rounds to zero loses its sign, and
    // with three sections it takes the third, so -0.01 gives "zero". Two trailing commas divide by
    // a million, which turns 1234567890 into 1,235. Hex follows the argument's own width, so the
    // int -1 gives eight F digits.
    const Case cases[] = {
        {Format("{0:00}", 5), "05"},
        {Format("{0:00}", 123), "123"},
        {Format("{0:00}", -5), "-05"},
        {Format("{0:00}:", 7L), "07:"},
        {Format("{0:D2}:{1:D2}:{2:D2}", 5, 7, 9), "05:07:09"},
        {Format("{0:D2}", -7), "-07"},
        {Format("{0:D2}{1} {2:D2}{3}", 2, "d", 5, "h"), "02d 05h"},
        {Format("{0:F2}", 3.14159), "3.14"},
        {Format("{0:F2}", 2.5f), "2.50"},
        {Format("{0:F2}", 0.125), "0.13"},
        {Format("{0:F2}", 1.005), "1.00"},
        {Format("{0:F0}", 2.5), "3"},
        {Format("{0:F2}", -0.001), "0.00"},
        {Format("{0:0.00}", 99.999), "100.00"},
        {Format("{0:0.00}", 0.5f), "0.50"},
        {Format("Progress={0:0.00}% status={1}", 45.678, "Done"), "Progress=45.68% status=Done"},
        {Format("Concept download Dismissed. {0} in {1:00.000}s", "10/20", 3.14159),
         "Concept download Dismissed. 10/20 in 03.142s"},
        {Format("{0:00.000}", 123.4567), "123.457"},
        {Format("{0,5}|{0,-5}|{1,3}", 42, "abcd"), "   42|42   |abcd"},
        {Format("{0, 6:F1}|", 2.25), "   2.3|"},
        {Format("{{{0}}}", 1), "{1}"},
        {Format("{{0}}"), "{0}"},
        {Format("{0:N0}", 1234567), "1,234,567"},
        {Format("{0:N2}", -1234.5), "-1,234.50"},
        {Format("{0:#}", 0), ""},
        {Format("{0:#}", 12), "12"},
        {Format("{0:#,##0.00}", 1234.5), "1,234.50"},
        {Format("{0:#,#,,}", 1234567890), "1,235"},
        {Format("{0:0%}", 0.25), "25%"},
        {Format("{0:P1}", 0.256), "25.6 %"},
        {Format("{0:E2}", 12345.678), "1.23E+004"},
        {Format("{0:0.0E+00}", 12345), "1.2E+04"},
        {Format("{0:0.##}", 1.0), "1"},
        {Format("{0:0.##}", 1.256), "1.26"},
        {Format("{0:0;(0);zero}", -5), "(5)"},
        {Format("{0:0;(0);zero}", 0), "zero"},
        {Format("{0:0.0;(0.0);zero}", -0.01), "zero"},
        {Format("{0:'#'0}", 5), "#5"},
        {Format("{0:\\#0}", 5), "#5"},
        {Format("{0:(###) ###-####}", 5551234567LL), "(555) 123-4567"},
        {Format("{0:X}", 255), "FF"},
        {Format("{0:X}", -1), "FFFFFFFF"},
        {Format("{0:x4}", static_cast<std::uint16_t>(255)), "00ff"},
        {Format("{0:G3}", 123456), "1.23E+05"},
        {Format("{0}", 0.1f), "0.1"},
        {Format("{0}", 1e20), "1E+20"},
        {Format("{0}", -12), "-12"},
        {Format("{0}", std::uint64_t{18446744073709551615u}), "18446744073709551615"},
        {Format("{0}", INT64_MIN), "-9223372036854775808"},
        {Format("{0}", true), "True"},
        {Format("{0}", 'c'), "c"},
        {Format("{0}", std::string("text")), "text"},
        {Format("[{0}]", nullptr), "[]"},
        {Format("{0}", Decimal(499, 2)), "4.99"},
        {Format("{0:F1}", Decimal(455, 2)), "4.6"},
        {Format("{0}", Named{}), "named"},
        {Format("{0}", Level::Second), "2"},
        {Format("{2}{1}{0}", "a", "b", "c"), "cba"},
        {Format("{0:hh\\:mm\\:ss}", TimeSpan(1, 2, 3, 4)), "02:03:04"},
        {Format("{0:mm\\:ss}", TimeSpan(0, 3, 4)), "03:04"},
        {Format("{0:dd\\:hh\\:mm}", TimeSpan(2, 5, 7, 0)), "02:05:07"},
        {Format("{0}", TimeSpan(1, 2, 3)), "01:02:03"},
        {Format("{0:yyyy-MM-dd}", DateTime(2024, 5, 1, 10, 30, 0)), "2024-05-01"},
        {Format("{0}", DateTime(2024, 5, 1, 10, 30, 0)), "05/01/2024 10:30:00"},
        {Format("{0:o}", DateTimeOffset(DateTime(2024, 5, 1), TimeSpan::FromHours(1))),
         "2024-05-01T00:00:00.0000000+01:00"},
        {Format("{0}.log", 17), "17.log"},
        {Format("no items"), "no items"},
        {Format("{0,3}", "\xC3\xA9"), "  \xC3\xA9"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(CompositeFormatTest, CultureChangesSeparatorsOnly) {
    // This culture swaps the roles of comma and point: 12345.67 with one decimal becomes
    // "12.345,7".
    Culture comma = DecimalComma();
    EXPECT_EQ(Format(comma, "{0:F2}", 4.99), "4,99");
    EXPECT_EQ(Format(comma, "{0:N1}", 12345.67), "12.345,7");
    EXPECT_EQ(Format(comma, "{0:0.00}", 0.5), "0,50");
    EXPECT_EQ(Format(comma, "{0}", 2.5), "2,5");
    EXPECT_EQ(Format(comma, "{0:D3}", 7), "007");
    // The plain overload stays invariant whatever the current culture is.
    CurrentCultureScope current(comma);
    EXPECT_EQ(Format("{0:F2}", 4.99), "4.99");
    // The current culture takes effect only when it is passed explicitly.
    EXPECT_EQ(Format(Culture::Current(), "{0:F2}", 4.99), "4,99");
}

TEST(CompositeFormatTest, MalformedTextsThrow) {
    // Each text gets a single argument, so "{1}" fails because its index is out of range. A space
    // before the index is an error, though the main table accepts one before the width.
    const char* texts[] = {"{0",   "{0:",   "{",      "}",   "{a}",  "{1}",
                           "{0,}", "{0,-}", "{0:0{}", "x}y", "{-1}", "{ 0}"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Format(text, 1), FormatError);
    }
    // D needs an integer and X refuses a Decimal, so a format can be valid in itself and still
    // fail for the type of its argument.
    EXPECT_THROW(Format("{0:D2}", 1.5), FormatError);
    EXPECT_THROW(Format("{0:X}", Decimal(1, 0)), FormatError);
    // A colon in a TimeSpan format must be escaped, as in "hh\\:mm".
    EXPECT_THROW(Format("{0:hh:mm}", TimeSpan(1, 0, 0)), FormatError);
    EXPECT_THROW(Format("{0:Q}", 1), FormatError);
}

}  // namespace
}  // namespace pev
