/*
 * Checks how Guid reads and prints its text forms, what it refuses, and the bits of newly made
 * values. TryParse gives an empty result on bad text, while Parse gives a result that carries an
 * error message.
 */
#include "platform/base/guid.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace pev {
namespace {

TEST(GuidTest, ParsesBothFormsInAnyCaseAndPrintsLowerCaseD) {
    const auto d = Guid::TryParse("3F2504E0-4F89-11D3-9A0C-0305E82C3301");
    const auto n = Guid::TryParse("3f2504e04f8911d39a0c0305e82c3301");
    const auto spaced = Guid::TryParse("  3f2504e0-4f89-11d3-9a0c-0305e82c3301\n");
    ASSERT_TRUE(d && n && spaced);
    EXPECT_EQ(*d, *n);
    EXPECT_EQ(*d, *spaced);
    EXPECT_EQ(d->ToString(), "3f2504e0-4f89-11d3-9a0c-0305e82c3301");
    EXPECT_EQ(d->ToStringN(), "3f2504e04f8911d39a0c0305e82c3301");
    // Bytes follow the order of the text: the first is 3F, where a little-endian first group would
    // give E0.
    EXPECT_EQ(d->ToByteArray()[0], 0x3F);
    EXPECT_EQ(d->ToByteArray()[15], 0x01);
}

TEST(GuidTest, RejectsMalformedTexts) {
    // Nothing is repaired: a dash in the wrong place fails even when the length is right, and so
    // does the form in braces.
    for (const char* text : {"", "3f2504e0-4f89-11d3-9a0c-0305e82c330",  // short
                             "3f2504e0-4f89-11d3-9a0c-0305e82c33011",    // long
                             "3f2504e0-4f89-11d3-9a0c_0305e82c3301",     // wrong separator
                             "3f2504e04f89-11d3-9a0c-0305e82c3301-",     // dash misplaced
                             "3g2504e0-4f89-11d3-9a0c-0305e82c3301",     // not hex
                             "{3f2504e0-4f89-11d3-9a0c-0305e82c3301}"}) {
        EXPECT_FALSE(Guid::TryParse(text)) << text;
    }
    const auto failed = Guid::Parse("nope");
    EXPECT_FALSE(failed);
    EXPECT_NE(failed.Error().find("nope"), std::string::npos);
}

TEST(GuidTest, NewGuidsAreVersion4AndRoundTrip) {
    std::unordered_set<Guid> seen;
    for (int i = 0; i < 200; ++i) {
        const Guid g = Guid::NewGuid();
        // The high half of byte 6 holds the version, and the top two bits of byte 8 must be 10:
        // 0x9A & 0xC0 is 0x80.
        EXPECT_EQ(g.ToByteArray()[6] >> 4, 4);
        EXPECT_EQ(g.ToByteArray()[8] & 0xC0, 0x80);
        const auto text = g.ToString();
        // Index 14 is the first digit of the third group: 8 digits, a dash, 4 digits and a dash
        // come before it.
        EXPECT_EQ(text[14], '4');
        auto back = Guid::Parse(text);
        ASSERT_TRUE(back);
        EXPECT_EQ(back.Value(), g);
        EXPECT_TRUE(seen.insert(g).second);
    }
    EXPECT_TRUE(Guid::Empty().IsEmpty());
    EXPECT_EQ(Guid::Empty().ToString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(*Guid::TryParse("00000000000000000000000000000000"), Guid::Empty());
}

}  // namespace
}  // namespace pev
