/*
 * Reports the system memory and relays memory events between the host and subscribers. The
 * override, events and counters share one static State, created on first use, while the measured
 * memory size is cached separately.
 */
#include "foundation/device/device_info.h"

#include <malloc.h>
#include <sys/sysinfo.h>

#include <cstdint>

#include "platform/engine/debug.h"

namespace pev {

namespace {

struct State {
    std::optional<int> memoryOverride;
    Event<> lowMemory;
    Event<> unloadRequested;
    int collections = 0;
    int unloads = 0;
};

State& S() {
    static State state;
    return state;
}

int ReadSystemMemoryMegabytes() {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) {
        engine::Debug::LogError("DeviceInfo | The system memory could not be read.");
        return 0;
    }
    // Widened before multiplying, since 1048576 units of 4096 bytes already exceed 32 bits; the
    // result is 4096 megabytes.
    const std::uint64_t bytes =
        static_cast<std::uint64_t>(info.totalram) * static_cast<std::uint64_t>(info.mem_unit);
    return static_cast<int>(bytes / (1024u * 1024u));
}

}  // namespace

int DeviceInfo::systemMemorySize() {
    // Checked before the cached reading, so an override never enters the cache and clearing it
    // brings the real size back.
    if (S().memoryOverride) return *S().memoryOverride;
    // Read once per process; a failed read therefore stays 0 and is logged once.
    static const int megabytes = ReadSystemMemoryMegabytes();
    return megabytes;
}

void DeviceInfo::SetSystemMemorySizeOverride(std::optional<int> megabytes) {
    S().memoryOverride = megabytes;
}

std::optional<int> DeviceInfo::SystemMemorySizeOverride() {
    return S().memoryOverride;
}

EventSink<> DeviceInfo::lowMemory() {
    return S().lowMemory.AsSink();
}

void DeviceInfo::NotifyLowMemory() {
    S().lowMemory.Invoke();
}

void DeviceInfo::CollectGarbage() {
    // The nearest a native heap has to a full collection: return free pages to the system.
    malloc_trim(0);
    ++S().collections;
}

int DeviceInfo::GarbageCollectionCount() {
    return S().collections;
}

EventSink<> DeviceInfo::unloadUnusedAssetsRequested() {
    return S().unloadRequested.AsSink();
}

void DeviceInfo::UnloadUnusedAssets() {
    ++S().unloads;
    // Subscribers release their assets first, so that the trim below can return that memory too.
    S().unloadRequested.Invoke();
    malloc_trim(0);
}

int DeviceInfo::UnloadUnusedAssetsCount() {
    return S().unloads;
}

}  // namespace pev
