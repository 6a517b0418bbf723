/*
 * Checks the helpers for finding duplicates, replacing null by an empty collection, searching
 * arrays and listing enum values. A sequence that counts its reads shows how far the duplicate
 * search goes, and comparing addresses shows that collections are returned by reference, not
 * copied.
 */
#include "foundation/extensions/enumerable_extensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/extensions/array_extensions.h"
#include "foundation/extensions/enum_helper.h"

namespace pev {
namespace {

// A sequence that counts how many items were taken from it.
struct CountingSequence {
    std::vector<int> items;
    // Mutable because iterators see their owner as const but still have to count.
    mutable int taken = 0;

    struct Iterator {
        const CountingSequence* owner;
        std::size_t at;
        // Each dereference counts, so reading one element twice would also raise the total.
        int operator*() const {
            ++owner->taken;
            return owner->items[at];
        }
        Iterator& operator++() {
            ++at;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at != other.at; }
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, items.size()}; }
};

TEST(EnumerableExtensionsTest, ContainsDuplicatesStopsAtTheFirstRepeat) {
    // The third item repeats the first, so the search must stop after 3 reads and leave 3 and 4
    // untouched.
    CountingSequence repeat{{1, 2, 1, 3, 4}};
    EXPECT_TRUE(EnumerableExtensions::ContainsDuplicates(repeat));
    EXPECT_EQ(repeat.taken, 3);

    CountingSequence unique{{1, 2, 3}};
    EXPECT_FALSE(EnumerableExtensions::ContainsDuplicates(unique));
    EXPECT_EQ(unique.taken, 3);

    EXPECT_FALSE(EnumerableExtensions::ContainsDuplicates(std::vector<int>{}));
    EXPECT_TRUE(EnumerableExtensions::ContainsDuplicates(std::vector<std::string>{"a", "b", "a"}));
}

TEST(EnumerableExtensionsTest, EmptyIfNull) {
    const std::vector<int> items{1};
    EXPECT_EQ(&EnumerableExtensions::EmptyIfNull(&items), &items);
    EXPECT_TRUE(
        EnumerableExtensions::EmptyIfNull(static_cast<const std::vector<int>*>(nullptr)).empty());
    // The array form hands out one shared empty array.
    const auto& a = ArrayExtensions::EmptyIfNull(static_cast<const std::vector<int>*>(nullptr));
    const auto& b = ArrayExtensions::EmptyIfNull(static_cast<const std::vector<int>*>(nullptr));
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(&ArrayExtensions::EmptyIfNull(&items), &items);
}

TEST(ArrayExtensionsTest, Contains) {
    const std::vector<std::string> names{"coins", "lives"};
    EXPECT_TRUE(ArrayExtensions::Contains(names, std::string("lives")));
    EXPECT_FALSE(ArrayExtensions::Contains(names, std::string("stars")));
    // A built-in array works as well as a vector.
    const int numbers[] = {3, 4};
    EXPECT_TRUE(ArrayExtensions::Contains(numbers, 4));
}

// Sparse has a negative value, gaps and two names for 5, which must be listed once. Small is
// declared out of order, and its 200 would turn negative and sort first if read as a signed char.
enum class Sparse : int { Low = -3, Zero = 0, Five = 5, AliasOfFive = 5, High = 1000 };
enum class Small : unsigned char { A = 2, B = 1, C = 200 };

TEST(EnumHelperTest, DeclaredValuesInAscendingOrder) {
    EXPECT_EQ(EnumHelper::GetValuesArray<Sparse>(),
              (std::vector<Sparse>{Sparse::Low, Sparse::Zero, Sparse::Five, Sparse::High}));
    EXPECT_EQ(EnumHelper::GetValuesArray<Small>(),
              (std::vector<Small>{Small::B, Small::A, Small::C}));
    // The view has to yield the same values in the same order as the array form.
    const auto view = EnumHelper::GetValues<Small>();
    EXPECT_EQ(std::vector<Small>(view.begin(), view.end()), EnumHelper::GetValuesArray<Small>());
}

}  // namespace
}  // namespace pev
