#pragma once

#include <functional>
#include <string>

#include "platform/base/event.h"

namespace pev::engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, Editor };

// Facts about the running app and the app-level events (focus, pause, quit).
class Application {
  public:
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // The default data folder: $XDG_DATA_HOME/pevrona, else ~/.local/share/pevrona.
    static std::string DefaultDataPath();

    static const std::string& version();
    static void SetVersion(std::string version);
    static const std::string& identifier();
    // This installation's identifier: 128 random bits as 32 lower-case hex digits, made at
    // first use and kept in "device_id" of the data folder (owner-only), so it lasts until the
    // app's data is removed. A folder that cannot keep it gives a new one per run (logged).
    static std::string deviceUniqueIdentifier();
    static constexpr const char* kDeviceIdFileName = "device_id";
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    // The platform's name as logs and store links spell it ("LinuxPlayer", "Android", ...).
    static const char* PlatformName(RuntimePlatform platform);
    static bool isEditor() { return platform() == RuntimePlatform::Editor; }
    static bool isPlaying() { return true; }

    static void Quit();
    static bool QuitRequested();
    static void ResetQuitRequest();

    // Raised by the app when focus or pause changes and once when quitting.
    static EventSink<bool> focusChanged();
    static EventSink<bool> pauseChanged();
    static EventSink<> quitting();
    // The app's own side of those events (the main loop, a window, a test's app).
    static void NotifyFocusChanged(bool focused);
    static void NotifyPauseChanged(bool paused);
    static void NotifyQuitting();

    // A link that opens the app while it runs (a deep link), raised by NotifyDeepLinkActivated;
    // absoluteURL() is the link the app was launched or last activated with: at start the
    // environment's PEVRONA_LAUNCH_URL, else empty.
    static EventSink<const std::string&> deepLinkActivated();
    static void NotifyDeepLinkActivated(const std::string& url);
    static const std::string& absoluteURL();

    // Every request is recorded and logged ("Open URL: <url>"); it is handed to the opener
    // only when IsOpenableURL allows it, else logged as refused. Without an opener (tests,
    // headless runs) requests are only recorded.
    static void OpenURL(const std::string& url);
    static const std::string& LastOpenedURL();
    // An http, https or mailto address (scheme in any case) without control characters.
    static bool IsOpenableURL(const std::string& url);
    using URLOpener = std::function<void(const std::string& url)>;
    // The app sets the system's opener for a windowed run; an empty one switches it off.
    static void SetURLOpener(URLOpener opener);
};

}  // namespace pev::engine
