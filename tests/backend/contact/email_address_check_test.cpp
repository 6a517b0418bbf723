/*
 * Runs a table of strings through the address check, then tests separately how the text is
 * trimmed.
 */
#include <string>

#include <gtest/gtest.h>

#include "backend/contact/email_address_check.h"

namespace pev {
namespace {

TEST(EmailAddressCheckTest, OneBareAddressAndNothingElse) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"player@example.com", true},
        {"first.last+tag@mail.example.org", true},
        {"\"odd name\"@example.com", true},
        {"player@[192.0.2.1]", true},
        {"player@example.com   ", true},  // trailing blanks are removed
        {"", false},
        {"   ", false},
        {" player@example.com", false},          // a leading blank
        {"Player <player@example.com>", false},  // a display name
        {"<player@example.com>", false},
        {"player.example.com", false},                     // no "@"
        {"player@example.com, other@example.com", false},  // two addresses
        {"player@example.com other@example.com", false},
        {"player@", false},
        {"@example.com", false},
        {"pla..yer@example.com", false},
        {".player@example.com", false},
        {"player@example..com", false},
        {"play er@example.com", false},
        {"player@exa mple.com", false},
        {"player@example.com (home)", false},  // a comment is more than the address
    };
    for (const Case& c : cases) {
        // The text is printed in quotes so that leading and trailing blanks show up in a failure
        // message.
        EXPECT_EQ(EmailAddressCheck::IsValid(c.text), c.valid) << "\"" << c.text << "\"";
    }
    // Trimming works on the end only: blank, tab and line break go, while a leading blank stays.
    // This agrees with the table, where trailing blanks pass and a leading one fails.
    EXPECT_EQ(EmailAddressCheck::Trimmed("player@example.com \t\n"), "player@example.com");
    EXPECT_EQ(EmailAddressCheck::Trimmed(" player@example.com"), " player@example.com");
}

}  // namespace
}  // namespace pev
