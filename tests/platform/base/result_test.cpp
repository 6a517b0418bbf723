/*
 * Pins Result, which holds either a value or the text of a failure and converts to bool to tell
 * which.
 */
#include "platform/base/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace pev {
namespace {

Result<int> Half(int v) {
    // Fail and a plain value both convert to the return type, so each path returns directly.
    if (v % 2 != 0) return Fail("odd: " + std::to_string(v));
    return v / 2;
}

TEST(ResultTest, CarriesAValueOrTheReason) {
    auto ok = Half(8);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok.Value(), 4);
    EXPECT_EQ(ok.Error(), "");
    EXPECT_EQ(ok.ValueOr(-1), 4);

    auto failed = Half(3);
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.Error(), "odd: 3");
    EXPECT_EQ(failed.ValueOr(-1), -1);

    // A literal must become the string value and not be mistaken for an error text.
    Result<std::string> text = "made from a literal";
    EXPECT_EQ(text->size(), 19u);
    Result<std::unique_ptr<int>> owned = std::make_unique<int>(5);
    // A unique_ptr cannot be copied, so Value on an rvalue has to let it be moved out.
    std::unique_ptr<int> taken = std::move(owned).Value();
    EXPECT_EQ(*taken, 5);
}

TEST(ResultTest, VoidResultKeepsOnlyTheOutcome) {
    Result<void> fine = Ok();
    EXPECT_TRUE(fine);
    Result<void> fromValue = Half(2);
    EXPECT_TRUE(fromValue.IsOk());
    Result<void> fromFailure = Half(5);
    EXPECT_FALSE(fromFailure);
    EXPECT_EQ(fromFailure.Error(), "odd: 5");
    Result<void> direct = Fail("no");
    EXPECT_EQ(direct.Error(), "no");
}

}  // namespace
}  // namespace pev
