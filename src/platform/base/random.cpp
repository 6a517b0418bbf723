#include "platform/base/random.h"

#include <chrono>
#include <mutex>
#include <random>

namespace pev {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

std::int64_t ClockSeed() {
    std::random_device device;
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::uint64_t entropy = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) ^ entropy);
}

}  // namespace

RandomGenerator::RandomGenerator() {
    Reseed(ClockSeed());
}

RandomGenerator::RandomGenerator(std::int64_t seed) {
    Reseed(seed);
}

void RandomGenerator::Reseed(std::int64_t seed) {
    // splitmix64 spreads even tiny seeds (0, 1, 23) over the whole state and never yields the
    // all-zero state xoshiro cannot leave.
    std::uint64_t x = static_cast<std::uint64_t>(seed);
    for (auto& word : state_) word = SplitMix64(x);
}

std::uint64_t RandomGenerator::NextUInt64() {
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

std::uint64_t RandomGenerator::NextBelow(std::uint64_t bound) {
    if (bound <= 1) return 0;
    // Lemire's multiply-and-reject: exact, and one draw almost always.
    __uint128_t m = static_cast<__uint128_t>(NextUInt64()) * bound;
    auto low = static_cast<std::uint64_t>(m);
    if (low < bound) {
        const std::uint64_t threshold = (0 - bound) % bound;
        while (low < threshold) {
            m = static_cast<__uint128_t>(NextUInt64()) * bound;
            low = static_cast<std::uint64_t>(m);
        }
    }
    return static_cast<std::uint64_t>(m >> 64);
}

int RandomGenerator::Next() {
    return static_cast<int>(NextBelow(2147483647u));
}

int RandomGenerator::Next(int max) {
    return Next(0, max);
}

int RandomGenerator::Next(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextBelow(span)));
}

double RandomGenerator::NextDouble() {
    return static_cast<double>(NextUInt64() >> 11) * 0x1.0p-53;
}

float RandomGenerator::NextFloatInclusive() {
    constexpr std::uint64_t kSteps = 1u << 24;
    return static_cast<float>(NextBelow(kSteps + 1)) / static_cast<float>(kSteps);
}

float RandomGenerator::Range(float min, float max) {
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    const float t = NextFloatInclusive();
    // Weighted sum rather than min + (max - min) * t: exact at both ends and no overflow for
    // ranges wider than the float range; rounding can still step just past an end.
    const float value = min * (1.0f - t) + max * t;
    return value < lo ? lo : (value > hi ? hi : value);
}

RandomPoint3 RandomGenerator::InsideUnitSphere() {
    // Rejection from the cube keeps the volume uniform and uses a fixed recipe, so a seed
    // gives the same points everywhere.
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float z = Range(-1.0f, 1.0f);
        if (x * x + y * y + z * z <= 1.0f) return {x, y, z};
    }
}

namespace {

struct SharedGenerator {
    std::mutex mutex;
    std::shared_ptr<RandomGenerator> generator;
};

SharedGenerator& Shared() {
    static SharedGenerator shared;
    return shared;
}

// Runs `fn` on the shared generator under the lock, creating it at first use.
template <class Fn>
auto WithShared(Fn fn) {
    auto& shared = Shared();
    std::lock_guard lock(shared.mutex);
    if (!shared.generator) shared.generator = std::make_shared<RandomGenerator>();
    return fn(*shared.generator);
}

}  // namespace

void Random::InitState(int seed) {
    WithShared([seed](RandomGenerator& g) {
        g.Reseed(seed);
        return 0;
    });
}

void Random::SetGenerator(std::shared_ptr<RandomGenerator> generator) {
    auto& shared = Shared();
    std::lock_guard lock(shared.mutex);
    shared.generator = generator ? std::move(generator) : std::make_shared<RandomGenerator>();
}

std::shared_ptr<RandomGenerator> Random::Generator() {
    auto& shared = Shared();
    std::lock_guard lock(shared.mutex);
    if (!shared.generator) shared.generator = std::make_shared<RandomGenerator>();
    return shared.generator;
}

int Random::Range(int min, int max) {
    return WithShared([=](RandomGenerator& g) { return g.Next(min, max); });
}

float Random::Range(float min, float max) {
    return WithShared([=](RandomGenerator& g) { return g.Range(min, max); });
}

float Random::Value() {
    return WithShared([](RandomGenerator& g) { return g.NextFloatInclusive(); });
}

RandomPoint3 Random::InsideUnitSphere() {
    return WithShared([](RandomGenerator& g) { return g.InsideUnitSphere(); });
}

}  // namespace pev
