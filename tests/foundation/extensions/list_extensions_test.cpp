/*
 * Checks the list helpers: shuffling, random picks, removal, searching and printing. Shuffle works
 * down from the end: for n from the count to 2 it draws k from 0 up to but not including n, then
 * exchanges elements n - 1 and k. Draws come from a callable, a generator object or, for random
 * picks, the shared generator. Most tests fix the draws so that the outcome can be traced by hand.
 */
#include "foundation/extensions/list_extensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/random.h"

namespace pev {
namespace {

using Letters = std::vector<std::string>;

// A raw stream of ones: every bounded draw of the generator object answers 0.
class LowestDrawGenerator : public RandomGenerator {
  public:
    std::uint64_t NextUInt64() override { return 1; }
};

// Replaces the generator shared by the whole process while the scope lives. The destructor also
// runs when a fatal check leaves the test early, so fixed draws do not leak into later tests. It
// sets null; it does not put back the generator that was there before.
class SharedGeneratorScope {
  public:
    explicit SharedGeneratorScope(std::shared_ptr<RandomGenerator> generator) {
        Random::SetGenerator(std::move(generator));
    }
    ~SharedGeneratorScope() { Random::SetGenerator(nullptr); }
};

TEST(ListExtensionsShuffleTest, GeneratorAlwaysZeroSwapsTwoWithZeroThenOneWithZero) {
    Letters letters{"a", "b", "c"};
    std::vector<int> bounds;
    ListExtensions::Shuffle(letters, [&](int min, int max) {
        EXPECT_EQ(min, 0);
        bounds.push_back(max);
        return 0;
    });
    // Swapping index 2 with 0 turns a, b, c into c, b, a; swapping 1 with 0 then gives b, c, a.
    EXPECT_EQ(letters, (Letters{"b", "c", "a"}));
    EXPECT_EQ(bounds, (std::vector<int>{3, 2}));

    Letters viaObject{"a", "b", "c"};
    LowestDrawGenerator lowest;
    ListExtensions::Shuffle(viaObject, lowest);
    EXPECT_EQ(viaObject, (Letters{"b", "c", "a"}));
}

TEST(ListExtensionsShuffleTest, DrawsCountMinusOneTimesWithFallingBounds) {
    std::vector<int> items{1, 2, 3, 4, 5, 6};
    std::vector<int> bounds;
    ListExtensions::Shuffle(items, [&](int, int max) {
        bounds.push_back(max);
        return max - 1;  // k = n - 1 before the step: every exchange is with itself
    });
    // Six items need five draws. A bound of 1 would leave a single choice, so it is never asked
    // for.
    EXPECT_EQ(bounds, (std::vector<int>{6, 5, 4, 3, 2}));
    EXPECT_EQ(items, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(ListExtensionsShuffleTest, ShortListsNeverCallTheGenerator) {
    // Elements of an initializer list are const, so the loop takes a copy that Shuffle is able to
    // change.
    for (std::vector<int> items : {std::vector<int>{}, std::vector<int>{7}}) {
        const auto before = items;
        int calls = 0;
        // The comma expression counts the call and then returns 0 as the draw.
        ListExtensions::Shuffle(items, [&](int, int) { return ++calls, 0; });
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(items, before);
    }
}

TEST(ListExtensionsShuffleTest, ReplayedSeedGivesTheSamePermutationInBothForms) {
    std::vector<int> byObject(20), byFunction(20);
    for (int i = 0; i < 20; ++i) byObject[i] = byFunction[i] = i;
    const std::vector<int> original = byObject;
    // Equal seeds give two separate but identical streams, so the results match only if both forms
    // make the same draws in the same order.
    RandomGenerator first(23), second(23);
    ListExtensions::Shuffle(byObject, first);
    ListExtensions::Shuffle(byFunction, [&](int min, int max) { return second.Next(min, max); });
    EXPECT_EQ(byObject, byFunction);
    // A shuffle that did nothing would pass the comparison above, so the order must also have
    // changed.
    EXPECT_NE(byObject, original);
}

TEST(ListExtensionsShuffleTest, NullGeneratorFailsNamingTheParameterAndLeavesTheList) {
    Letters letters{"a", "b", "c"};
    try {
        // The two forms name different parameters, rng and random. Both fail before the first
        // exchange, which is why the list is intact at the end.
        ListExtensions::Shuffle(letters, std::function<int(int, int)>{});
        FAIL() << "no error";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "rng");
    }
    try {
        ListExtensions::Shuffle(letters, static_cast<RandomGenerator*>(nullptr));
        FAIL() << "no error";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "random");
    }
    EXPECT_EQ(letters, (Letters{"a", "b", "c"}));
}

TEST(ListExtensionsTest, RandomDrawsFromTheSharedGeneratorWithReplacement) {
    SharedGeneratorScope scope(std::make_shared<LowestDrawGenerator>());
    std::vector<int> pool{4, 5, 6};
    // The lowest draw picks index 0. The element stays in the pool, so the second call returns 4
    // again.
    EXPECT_EQ(ListExtensions::Random(pool), 4);
    EXPECT_EQ(ListExtensions::Random(pool), 4);
    EXPECT_EQ(ListExtensions::RandomElement(static_cast<const std::vector<int>&>(pool)), 4);
    std::vector<int> empty;
    EXPECT_THROW(ListExtensions::Random(empty), std::out_of_range);
    EXPECT_THROW(ListExtensions::RandomElement(empty), std::out_of_range);
}

TEST(ListExtensionsTest, SwapWithLastThenRemoveLastTakesAnElementOutOfThePool) {
    std::vector<std::string> pool{"coins", "lives", "stars", "rocket"};
    // Exchanging index 1 with the last gives coins, rocket, stars, lives, and dropping the last
    // removes lives. No elements have to shift, but the order is not kept.
    ListExtensions::SwapWithLast(pool, 1);
    ListExtensions::RemoveLast(pool);
    EXPECT_EQ(pool, (std::vector<std::string>{"coins", "rocket", "stars"}));

    std::vector<int> empty;
    EXPECT_THROW(ListExtensions::RemoveLast(empty), std::out_of_range);
    EXPECT_THROW(ListExtensions::SwapWithLast(empty, 0), std::out_of_range);
    // The pool is down to three elements, so index 3 is one past the end.
    EXPECT_THROW(ListExtensions::SwapElements(pool, 0, 3), std::out_of_range);
}

TEST(ListExtensionsTest, RemoveRangeTakesTheFirstEqualElementPerItem) {
    std::vector<int> list{1, 2, 1};
    // Each item removes one match at most: the first 1 goes and the later 1 stays.
    ListExtensions::RemoveRange(list, std::vector<int>{1});
    EXPECT_EQ(list, (std::vector<int>{2, 1}));
    // The 3 is not in the list and is skipped, the first 1 removes the remaining one, and the
    // second 1 finds nothing.
    ListExtensions::RemoveRange(list, std::vector<int>{3, 1, 1});
    EXPECT_EQ(list, (std::vector<int>{2}));
    // A null collection of items removes nothing and raises no error.
    ListExtensions::RemoveRange(list, static_cast<const std::vector<int>*>(nullptr));
    EXPECT_EQ(list, (std::vector<int>{2}));
}

TEST(ListExtensionsTest, IndexOfScansUpAndPassesTheParameter) {
    const std::vector<int> list{3, 8, 5, 8};
    // The value 8 sits at indexes 1 and 3; the lower index is returned.
    EXPECT_EQ(ListExtensions::IndexOf(list, [](int v) { return v == 8; }), 1);
    EXPECT_EQ(ListExtensions::IndexOf(list, [](int v) { return v > 100; }), -1);
    EXPECT_EQ(ListExtensions::IndexOf(
                  list, [](int v, int limit) { return v > limit; }, 4),
              1);
    // Nothing is strictly greater than 8, so the scan ends with -1.
    EXPECT_EQ(ListExtensions::IndexOf(
                  list, [](int v, int limit) { return v > limit; }, 8),
              -1);
}

TEST(ListExtensionsTest, SmallHelpers) {
    std::vector<int> list;
    EXPECT_EQ(ListExtensions::AddWithReturn(list, 9), 9);
    EXPECT_EQ(list, (std::vector<int>{9}));
    const std::vector<int> empty, fallback{1};
    EXPECT_TRUE(ListExtensions::IsEmpty(empty));
    EXPECT_FALSE(ListExtensions::IsEmpty(list));
    // Addresses are compared because the helper returns one of its two arguments by reference.
    // Both must therefore outlive the result.
    EXPECT_EQ(&ListExtensions::UseIfEmpty(empty, fallback), &fallback);
    EXPECT_EQ(&ListExtensions::UseIfEmpty(fallback, empty), &fallback);
}

TEST(ListExtensionsTest, ToPrettyString) {
    EXPECT_EQ(ListExtensions::ToPrettyString(std::vector<int>{1, 2, 3}), "[1, 2, 3]");
    EXPECT_EQ(ListExtensions::ToPrettyString(std::vector<int>{}), "[]");
    const std::vector<std::shared_ptr<std::string>> withNull{
        std::make_shared<std::string>("a"), nullptr, std::make_shared<std::string>("b")};
    // A null element prints as nothing but keeps its separator, so its position stays visible.
    EXPECT_EQ(ListExtensions::ToPrettyString(withNull), "[a, , b]");
    EXPECT_EQ(ListExtensions::ToPrettyString(std::vector<const char*>{"x", nullptr}), "[x, ]");
    EXPECT_THROW(ListExtensions::ToPrettyString(static_cast<const std::vector<int>*>(nullptr)),
                 ArgumentNullException);
}

}  // namespace
}  // namespace pev
