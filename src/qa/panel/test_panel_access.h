#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/data_asset.h"

namespace pev {

// How the QA panel is unlocked: the toggle presses that show its button and the password
// verifier. A setting of the build, not code: the password itself is never stored, only a
// salted PBKDF2-HMAC-SHA256 of it.
class TestPanelAccessSettings : public engine::DataAsset {
  public:
    static constexpr const char* kAssetKey = "qa/TestPanelAccess";
    // Only so many characters of the typed text count.
    static constexpr std::size_t kPasswordCharacters = 32;

    std::vector<int> buttonSequenceExpected;
    std::string passwordSalt;  // Base64
    int passwordIterations = 0;
    std::string passwordHash;  // Base64 of the derived key

    // The input rule: the first 32 characters (code points) of the raw text, then trimmed.
    static std::string PasswordFromInput(std::string_view input);
    // Compares in constant time; a setting that cannot be read (bad Base64, no iterations)
    // matches nothing and is logged.
    bool Verify(std::string_view password) const;
};

// Refuses password tries after too many wrong ones in a row: after five, for 30 s, doubling
// with each further wrong try. The count and the lock's end live in the preferences, so a
// restart does not reset them.
class TestPanelLock {
  public:
    static constexpr const char* kFailedTriesKey = "testPanelFailedTries";
    static constexpr const char* kLockedUntilKey = "testPanelLockedUntil";
    static constexpr int kFreeTries = 5;
    static constexpr std::int64_t kFirstLockSeconds = 30;
    static constexpr std::int64_t kLongestLockSeconds = 24 * 60 * 60;

    static bool IsLocked(std::int64_t nowUnixSeconds);
    static void RecordFailure(std::int64_t nowUnixSeconds);
    static void RecordSuccess();
    static int FailedTries();
    static std::int64_t LockedUntil();
};

}  // namespace pev
