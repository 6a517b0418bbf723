#pragma once

#include <optional>

#include "platform/base/event.h"

namespace pev {

// The device facts and memory hooks the app utilities react to: the system memory, the
// operating system's low-memory warning, a full collection of freed memory and the release
// of unused assets. Main thread only.
class DeviceInfo {
  public:
    // Total system memory in megabytes (tests set an override).
    static int systemMemorySize();
    static void SetSystemMemorySizeOverride(std::optional<int> megabytes);
    static std::optional<int> SystemMemorySizeOverride();

    // Raised when the system warns that memory is low. The host that watches the system
    // calls NotifyLowMemory.
    static EventSink<> lowMemory();
    static void NotifyLowMemory();

    // Hands freed heap memory back to the system; counted for diagnostics.
    static void CollectGarbage();
    static int GarbageCollectionCount();

    // Asks the asset owners (who subscribe) to release what nothing uses any more, then
    // collects freed memory.
    static EventSink<> unloadUnusedAssetsRequested();
    static void UnloadUnusedAssets();
    static int UnloadUnusedAssetsCount();
};

// Sets the system memory for the life of the scope (tests).
class SystemMemorySizeScope {
  public:
    explicit SystemMemorySizeScope(int megabytes)
        : previous_(DeviceInfo::SystemMemorySizeOverride()) {
        DeviceInfo::SetSystemMemorySizeOverride(megabytes);
    }
    ~SystemMemorySizeScope() { DeviceInfo::SetSystemMemorySizeOverride(previous_); }
    SystemMemorySizeScope(const SystemMemorySizeScope&) = delete;
    SystemMemorySizeScope& operator=(const SystemMemorySizeScope&) = delete;

  private:
    std::optional<int> previous_;
};

}  // namespace pev
