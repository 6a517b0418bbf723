/*
 * Checks base64 conversion in both directions for the standard alphabet and for the URL form. Each
 * table pairs plain bytes with their encoded text, so one row tests the encoder and then feeds the
 * same text back through the decoder. Malformed text must come back as a failed result that tests
 * false, not as partial bytes.
 */
#include "platform/base/base64.h"

#include <gtest/gtest.h>

#include <vector>

namespace pev {
namespace {

std::string AsText(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

TEST(Base64Test, EncodesAndDecodesStandardVectors) {
    // RFC 4648 section 10, plus bytes that use '+' and '/'.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\x00\xff\xfe", 3), "AP/+"},
        {std::string("\xfb\xef\xbe", 3), "++++"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(base64::EncodeText(plain), encoded);
        auto decoded = base64::Decode(encoded);
        // The assertion stops the test here on failure, so Value() below is read only from a
        // successful result.
        ASSERT_TRUE(decoded) << encoded << ": " << decoded.Error();
        EXPECT_EQ(AsText(decoded.Value()), plain);
    }
}

TEST(Base64Test, LongInputIsOneLine) {
    // 1000 bytes make 333 full groups of three plus one spare byte, so 334 groups of four
    // characters, 1336 in total.
    const std::string plain(1000, 'x');
    const std::string encoded = base64::EncodeText(plain);
    EXPECT_EQ(encoded.find('\n'), std::string::npos);
    EXPECT_EQ(encoded.size(), 1336u);
    EXPECT_EQ(AsText(base64::Decode(encoded).Value()), plain);
}

TEST(Base64Test, RejectsMalformedInput) {
    // Covers missing or excess padding, a lone character, a foreign symbol, data after padding and
    // non-ASCII bytes. In "Zm9v YmFy=" the fault is the ninth character '=', since white space
    // itself is skipped.
    for (const char* bad : {"Zg=", "Zg", "Z", "Zm9v!",
                            "Zm9v YmFy=", "Zg==Zg==", "Z===", "====", "Zm=v", "Zm9\xc3\xa9"}) {
        EXPECT_FALSE(base64::Decode(bad)) << bad;
    }
}

TEST(Base64Test, UrlFormSwapsTwoLettersAndDropsPadding) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg"},
        {"fo", "Zm8"},
        {"foo", "Zm9v"},
        {std::string("\x00\xff\xfe", 3), "AP_-"},
        {R"({"alg":"HS256"})", "eyJhbGciOiJIUzI1NiJ9"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(base64::EncodeUrlText(plain), encoded);
        auto decoded = base64::DecodeUrl(encoded);
        ASSERT_TRUE(decoded) << encoded << ": " << decoded.Error();
        EXPECT_EQ(AsText(decoded.Value()), plain);
    }
    // Padding is optional when reading the URL form, although the encoder leaves it out.
    EXPECT_EQ(AsText(base64::DecodeUrl("Zg==").Value()), "f");
    // Unlike Decode, DecodeUrl refuses white space, and it refuses the standard '+' and '/' too.
    for (const char* bad : {"Z", "AP/+", "Zm 9v", "Zm9v!", "Zg=x"}) {
        EXPECT_FALSE(base64::DecodeUrl(bad)) << bad;
    }
}

TEST(Base64Test, SkipsWhiteSpaceBetweenCharacters) {
    auto decoded = base64::Decode("Zm9v\r\nYmFy\n");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(AsText(decoded.Value()), "foobar");
}

}  // namespace
}  // namespace pev
