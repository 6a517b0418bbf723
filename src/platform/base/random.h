#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace pev {

// A point drawn by the generators; converts to any vector type built from three floats
// (`Random::InsideUnitSphere<engine::Vector3>()`).
struct RandomPoint3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// xoshiro256** seeded through splitmix64. Implemented here, not through the standard
// distributions, so a seed gives the same sequence with every compiler, library and platform:
// recorded levels replay exactly.
class RandomGenerator {
  public:
    // Seeded from the clock and the system's entropy: differs on every construction.
    RandomGenerator();
    explicit RandomGenerator(std::int64_t seed);
    virtual ~RandomGenerator() = default;

    RandomGenerator(const RandomGenerator&) = default;
    RandomGenerator& operator=(const RandomGenerator&) = default;

    void Reseed(std::int64_t seed);

    // The raw 64-bit stream everything below draws from. Virtual so a test can script it.
    virtual std::uint64_t NextUInt64();

    // [0, 2147483647): the range of a particle seed.
    int Next();
    // [0, max); max <= 0 gives 0.
    int Next(int max);
    // [min, max); max <= min gives min.
    int Next(int min, int max);
    // [0, 1) with 53 random bits.
    double NextDouble();

    // Unbiased integer in [0, bound) for bound >= 1.
    std::uint64_t NextBelow(std::uint64_t bound);
    // [0, 1], both ends included, in steps of 2^-24.
    float NextFloatInclusive();
    // [min, max], both included (the order of the two does not matter).
    float Range(float min, float max);
    // A point inside or on the unit sphere, uniform over its volume.
    RandomPoint3 InsideUnitSphere();

  private:
    std::array<std::uint64_t, 4> state_{};
};

// The game's shared generator. Seeded from the clock at first use; InitState or
// SetGenerator makes it deterministic for a test or a replay. Calls are serialised by a
// mutex, so a worker thread may draw too.
class Random {
  public:
    static void InitState(int seed);
    // Replaces the shared generator (for example with a scripted one); null restores a
    // clock-seeded generator.
    static void SetGenerator(std::shared_ptr<RandomGenerator> generator);
    static std::shared_ptr<RandomGenerator> Generator();

    // [min, max): max excluded; max <= min gives min.
    static int Range(int min, int max);
    // [min, max]: both included.
    static float Range(float min, float max);
    // [0, 1], both included.
    static float Value();
    static RandomPoint3 InsideUnitSphere();
    template <class V>
    static V InsideUnitSphere() {
        const RandomPoint3 p = InsideUnitSphere();
        return V{p.x, p.y, p.z};
    }
};

}  // namespace pev
