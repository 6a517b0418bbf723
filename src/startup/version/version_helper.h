#pragma once

#include <string>

namespace pev {

// Remembers which app version ran last, so that a first run and the first run after an
// update (or a downgrade) can be told apart. Init runs once per start, from the start-up
// hook before the first scene; the rest of the game only reads.
class VersionHelper {
  public:
    static constexpr const char* kAppVersionKey = "appVersion";
    static constexpr const char* kFirstTimeLog = "Version is set for the first time: ";
    static constexpr const char* kChangedLog = "Version is changed: ";

    // The version stored in the preferences; empty when none is.
    static std::string StoredVersion();
    // The running app's version, as the engine reports it.
    static const std::string& CurrentVersion();
    // What was stored when Init ran (empty on the first run).
    static const std::string& PreviousVersion();
    static bool IsVersionSetFirstTime();
    static bool IsVersionChanged();

    // Compares the stored version with the running one, then stores the running one.
    static void Init();
};

}  // namespace pev
