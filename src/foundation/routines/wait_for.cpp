/*
 * Hands out shared wait objects so that routines waiting for common durations reuse one object.
 * The two frame waits are function-local statics built on first use, while timed waits go through
 * a map keyed by the exact float. Both Seconds overloads end in the same lookup.
 */
#include "foundation/routines/wait_for.h"

#include <cmath>
#include <limits>

#include "platform/base/random.h"
#include "platform/engine/math/mathf.h"

namespace pev {
namespace {

std::map<float, std::shared_ptr<engine::WaitForSeconds>>& Cache() {
    static std::map<float, std::shared_ptr<engine::WaitForSeconds>> cache;
    return cache;
}

}  // namespace

const std::shared_ptr<engine::WaitForEndOfFrame>& WaitFor::EndOfFrame() {
    static const auto wait = std::make_shared<engine::WaitForEndOfFrame>();
    return wait;
}

const std::shared_ptr<engine::WaitForFixedUpdate>& WaitFor::FixedUpdate() {
    static const auto wait = std::make_shared<engine::WaitForFixedUpdate>();
    return wait;
}

std::shared_ptr<engine::WaitForSeconds> WaitFor::Seconds(float seconds) {
    // Also catches NaN, which no wait could ever end.
    if (!(seconds >= std::numeric_limits<float>::denorm_min())) return nullptr;
    // NaN was turned away above, so the map's ordering by less-than holds for its keys.
    auto& cache = Cache();
    if (auto it = cache.find(seconds); it != cache.end()) return it->second;
    auto wait = std::make_shared<engine::WaitForSeconds>(seconds);
    // Only these round durations are stored, so arbitrary computed ones cannot grow the map
    // without end.
    if (IsMultipleOf(seconds, 0.125f) || IsMultipleOf(seconds, 0.1f) ||
        IsMultipleOf(seconds, 0.01f)) {
        cache.emplace(seconds, wait);
    }
    return wait;
}

std::shared_ptr<engine::WaitForSeconds> WaitFor::Seconds(int min, int max) {
    // A draw of zero or less comes back as null, like any such duration.
    return Seconds(static_cast<float>(Random::Range(min, max)));
}

void WaitFor::ClearCache() {
    Cache().clear();
}

const std::map<float, std::shared_ptr<engine::WaitForSeconds>>& WaitFor::WaitCache() {
    return Cache();
}

bool WaitFor::IsMultipleOf(float n, float multipleOf) {
    // Single precision throughout: which decimal durations pass depends on it.
    const float remainder = std::fmod(n, multipleOf);
    // The remainder can land just under the divisor: 0.7f against 0.1f leaves about 0.09999998,
    // not 0, so both ends are compared.
    return engine::Mathf::Approximately(remainder, 0.0f) ||
           engine::Mathf::Approximately(remainder, multipleOf);
}

}  // namespace pev
