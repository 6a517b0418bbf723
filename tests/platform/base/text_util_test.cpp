/*
 * Pins the text helpers: comparison, trimming, splitting, replacing, URL decoding, the email check
 * and rich text stripping. Strings are UTF-8 bytes, so many rows mix in multi-byte characters to
 * show where a helper works on bytes, on ASCII letters or on whole characters. Most tests walk a
 * table of inputs and expected results, and broken input is expected to give a defined result, not
 * an error.
 */
#include "platform/base/text_util.h"

#include <gtest/gtest.h>

namespace pev::text {
namespace {

using SC = StringComparison;

TEST(TextUtilTest, EqualityAndAffixesWithAndWithoutCase) {
    EXPECT_TRUE(Equals("GameScene", "GameScene"));
    EXPECT_FALSE(Equals("GameScene", "gamescene"));
    EXPECT_TRUE(Equals("GameScene", "gamescene", SC::OrdinalIgnoreCase));
    EXPECT_TRUE(Equals("GameScene", "gamescene", SC::InvariantCultureIgnoreCase));
    EXPECT_FALSE(Equals("GameScene", "gamescene", SC::InvariantCulture));
    // Only ASCII letters fold.
    EXPECT_FALSE(Equals("\xc3\x89", "\xc3\xa9", SC::OrdinalIgnoreCase));

    EXPECT_TRUE(Contains("LevelGameScene", "Game"));
    EXPECT_FALSE(Contains("LevelGameScene", "game"));
    EXPECT_TRUE(ContainsIgnoreCase("LevelGameScene", "gAME"));
    EXPECT_TRUE(Contains("abc", ""));
    // The match is "bc" at index 1; the later "BC" at index 4 must not win.
    EXPECT_EQ(IndexOf("abcABC", "Bc", SC::OrdinalIgnoreCase), 1u);
    // The searched text is longer than the string, so a length subtraction without a check would
    // wrap around.
    EXPECT_EQ(IndexOf("abc", "abcd", SC::OrdinalIgnoreCase), std::string_view::npos);
    EXPECT_TRUE(StartsWith("Popup_LifeShop", "Popup_"));
    EXPECT_TRUE(StartsWithIgnoreCase("Popup_LifeShop", "POPUP_"));
    EXPECT_FALSE(StartsWith("Pop", "Popup_"));
    EXPECT_TRUE(EndsWith("session.log", ".log"));
    EXPECT_TRUE(EndsWithIgnoreCase("session.LOG", ".log"));
    EXPECT_FALSE(EndsWith("log", ".log"));
}

TEST(TextUtilTest, CompareOrders) {
    // Ordinal order goes by byte value, so "B" (66) precedes "a" (97). Culture order compares
    // letters first and uses case to break ties. Ignoring case folds upward: '_' is 95, which is
    // after 'A' (65) but would be before 'a' (97).
    const struct {
        const char* a;
        const char* b;
        SC comparison;
        int sign;
    } cases[] = {
        {"a", "b", SC::Ordinal, -1},
        {"B", "a", SC::Ordinal, -1},  // code point order: upper case first
        {"abc", "ab", SC::Ordinal, 1},
        {"abc", "abc", SC::Ordinal, 0},
        {"ABC", "abc", SC::OrdinalIgnoreCase, 0},
        {"_", "a", SC::OrdinalIgnoreCase, 1},  // folded to upper case: '_' after letters
        {"B", "a", SC::InvariantCulture, 1},
        {"a", "A", SC::InvariantCulture, -1},  // same letters: lower case first
        {"A", "b", SC::InvariantCulture, -1},
        {"A", "a", SC::InvariantCultureIgnoreCase, 0},
        {"\xc3\xa9", "z", SC::Ordinal, 1},  // non-ASCII after ASCII
    };
    for (const auto& c : cases) {
        const int r = Compare(c.a, c.b, c.comparison);
        // Compare promises a sign, not a particular number, so the result is reduced to -1, 0 or 1
        // first: for 31 this gives 1 - 0 = 1.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST(TextUtilTest, CaseMappingTrimSplitJoinReplace) {
    EXPECT_EQ(ToLowerInvariant("MiXeD 123 \xc3\x89"), "mixed 123 \xc3\x89");
    EXPECT_EQ(ToUpperInvariant("MiXeD"), "MIXED");

    EXPECT_EQ(Trim("  \t value \r\n"), "value");
    EXPECT_EQ(Trim("\xc2\xa0value\xe3\x80\x80"), "value");  // NBSP and ideographic space
    EXPECT_EQ(TrimEnd("value  "), "value");
    EXPECT_EQ(TrimStart("  value  "), "value  ");
    EXPECT_EQ(Trim("caf\xc3\xa9 "), "caf\xc3\xa9");  // a non-space multi-byte end stays
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim("--x--", "-"), "x");
    EXPECT_TRUE(IsEmptyOrWhiteSpace(" \n\t"));
    EXPECT_FALSE(IsEmptyOrWhiteSpace(" x "));

    EXPECT_EQ(Split("a,b,,c", ','), (std::vector<std::string>{"a", "b", "", "c"}));
    // The entry " " is kept here because it holds a space and so is not empty.
    EXPECT_EQ(Split("a, ,b,", ',', SplitOptions::RemoveEmptyEntries),
              (std::vector<std::string>{"a", " ", "b"}));
    // Trimming happens before empty entries are removed, so " " becomes empty and drops out.
    EXPECT_EQ(Split("a, ,b,", ',', SplitOptions::RemoveEmptyEntries | SplitOptions::TrimEntries),
              (std::vector<std::string>{"a", "b"}));
    // A separator at the end yields a last empty entry, and empty text below yields one empty
    // entry, not an empty list.
    EXPECT_EQ(Split("1::2::", "::"), (std::vector<std::string>{"1", "2", ""}));
    EXPECT_EQ(Split("", ','), (std::vector<std::string>{""}));
    EXPECT_EQ(Join(std::vector<std::string>{"a", "b", "c"}, ", "), "a, b, c");
    EXPECT_EQ(Join(std::vector<std::string>{}, ", "), "");

    // The search goes on after the inserted text; looking at it again would find new dashes
    // without end.
    EXPECT_EQ(Replace("a-b-c", "-", "--"), "a--b--c");
    // Matches are taken from the left and do not overlap: the first two letters become "b" and the
    // last one stays.
    EXPECT_EQ(Replace("aaa", "aa", "b"), "ba");
    // An empty search text changes nothing.
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
}

TEST(TextUtilTest, UrlDecodingAndQueryStrings) {
    // Escapes decode to bytes first and the result is then checked as UTF-8, so %C3%A9 forms one
    // character while a lone %FF turns into U+FFFD.
    const std::pair<const char*, const char*> cases[] = {
        {"hello%20world", "hello world"},
        {"a+b", "a b"},
        {"%7e%7E", "~~"},
        {"caf%C3%A9", "caf\xc3\xa9"},
        {"100%", "100%"},         // a bare '%' stays
        {"%zz%4", "%zz%4"},       // so do broken escapes
        {"%FF", "\xef\xbf\xbd"},  // not UTF-8: replaced
        {"pevrona%3A%2F%2Fopen%3Fseg%3Dx", "pevrona://open?seg=x"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(UrlDecode(in), out) << in;

    EXPECT_EQ(QueryOf("pevrona://open?segment=a&campaignsource=b#frag"),
              "segment=a&campaignsource=b");
    EXPECT_EQ(QueryOf("pevrona://open"), "");
    // The leading '?' is skipped, the empty piece between the two '&' is dropped, and a name
    // without '=' gets an empty value. Pairs keep their order.
    const auto pairs = ParseQueryString("?segment=big+spender&campaignsource=mail%21&&flag");
    // Stops the test here if the count is wrong, since the lines below index into the list.
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0], (std::pair<std::string, std::string>{"segment", "big spender"}));
    EXPECT_EQ(pairs[1], (std::pair<std::string, std::string>{"campaignsource", "mail!"}));
    EXPECT_EQ(pairs[2], (std::pair<std::string, std::string>{"flag", ""}));
}

TEST(TextUtilTest, EmailAddressCheck) {
    // The whole text must be one bare address, so display names, lists, comments and outer spaces
    // fail. A domain needs no dot, and quotes allow a space in the local part. One literal is
    // split in two because the 'c' of "cher" would otherwise be read as another digit of the hex
    // escape before it.
    const struct {
        const char* address;
        bool valid;
    } cases[] = {
        {"player@example.com", true},
        {"first.last+tag@mail.example.co.uk", true},
        {"o'neil!#$%&*/=?^_`{|}~-@example.org", true},
        {"user@localhost", true},
        {"\"john doe\"@example.com", true},
        {"\"quoted\\\"inner\"@example.com", true},
        {"user@[192.168.0.1]", true},
        {"user@[IPv6:2001:db8::1]", true},
        {"j\xc3\xb6rg@b\xc3\xbc"
         "cher.de",
         true},  // RFC 6532 UTF-8
        {"", false},
        {"plainaddress", false},
        {"@example.com", false},
        {"user@", false},
        {" user@example.com", false},
        {"user@example.com ", false},  // the caller trims trailing space first
        {"John <user@example.com>", false},
        {"<user@example.com>", false},
        {"user@example.com, other@example.com", false},
        {"user(comment)@example.com", false},
        {".user@example.com", false},
        {"user.@example.com", false},
        {"us..er@example.com", false},
        {"user@example..com", false},
        {"user@.example.com", false},
        {"us er@example.com", false},
        {"user@exa mple.com", false},
        {"a@b@c.com", false},
        {"\"unterminated@example.com", false},
        {"\"a\"b@example.com", false},
        {"user@[1.2.3.4", false},
        {"user@[a[b]", false},
        {"us\xffr@example.com", false},  // not UTF-8
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidEmailAddress(c.address), c.valid) << c.address;
}

TEST(TextUtilTest, RichTextVisibleLength) {
    // Known tag names are removed whatever their case, and a closing tag needs no matching opener:
    // "<#ff0000>" is ended by "</color>". Unknown tags stay as text, a line break inside a tag
    // keeps it from counting as one, and between noparse tags other tags are left alone.
    const struct {
        const char* text;
        const char* stripped;
    } cases[] = {
        {"plain", "plain"},
        {"<b>Bold</b> move", "Bold move"},
        {"<color=#fff>10</color> coins", "10 coins"},
        {"<size=10>x</size><SIZE=120%>y</SIZE>", "xy"},
        {"<#ff0000>red</color>", "red"},
        {"<sprite name=\"coin\"> 5", " 5"},
        {"<link=\"id\"><u>tap</u></link>", "tap"},
        {"a < b and c > d", "a < b and c > d"},  // lone '<' stays
        {"I <3 it", "I <3 it"},
        {"<unknown>tag</unknown>", "<unknown>tag</unknown>"},
        {"<b", "<b"},  // never closed
        {"<color=#fff\n>x", "<color=#fff\n>x"},
        {"<noparse><b>raw</b></noparse>!", "<b>raw</b>!"},
        {"<#12>x", "<#12>x"},  // two hex digits is no colour
    };
    for (const auto& c : cases) EXPECT_EQ(StripRichTextTags(c.text), c.stripped) << c.text;

    // Counts characters, not bytes: the word takes five bytes but has four characters.
    EXPECT_EQ(RichTextVisibleLength("<b>caf\xc3\xa9</b>"), 4u);
    EXPECT_EQ(RichTextVisibleLength(""), 0u);
}

}  // namespace
}  // namespace pev::text
