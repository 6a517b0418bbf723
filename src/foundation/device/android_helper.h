#pragma once

#include <functional>

namespace pev {

// The Android API level, asked of the platform once and cached.
class AndroidHelper {
  public:
    static constexpr int InvalidVersion = -1;

    // Queries on first use. A failing query leaves the cache at InvalidVersion and passes
    // its error on (the next read asks again).
    static int Version();

    // The platform's build-version query; the Android host installs it. Without one the
    // query fails. Installing a query clears the cache.
    static void SetVersionQuery(std::function<int()> query);

  private:
    static int _version;
};

// iOS has no such query in the game: the version is always InvalidVersion.
class IosHelper {
  public:
    static constexpr int InvalidVersion = -1;
    static int Version() { return _version; }

  private:
    static int _version;
};

}  // namespace pev
