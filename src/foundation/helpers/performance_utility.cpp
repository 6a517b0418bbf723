/*
 * Runs each given method repeatedly, with a garbage collection before every call.
 */
#include "foundation/helpers/performance_utility.h"

#include <utility>

#include "foundation/device/device_info.h"
#include "foundation/engine_extensions/argument_null_exception.h"

namespace pev {

PerformanceUtility::MethodData::MethodData(std::string name, std::function<void()> target)
    : Name(std::move(name)), Target(std::move(target)) {
    // Rejecting an empty target here means Profile can call each one without checking.
    if (!Target) throw ArgumentNullException("target");
}

void PerformanceUtility::Profile(const std::string& prefix,
                                 const std::vector<MethodData>& methods) {
    Profile(prefix, 1, methods);
}

void PerformanceUtility::Profile(const std::string& /*prefix*/, int iterations,
                                 const std::vector<MethodData>& methods) {
    for (const MethodData& method : methods) {
        DeviceInfo::CollectGarbage();
        // This call comes on top of the iterations: 3 iterations run the target 4 times, and 0 or
        // fewer still run it once.
        method.Target();
        for (int i = 0; i < iterations; ++i) {
            DeviceInfo::CollectGarbage();
            method.Target();
        }
    }
}

}  // namespace pev
