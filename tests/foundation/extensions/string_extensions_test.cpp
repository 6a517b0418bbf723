/*
 * Checks the string helpers: counting characters, null-tolerant comparison, formatting and
 * encryption. Two of them depend on shared state: Format reads the current culture, and Encrypt
 * and Decrypt use a static encryptor that has to be set first.
 */
#include "foundation/extensions/string_extensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/extensions/standard_errors.h"
#include "foundation/save/pev_encryptor.h"
#include "platform/base/number_text.h"

namespace pev {
namespace {

TEST(StringExtensionsTest, CountsUtf16CodeUnits) {
    EXPECT_EQ(StringExtensions::Count("", 'a'), 0);
    EXPECT_EQ(StringExtensions::Count("1-5, 8-9, 12", '-'), 2);
    // In UTF-8 this letter takes two bytes. The result is 3 because whole UTF-16 units are
    // compared, not bytes.
    EXPECT_EQ(StringExtensions::Count(std::string("caf\xC3\xA9 \xC3\xA9t\xC3\xA9"), u'\u00E9'), 3);
    // A character outside the basic plane is two units: each half counts on its own.
    EXPECT_EQ(StringExtensions::Count("\xF0\x9F\x98\x80", u'\xD83D'), 1);
    try {
        StringExtensions::Count(static_cast<const char*>(nullptr), 'a');
        FAIL() << "no error";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "s");
    }
}

TEST(StringExtensionsTest, EqualitiesAcceptNullOnEitherSide) {
    using Fn = bool (*)(std::optional<std::string_view>, std::optional<std::string_view>);
    struct Case {
        const char* name;
        Fn fn;
        // The expected answer for a pair that differs only in case, the one point on which the
        // four functions disagree here.
        bool abcVsABC;
    };
    const Case cases[] = {
        {"EqualsOrdinal", &StringExtensions::EqualsOrdinal, false},
        {"EqualsOrdinalIgnoreCase", &StringExtensions::EqualsOrdinalIgnoreCase, true},
        {"EqualsInvariantCulture", &StringExtensions::EqualsInvariantCulture, false},
        {"EqualsInvariantCultureIgnoreCase", &StringExtensions::EqualsInvariantCultureIgnoreCase,
         true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.fn("abc", "ABC"), c.abcVsABC) << c.name;
        EXPECT_TRUE(c.fn("abc", "abc")) << c.name;
        EXPECT_TRUE(c.fn(std::nullopt, std::nullopt)) << c.name;
        EXPECT_FALSE(c.fn(std::nullopt, "abc")) << c.name;
        // An empty string and null are different values; only null equals null.
        EXPECT_FALSE(c.fn("", std::nullopt)) << c.name;
    }
}

TEST(StringExtensionsTest, FormatFollowsTheCurrentCulture) {
    EXPECT_EQ(StringExtensions::Format("{0} of {1}", 3, "five"), "3 of five");
    // F2 keeps two decimals, D3 pads with zeros to three digits, and a bool prints as True.
    EXPECT_EQ(StringExtensions::Format("{0:F2}|{1}|{2:D3}", 1.5, true, 7), "1.50|True|007");
    EXPECT_EQ(StringExtensions::Format("{1}{0}", std::vector<std::string>{"a", "b"}), "ba");

    Culture comma;
    comma.name = "decimal-comma";
    comma.decimalSeparator = ",";
    comma.groupSeparator = ".";
    // The decimal comma applies until this scope ends, so the earlier checks ran under the
    // previous culture.
    CurrentCultureScope scope(comma);
    EXPECT_EQ(StringExtensions::Format("{0:F2}", 1.5), "1,50");
    // With one argument only index 0 exists, so placeholder 1 is an error and is not left blank.
    EXPECT_THROW(StringExtensions::Format("{1}", 1), FormatError);
}

TEST(StringExtensionsTest, EncryptAndDecryptNeedAnEncryptor) {
    // The encryptor is static and may survive from other code in the same process, so it is
    // cleared before the failure is tested.
    StringExtensions::_encryptor.reset();
    EXPECT_THROW(StringExtensions::Encrypt("text"), std::logic_error);
    EXPECT_THROW(StringExtensions::Decrypt("text"), std::logic_error);

    StringExtensions::_encryptor =
        std::make_shared<PevEncryptor>("0123456789abcdef0123456789abcdef");
    const std::string cipher = StringExtensions::Encrypt("level 12");
    EXPECT_NE(cipher, "level 12");
    EXPECT_EQ(StringExtensions::Decrypt(cipher), "level 12");
    // Leaves the shared state empty again for whatever test runs next.
    StringExtensions::_encryptor.reset();
}

}  // namespace
}  // namespace pev
