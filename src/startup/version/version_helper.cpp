/*
 * Compares the version saved by an earlier start with the running one and keeps the outcome in
 * process-wide state for the accessors. Init has to run before they mean anything; until then both
 * flags are false and the previous version is empty.
 */
#include "startup/version/version_helper.h"

#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"

namespace pev {
namespace {

struct State {
    std::string previousVersion;
    bool isVersionSetFirstTime = false;
    bool isVersionChanged = false;
};

// Built on first use, so even an early read finds the defaults.
State& S() {
    static State state;
    return state;
}

}  // namespace

std::string VersionHelper::StoredVersion() {
    return engine::Preferences::GetString(kAppVersionKey, "");
}

const std::string& VersionHelper::CurrentVersion() {
    return engine::Application::version();
}

const std::string& VersionHelper::PreviousVersion() {
    return S().previousVersion;
}

bool VersionHelper::IsVersionSetFirstTime() {
    return S().isVersionSetFirstTime;
}

bool VersionHelper::IsVersionChanged() {
    return S().isVersionChanged;
}

void VersionHelper::Init() {
    State& s = S();
    // Must be read before the write below, after which the old value survives only in
    // PreviousVersion().
    const std::string stored = StoredVersion();
    const std::string& current = CurrentVersion();
    // Both flags are decided afresh, so the outcome depends on this start only.
    s.isVersionSetFirstTime = stored.empty();
    // A first run is not a change. Stored "" sets only the first-time flag, "1.2" against "1.3"
    // sets only this one, and equal strings set neither.
    s.isVersionChanged = !stored.empty() && stored != current;
    if (s.isVersionSetFirstTime) {
        engine::Debug::Log(kFirstTimeLog + current);
    } else if (s.isVersionChanged) {
        engine::Debug::Log(kChangedLog + stored + " -> " + current);
    }
    s.previousVersion = stored;
    // Written on every start, also when nothing changed.
    engine::Preferences::SetString(kAppVersionKey, current);
}

}  // namespace pev
