/*
 * Tests the conversions between UTF-8 text, raw bytes, code points and UTF-16. Strict functions
 * report failure on malformed input, while Sanitize and Encode put U+FFFD in its place. Each test
 * uses literal byte sequences, so the expected result does not depend on the encoding of the
 * source.
 */
#include "platform/base/utf8.h"

#include <gtest/gtest.h>

namespace pev {
namespace {

TEST(Utf8Test, ValidatesStrictly) {
    // The text is a std::string so that the NUL case can give its length; a plain literal would
    // end at the NUL.
    const struct {
        std::string text;
        bool valid;
    } cases[] = {
        {"", true},
        {"plain ascii", true},
        {"h\xc3\xa9llo \xe2\x9c\x93 \xf0\x9f\x8e\xb2", true},
        {"\xf4\x8f\xbf\xbf", true},   // U+10FFFF, the last code point
        {"\xc3", false},              // truncated
        {"\x80", false},              // lone continuation
        {"\xc0\xaf", false},          // overlong '/'
        {"\xe0\x80\xaf", false},      // overlong, three bytes
        {"\xed\xa0\x80", false},      // surrogate U+D800
        {"\xf4\x90\x80\x80", false},  // above U+10FFFF
        {"\xff", false},
        {std::string("a\0b", 3), true},  // NUL is a character
    };
    for (const auto& c : cases) EXPECT_EQ(utf8::IsValid(c.text), c.valid) << c.text;
}

TEST(Utf8Test, EncodesAndDecodesCodePoints) {
    // One point for each encoded length from one to four bytes, plus the highest one: 1 + 2 + 3 +
    // 4 + 4 = 14 bytes, counted as 5 points.
    const std::u32string points = {U'A', 0xE9, 0x20AC, 0x1F3B2, 0x10FFFF};
    const std::string text = utf8::FromCodePoints(points);
    EXPECT_EQ(text, "A\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb2\xf4\x8f\xbf\xbf");
    EXPECT_EQ(utf8::Decode(text), points);
    EXPECT_EQ(utf8::CodePointCount(text), 5u);
    // The lead byte needs a continuation byte and gets a bracket. The whole decode fails instead
    // of returning what came before.
    EXPECT_FALSE(utf8::Decode("\xc3("));
    EXPECT_EQ(utf8::Encode(0xD800), "\xef\xbf\xbd");  // a surrogate cannot be encoded

    // Byte 0 is 'A', so the two-byte point starts at 1 and the position moves on to 3.
    std::size_t pos = 1;
    EXPECT_EQ(utf8::DecodeNext(text, pos), char32_t{0xE9});
    EXPECT_EQ(pos, 3u);
    pos = 2;  // in the middle of a sequence
    // A failed decode leaves the position where it was, so a loop has to step forward itself or it
    // would never end.
    EXPECT_FALSE(utf8::DecodeNext(text, pos));
    EXPECT_EQ(pos, 2u);
}

TEST(Utf8Test, BomIsDroppedOnReadAndNeverWritten) {
    EXPECT_EQ(utf8::StripBom("\xEF\xBB\xBF{}"), "{}");
    EXPECT_EQ(utf8::StripBom("{}"), "{}");
    EXPECT_EQ(utf8::StripBom("\xEF\xBB\xBF\xEF\xBB\xBFx"), "\xEF\xBB\xBFx");  // only one

    const std::uint8_t withBom[] = {0xEF, 0xBB, 0xBF, 'h', 'i'};
    EXPECT_EQ(utf8::TextFromBytes(withBom).Value(), "hi");
    // Ends on a lead byte with nothing after it, which fails the whole conversion.
    const std::uint8_t bad[] = {'h', 0xC3};
    EXPECT_FALSE(utf8::TextFromBytes(bad));
    EXPECT_EQ(utf8::BytesFromText("hi"), (std::vector<std::uint8_t>{'h', 'i'}));
}

TEST(Utf8Test, SanitizeAndUtf16) {
    EXPECT_EQ(utf8::Sanitize("a\xffz"), "a\xef\xbf\xbdz");
    EXPECT_EQ(utf8::Sanitize("ok \xe2\x9c\x93"), "ok \xe2\x9c\x93");

    // The last point lies above U+FFFF and takes two units, 0xD83C and 0xDFB2. Either half alone
    // is refused below.
    const std::u16string utf16 = u"h\u00e9\U0001F3B2";
    EXPECT_EQ(utf8::ToUtf16("h\xc3\xa9\xf0\x9f\x8e\xb2"), utf16);
    EXPECT_EQ(utf8::FromUtf16(utf16).Value(), "h\xc3\xa9\xf0\x9f\x8e\xb2");
    EXPECT_FALSE(utf8::FromUtf16(std::u16string(1, char16_t{0xD83C})));
    EXPECT_FALSE(utf8::FromUtf16(std::u16string(1, char16_t{0xDFB2})));
}

}  // namespace
}  // namespace pev
