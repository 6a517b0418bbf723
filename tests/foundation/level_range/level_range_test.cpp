/*
 * Pins down an inclusive range of levels that starts at 1 or higher: building, walking, comparing,
 * parsing, grouping and saving it. The ways of making a range, whether from two ends, text, a
 * bundle or JSON, are each tested with ends that break the rules, and a bad pair must be refused.
 * Refusals are told apart by error type and often by the start of the message, so changing a
 * message or the order of the checks breaks tests here. The two helpers below collect an error's
 * message and a range's levels for the comparisons.
 */
#include "foundation/level_range/level_range.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/base/json_fields.h"
#include "platform/base/number_text.h"

namespace pev {
namespace {

using Ranges = std::vector<LevelRange>;

// The message of the error `f` throws as E; fails the test when it throws nothing or another.
template <class E, class F>
std::string MessageOf(F&& f) {
    // The handler for E stands first, so a type derived from E also counts as E. Any other
    // standard exception is reported as a failure and gives an empty message.
    try {
        f();
    } catch (const E& e) {
        return e.what();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "another error: " << e.what();
        return "";
    }
    ADD_FAILURE() << "nothing thrown";
    return "";
}

// Goes through the range's own iterators, so a comparison with this list tests range-for as well
// as the levels.
std::vector<int> Levels(const LevelRange& range) {
    std::vector<int> out;
    for (int level : range) out.push_back(level);
    return out;
}

TEST(LevelRangeTest, SingleLevelRange) {
    const LevelRange range(5, 5);
    EXPECT_EQ(range.Count(), 1);
    EXPECT_EQ(Levels(range), (std::vector<int>{5}));
    EXPECT_EQ(range.ToString(), "5_5");
    EXPECT_EQ(range[0], 5);
}

TEST(LevelRangeTest, ConstructionRejectsEveryInvalidPairInOrder) {
    struct Case {
        int min, max;
        const char* messageStart;
        const char* paramName;
    };
    const Case cases[] = {
        {0, 3, "minLevel (0) cannot be less than 1.", "minLevel"},
        {-2, -5, "minLevel (-2) cannot be less than 1.", "minLevel"},  // minimum checked first
        {2, 0, "maxLevel (0) cannot be less than 1.", "maxLevel"},
        {4, 3, "maxLevel (3) cannot be less than minLevel (4).", "maxLevel"},
    };
    // The message is compared by its start only, with rfind at position 0, which leaves room for
    // text that follows it.
    for (const auto& c : cases) {
        try {
            LevelRange(c.min, c.max);
            ADD_FAILURE() << c.min << ", " << c.max << " was accepted";
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.messageStart, 0), 0u) << e.what();
            EXPECT_EQ(e.ParamName(), c.paramName);
        }
    }
    // The case {4, 3} above is caught as ArgumentOutOfRangeError and here as the narrower type, so
    // callers may catch either one.
    EXPECT_THROW(LevelRange(4, 3), LevelRange::MaxLevelLessThanMinLevelException);
    // Changing one end checks the pair again: a minimum of 3 against the old maximum of 2 is
    // refused.
    EXPECT_THROW(LevelRange(1, 2).WithMinLevel(3), LevelRange::MaxLevelLessThanMinLevelException);
    EXPECT_THROW(LevelRange(3, 4).WithMaxLevel(0), ArgumentOutOfRangeError);
    EXPECT_EQ(LevelRange(3, 4).WithMinLevel(1), LevelRange(1, 4));
    EXPECT_EQ(LevelRange(3, 4).WithMaxLevel(9), LevelRange(3, 9));
}

TEST(LevelRangeTest, ContainsIndexesAndEnumerates) {
    const LevelRange range(3, 6);
    EXPECT_EQ(range.Count(), 4);
    EXPECT_FALSE(range.Contains(2));
    EXPECT_TRUE(range.Contains(3));
    EXPECT_TRUE(range.Contains(6));
    EXPECT_FALSE(range.Contains(7));
    EXPECT_EQ(Levels(range), (std::vector<int>{3, 4, 5, 6}));

    std::vector<int> walked;
    LevelRange::Enumerator e = range.GetEnumerator();
    while (e.MoveNext()) walked.push_back(e.Current());
    EXPECT_EQ(walked, Levels(range));
    // A finished enumerator stays finished until Reset puts it back before the first level, so
    // MoveNext has to come before Current again.
    EXPECT_FALSE(e.MoveNext());
    e.Reset();
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), 3);

    // Indexes count from 0, so index 3 of 3..6 is 3 + 3 = 6 and index 4 is the first one out of
    // range.
    EXPECT_EQ(range[3], 6);
    EXPECT_EQ(MessageOf<ArgumentOutOfRangeError>([&] {
                  (void)range[4];
              }).rfind("Index (4) out of range [0, 3]", 0),
              0u);
    EXPECT_THROW((void)range[-1], ArgumentOutOfRangeError);

    int min = 0, max = 0;
    range.Deconstruct(min, max);
    EXPECT_EQ(min, 3);
    EXPECT_EQ(max, 6);
}

// A loop that steps past the last level before comparing would overflow int here, so the walk has
// to stop at INT_MAX without going one further.
TEST(LevelRangeTest, EnumeratesUpToTheLargestLevel) {
    const LevelRange range(INT_MAX - 1, INT_MAX);
    EXPECT_EQ(Levels(range), (std::vector<int>{INT_MAX - 1, INT_MAX}));
}

// The test is not symmetric: 3..5 intersects 1..10 because its ends lie inside, but 1..10 does not
// intersect 3..5. Swapping the two operands can therefore change the answer.
TEST(LevelRangeTest, IntersectsLooksOnlyAtThisRangesEnds) {
    struct Case {
        LevelRange self, other;
        bool expected;
    };
    const Case cases[] = {
        {{3, 8}, {1, 4}, true},    // its minimum lies within the other
        {{1, 4}, {3, 8}, true},    // its maximum lies within the other
        {{1, 10}, {3, 5}, false},  // holds the other, both ends outside it
        {{3, 5}, {1, 10}, true},  {{1, 2}, {3, 4}, false},
        {{2, 3}, {3, 4}, true},  // touching ends count
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.self.Intersects(c.other), c.expected)
            << c.self.ToString() << " against " << c.other.ToString();
    }
}

TEST(LevelRangeTest, EqualityAndHash) {
    EXPECT_EQ(LevelRange(2, 7), LevelRange(2, 7));
    EXPECT_NE(LevelRange(2, 7), LevelRange(2, 8));
    EXPECT_TRUE(LevelRange(2, 7).Equals(LevelRange(2, 7)));
    // Here 2 * 397 = 794, and 794 ^ 7 = 797.
    EXPECT_EQ(LevelRange(2, 7).GetHashCode(), (2 * 397) ^ 7);
    // The product wraps as a 32-bit integer.
    EXPECT_EQ(LevelRange(INT_MAX, INT_MAX).GetHashCode(),
              static_cast<int>(static_cast<unsigned>(INT_MAX) * 397u) ^ INT_MAX);
    // The repeated {1, 5} is dropped, which needs the hash and the equality to agree.
    std::unordered_set<LevelRange> set{{1, 5}, {1, 5}, {6, 10}};
    EXPECT_EQ(set.size(), 2u);
}

TEST(LevelRangeTest, TextWithAnyDelimiter) {
    EXPECT_EQ(LevelRange(12, 20).ToString('-'), "12-20");
    EXPECT_EQ(LevelRange(1, 100).ToString(), "1_100");
}

TEST(LevelRangeTest, ParsesTheTextsItWrites) {
    struct Case {
        const char* input;
        LevelRange expected;
    };
    const Case cases[] = {
        {"5_5", {5, 5}},
        {"12-20", {12, 20}},
        {"3|9", {3, 9}},  // the first non-digit is the delimiter
        {"7_12", {7, 12}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LevelRange::Parse(c.input), c.expected) << c.input;
    }
    // The named variants fix the delimiter, while plain Parse finds it in the text.
    EXPECT_EQ(LevelRange::ParseHyphenDelimited("12-20"), LevelRange(12, 20));
    EXPECT_EQ(LevelRange::ParseUnderscoreDelimited("12_20"), LevelRange(12, 20));
    EXPECT_EQ(LevelRange::Parse("4x5", 'x'), LevelRange(4, 5));
}

// A delimiter that is absent or repeated is an ArgumentError with a fixed message, a part that is
// no int is a FormatError, and well-formed numbers then meet the same checks as the constructor.
TEST(LevelRangeTest, ParseFailures) {
    const std::string none = LevelRange::kNoDelimiter;
    const std::string multiple = LevelRange::kMultipleDelimiters;
    EXPECT_EQ(MessageOf<ArgumentError>([] { LevelRange::ParseUnderscoreDelimited("12-20"); }),
              none);
    EXPECT_EQ(MessageOf<ArgumentError>([] { LevelRange::Parse("1_2_3"); }), multiple);
    EXPECT_EQ(MessageOf<ArgumentError>([] { LevelRange::Parse("1_2_3", '_'); }), multiple);
    EXPECT_EQ(MessageOf<ArgumentError>([] { LevelRange::Parse("1234"); }), none);
    EXPECT_EQ(MessageOf<ArgumentError>([] { LevelRange::Parse(""); }), none);

    // A leading minus is taken as the delimiter; the empty part before it is no number.
    EXPECT_THROW(LevelRange::Parse("-3_5"), FormatError);
    EXPECT_THROW(LevelRange::ParseHyphenDelimited("a-5"), FormatError);
    EXPECT_THROW(LevelRange::ParseHyphenDelimited("5-"), FormatError);
    // The second number does not fit in an int, and that counts as a format error rather than
    // being cut down.
    EXPECT_THROW(LevelRange::ParseUnderscoreDelimited("1_99999999999"), FormatError);
    // Numbers that parse are still validated.
    EXPECT_THROW(LevelRange::ParseUnderscoreDelimited("0_4"), ArgumentOutOfRangeError);
    EXPECT_THROW(LevelRange::ParseUnderscoreDelimited("8_3"),
                 LevelRange::MaxLevelLessThanMinLevelException);
}

// Bundles are counted from the level after the offset. Level 7 in fives is the second level of
// 6..10, and level 23 after an offset of 20 is the third level of 21..25. Levels up to a positive
// offset share one range, so level 15 with an offset of 20 gives 1..20.
TEST(LevelRangeTest, BundleOfALevel) {
    struct Case {
        int level, bundleSize, offset;
        LevelRange expected;
    };
    const Case cases[] = {
        {7, 5, 0, {6, 10}},   {10, 5, 0, {6, 10}},  {1, 5, 0, {1, 5}},     {23, 5, 20, {21, 25}},
        {15, 5, 20, {1, 20}}, {20, 5, 20, {1, 20}}, {21, 5, 20, {21, 25}}, {9, 1, 0, {9, 9}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LevelRange(c.level, c.bundleSize, c.offset), c.expected)
            << c.level << " in bundles of " << c.bundleSize << " after " << c.offset;
    }
}

TEST(LevelRangeTest, BundleFailures) {
    EXPECT_EQ(MessageOf<ArgumentOutOfRangeError>([] {
                  LevelRange(0, 5, 0);
              }).rfind("level (0) cannot be less than 1.", 0),
              0u);
    EXPECT_THROW(LevelRange(5, 0, 0), ArgumentOutOfRangeError);
    EXPECT_THROW(LevelRange(5, -5, 0), ArgumentOutOfRangeError);
    // A negative offset can put a bundle's start below level 1.
    EXPECT_THROW(LevelRange(1, 5, -3), ArgumentOutOfRangeError);
    // With an offset of -10 the bundles start at -9, -4 and 1, so level 1 begins its own valid
    // bundle. With -3 they start at -2, and level 1 falls into that first one.
    EXPECT_EQ(LevelRange(1, 5, -10), LevelRange(1, 5));
}

// The levels are sorted, and a run goes on only while the next level is exactly one higher. A
// duplicate therefore ends it: 3, 3, 4 gives 3..3 and 3..4.
TEST(LevelRangeTest, CreateFromRunsOfConsecutiveLevels) {
    struct Case {
        std::vector<int> levels;
        Ranges expected;
    };
    const Case cases[] = {
        {{}, {}},
        {{4}, {{4, 4}}},
        {{9, 1, 2}, {{1, 2}, {9, 9}}},
        {{3, 3, 4}, {{3, 3}, {3, 4}}},
        {{1, 2, 3, 7, 8}, {{1, 3}, {7, 8}}},
        {{5, 7}, {{5, 5}, {7, 7}}},
        {{2, 1}, {{1, 2}}},
        {{1, INT_MAX}, {{1, 1}, {INT_MAX, INT_MAX}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LevelRange::CreateFrom(c.levels), c.expected)
            << ::testing::PrintToString(c.levels);
    }
    const std::vector<int> levels{9, 1, 2};
    LevelRange::CreateFrom(levels);
    EXPECT_EQ(levels, (std::vector<int>{9, 1, 2}));  // sorts a copy
    // Level 0 sorts to the front and would start the first range, which the range's own check
    // refuses.
    EXPECT_THROW(LevelRange::CreateFrom(std::vector<int>{0, 1}), ArgumentOutOfRangeError);
}

// Holds a range both as a plain field and inside a list, so the two ways of nesting are saved and
// read together.
struct Results {
    LevelRange range;
    std::vector<LevelRange> ranges;
    PEV_JSON_FIELDS(Results, range, ranges)
};

TEST(LevelRangeTest, SavedAsMinLevelAndMaxLevel) {
    Results results{{3, 8}, {{1, 2}, {9, 9}}};
    EXPECT_EQ(json::Serialize(results),
              R"({"range":{"minLevel":3,"maxLevel":8},)"
              R"("ranges":[{"minLevel":1,"maxLevel":2},{"minLevel":9,"maxLevel":9}]})");

    auto read = json::Deserialize<Results>(json::Serialize(results));
    ASSERT_TRUE(read);
    EXPECT_EQ(read.Value().range, results.range);
    EXPECT_EQ(read.Value().ranges, results.ranges);
}

// Reading goes into an object that already has values. A bad range leaves the old 3..8 in place
// and adds one warning, while the read as a whole still succeeds.
TEST(LevelRangeTest, AStoredInvalidRangeIsAWarningAndKeepsTheValue) {
    Results results{{3, 8}, {}};
    auto report = json::DeserializeInto(R"({"range":{"minLevel":9,"maxLevel":2}})", results);
    ASSERT_TRUE(report);
    ASSERT_EQ(report.Value().warnings.size(), 1u);
    EXPECT_NE(report.Value().warnings[0].find("maxLevel (2) cannot be less than minLevel (9)."),
              std::string::npos)
        << report.Value().warnings[0];
    EXPECT_EQ(results.range, LevelRange(3, 8));

    // A value of the wrong type is treated like an invalid pair: one warning, and neither end
    // changes.
    report = json::DeserializeInto(R"({"range":{"minLevel":"x","maxLevel":2}})", results);
    ASSERT_TRUE(report);
    EXPECT_EQ(report.Value().warnings.size(), 1u);
    EXPECT_EQ(results.range, LevelRange(3, 8));

    // An absent end keeps its own value.
    report = json::DeserializeInto(R"({"range":{"maxLevel":12}})", results);
    ASSERT_TRUE(report);
    EXPECT_TRUE(report.Value().warnings.empty());
    EXPECT_EQ(results.range, LevelRange(3, 12));
}

}  // namespace
}  // namespace pev
