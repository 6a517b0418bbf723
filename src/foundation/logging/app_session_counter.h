#pragma once

namespace pev {

// The app-session number: how many times the app has been launched on this device. It is
// kept as decimal text in the key-value preferences under kPreferenceKey and grows by one
// per launch; the session log names its file after it.
class AppSessionCounter {
  public:
    static constexpr const char* kPreferenceKey = "AppSessionCount";

    // Counts this launch once per process (later calls return the same number) and saves
    // the preferences at once, so a crash later in the launch cannot lose the count. A
    // missing or unusable value (logged when present) counts on from the highest "{k}.log"
    // in the logs folder (1 when there is none). Needs the preferences store to be open.
    static int CountLaunch();
    // This launch's number, or 0 before CountLaunch.
    static int CurrentSession();
    // Forgets that this process counted (tests).
    static void ResetForTests();
};

}  // namespace pev
