/*
 * Decides whether a typed password opens the test panel and how long wrong tries block it. The
 * typed text is cut and trimmed, then run through PBKDF2 with the stored salt and iterations and
 * compared with the stored hash. The lock is separate: it keeps its state in the preferences and
 * takes the current time from the caller, who has to ask it and report each result.
 */
#include "qa/panel/test_panel_access.h"

#include <algorithm>
#include <charconv>

#include "platform/base/base64.h"
#include "platform/base/pbkdf2.h"
#include "platform/base/text_util.h"
#include "platform/base/utf8.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"

namespace pev {

std::string TestPanelAccessSettings::PasswordFromInput(std::string_view input) {
    std::size_t pos = 0;
    std::size_t characters = 0;
    while (pos < input.size() && characters < kPasswordCharacters) {
        const std::size_t before = pos;
        // A byte that does not decode counts as one character and moves on by one, so the loop
        // always advances.
        if (!utf8::DecodeNext(input, pos) || pos == before) pos = before + 1;
        ++characters;
    }
    // Trimming comes after the cut, so leading spaces use up the limit: two spaces and 32 letters
    // leave 30 letters.
    return std::string(text::Trim(input.substr(0, pos)));
}

bool TestPanelAccessSettings::Verify(std::string_view password) const {
    auto salt = base64::Decode(passwordSalt);
    auto expected = base64::Decode(passwordHash);
    // An empty hash has to be refused, because a derived key of length zero would equal it for
    // every password.
    if (!salt || !expected || expected.Value().empty() || passwordIterations <= 0) {
        engine::Debug::LogError(
            "TestPanelAccessSettings | The password verifier of the panel cannot be read; no "
            "password matches.");
        return false;
    }
    // The derived key takes its length from the stored hash, so the two always have the same size.
    const auto derived =
        pbkdf2::Sha256(password, salt.Value(), passwordIterations, expected.Value().size());
    return pbkdf2::ConstantTimeEquals(derived, expected.Value());
}

namespace {

std::int64_t LockEndFromPreferences() {
    const std::string text = engine::Preferences::GetString(TestPanelLock::kLockedUntilKey);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text that is not a number from start to end reads as 0, which means no lock.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

}  // namespace

bool TestPanelLock::IsLocked(std::int64_t nowUnixSeconds) {
    // The end second itself is already free: a lock until 1000 holds at 999 and not at 1000.
    return nowUnixSeconds < LockEndFromPreferences();
}

int TestPanelLock::FailedTries() {
    // A negative stored count is read as 0.
    return std::max(0, engine::Preferences::GetInt(kFailedTriesKey, 0));
}

std::int64_t TestPanelLock::LockedUntil() {
    return LockEndFromPreferences();
}

void TestPanelLock::RecordFailure(std::int64_t nowUnixSeconds) {
    const int failed = FailedTries() + 1;
    engine::Preferences::SetInt(kFailedTriesKey, failed);
    if (failed >= kFreeTries) {
        std::int64_t seconds = kFirstLockSeconds;
        // The fifth failure locks for 30 seconds, the sixth for 60 and the seventh for 120. The
        // seventeenth would reach 122880 and is cut to 86400. The loop stops at the limit, so a
        // large count cannot overflow. The count outlives a lock, so the next failure after it
        // locks for longer at once.
        for (int i = kFreeTries; i < failed && seconds < kLongestLockSeconds; ++i) seconds *= 2;
        seconds = std::min(seconds, kLongestLockSeconds);
        engine::Preferences::SetString(kLockedUntilKey, std::to_string(nowUnixSeconds + seconds));
    }
    engine::Preferences::Save();
}

void TestPanelLock::RecordSuccess() {
    // Both keys go, so the next wrong password counts as the first again and no old lock remains.
    engine::Preferences::DeleteKey(kFailedTriesKey);
    engine::Preferences::DeleteKey(kLockedUntilKey);
    engine::Preferences::Save();
}

}  // namespace pev
