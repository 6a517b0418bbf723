/*
 * Checks that picking the highest version among two or three pointers passes over nulls and keeps
 * the earlier argument on a tie.
 */
#include "foundation/save/i_has_version_extensions.h"

#include <memory>

#include <gtest/gtest.h>

namespace pev {
namespace {

struct Versioned : IHasVersion {
    explicit Versioned(int v) : version(v) {}
    int Version() const override { return version; }
    int version;
};

TEST(IHasVersionExtensionsTest, KeepsTheNewestAndTheFirstOnATie) {
    auto v1 = std::make_shared<Versioned>(1);
    auto v2 = std::make_shared<Versioned>(2);
    // Same version as v2 but another object, so comparing pointers shows which of the two was
    // kept.
    auto v2b = std::make_shared<Versioned>(2);
    std::shared_ptr<Versioned> none;

    EXPECT_EQ(IHasVersionExtensions::Max(v1, v2), v2);
    EXPECT_EQ(IHasVersionExtensions::Max(v2, v1), v2);
    EXPECT_EQ(IHasVersionExtensions::Max(v2, v2b), v2);
    EXPECT_EQ(IHasVersionExtensions::Max(v2b, v2), v2b);
    EXPECT_EQ(IHasVersionExtensions::Max(none, v1), v1);
    EXPECT_EQ(IHasVersionExtensions::Max(v1, none), v1);
    // Null comes back here because there is nothing else to choose.
    EXPECT_EQ(IHasVersionExtensions::Max(none, none), nullptr);

    // A null in the middle must not hide the newer item after it.
    EXPECT_EQ(IHasVersionExtensions::Max(v1, none, v2), v2);
    EXPECT_EQ(IHasVersionExtensions::Max(v2, v1, v2b), v2);
    EXPECT_EQ(IHasVersionExtensions::Max(none, none, v1), v1);
    Versioned* absent = nullptr;
    EXPECT_EQ(IHasVersionExtensions::Max(v1.get(), v2.get(), absent), v2.get());
}

}  // namespace
}  // namespace pev
