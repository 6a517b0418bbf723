/*
 * Pins the random generator's exact output and its range rules, then the process-wide Random front
 * end built on it. Seeded generators make the checks repeatable: a fixed seed must give fixed
 * numbers, and two generators with one seed must agree as long as they receive the same calls in
 * the same order. Integer ranges leave out the upper bound, while float ranges include it.
 */
#include "platform/base/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace pev {
namespace {

// The sequences below come from an independent reference of xoshiro256** seeded by
// splitmix64; they must never change, or recorded levels stop replaying.
TEST(RandomGeneratorTest, SeedGivesFixedSequence) {
    RandomGenerator raw(23);
    EXPECT_EQ(raw.NextUInt64(), 7889123170269411831ull);
    EXPECT_EQ(raw.NextUInt64(), 7363167145166557910ull);
    EXPECT_EQ(raw.NextUInt64(), 4292875625481518021ull);

    RandomGenerator seeds(23);
    std::vector<int> drawn;
    for (int i = 0; i < 5; ++i) drawn.push_back(seeds.Next());
    EXPECT_EQ(drawn, (std::vector<int>{918414812, 857185472, 499756497, 460841390, 165426355}));

    // Each kind of draw starts from a fresh generator, so the lists share the same underlying
    // words. The first word is about 0.428 of the 64-bit span, which over ten values gives -5 + 4
    // = -1; the second, about 0.399, gives -5 + 3 = -2.
    RandomGenerator ranged(23);
    drawn.clear();
    for (int i = 0; i < 10; ++i) drawn.push_back(ranged.Next(-5, 5));
    EXPECT_EQ(drawn, (std::vector<int>{-1, -2, -3, -3, -5, 3, 3, 1, 3, 4}));

    RandomGenerator doubles(23);
    EXPECT_DOUBLE_EQ(doubles.NextDouble(), 0.4276702240105913);
    EXPECT_DOUBLE_EQ(doubles.NextDouble(), 0.39915809075817354);
}

TEST(RandomGeneratorTest, ReseedRestartsAndClockSeedsDiffer) {
    RandomGenerator g(7);
    const auto first = g.NextUInt64();
    // An extra draw moves the state further on, so the check below passes only if Reseed really
    // restarts the sequence.
    g.NextUInt64();
    g.Reseed(7);
    EXPECT_EQ(g.NextUInt64(), first);

    RandomGenerator a;
    RandomGenerator b;
    EXPECT_NE(a.NextUInt64(), b.NextUInt64());
}

TEST(RandomGeneratorTest, IntegerRangesStayInsideAndReachBothEnds) {
    RandomGenerator g(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = g.Next(3, 8);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 8);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7}));

    // The full int span must not overflow.
    for (int i = 0; i < 100; ++i) {
        // The width of this range is 4294967295, which does not fit in an int.
        const int v = g.Next(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
    }
    for (int i = 0; i < 1000; ++i) ASSERT_LT(g.Next(), 2147483647);

    // An empty or reversed integer range returns its first argument, or 0 in the single-argument
    // form, whereas the float Range draws between reversed bounds.
    EXPECT_EQ(g.Next(5, 5), 5);
    EXPECT_EQ(g.Next(9, 2), 9);
    EXPECT_EQ(g.Next(0), 0);
    EXPECT_EQ(g.Next(-3), 0);
}

TEST(RandomGeneratorTest, FloatRangeIncludesBothEnds) {
    // A scripted stream: the lowest and the highest 24-bit steps.
    struct Ends : RandomGenerator {
        // The word 1 has its top 24 bits clear, so the low bit must not move the result off the
        // lower bound.
        std::vector<std::uint64_t> words{1, ~0ull};
        std::size_t next = 0;
        // Words are handed out in turn, so each Range call must take one word through this
        // override for the two expectations to meet their ends.
        std::uint64_t NextUInt64() override { return words[next++ % words.size()]; }
    } ends;
    EXPECT_EQ(ends.Range(-2.5f, 4.0f), -2.5f);
    EXPECT_EQ(ends.Range(-2.5f, 4.0f), 4.0f);

    RandomGenerator g(5);
    for (int i = 0; i < 1000; ++i) {
        const float v = g.Range(0.1f, 0.3f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.3f);
        const double d = g.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    // Reversed bounds still draw between them.
    const float r = g.Range(3.0f, 1.0f);
    EXPECT_GE(r, 1.0f);
    EXPECT_LE(r, 3.0f);
}

TEST(RandomGeneratorTest, InsideUnitSphereFillsTheBall) {
    RandomGenerator g(11);
    bool negativeX = false;
    bool positiveZ = false;
    for (int i = 0; i < 500; ++i) {
        const RandomPoint3 p = g.InsideUnitSphere();
        ASSERT_LE(p.x * p.x + p.y * p.y + p.z * p.z, 1.0f);
        // Together the two flags show that points reach well out from the centre along different
        // axes, not just that they stay inside.
        negativeX |= p.x < -0.5f;
        positiveZ |= p.z > 0.5f;
    }
    EXPECT_TRUE(negativeX && positiveZ);
}

TEST(RandomTest, SharedGeneratorIsSeedableAndReplaceable) {
    // This generator is shared state, so the test seeds it before drawing. The same seed and range
    // must repeat the list pinned for RandomGenerator.
    Random::InitState(23);
    std::vector<int> first;
    for (int i = 0; i < 10; ++i) first.push_back(Random::Range(-5, 5));
    EXPECT_EQ(first, (std::vector<int>{-1, -2, -3, -3, -5, 3, 3, 1, 3, 4}));

    auto mine = std::make_shared<RandomGenerator>(99);
    // A twin with the same seed predicts the shared generator. Each call on one needs its match on
    // the other, in the same order, or the two drift apart.
    RandomGenerator expected(99);
    Random::SetGenerator(mine);
    EXPECT_EQ(Random::Generator(), mine);
    EXPECT_EQ(Random::Value(), expected.NextFloatInclusive());
    EXPECT_EQ(Random::Range(0.0f, 10.0f), expected.Range(0.0f, 10.0f));

    struct Vec {
        float x, y, z;
    };
    const Vec v = Random::InsideUnitSphere<Vec>();
    const RandomPoint3 p = expected.InsideUnitSphere();
    EXPECT_EQ(v.x, p.x);
    EXPECT_EQ(v.z, p.z);

    // Null does not leave Random without a generator: another one takes its place, which also
    // keeps this test's generator from staying installed.
    Random::SetGenerator(nullptr);
    EXPECT_NE(Random::Generator(), mine);
    EXPECT_NE(Random::Generator(), nullptr);
}

}  // namespace
}  // namespace pev
