#include "platform/engine/application.h"

#include <cctype>
#include <cstdlib>

#include "platform/engine/debug.h"

// The project's version (CMakeLists.txt), set on this file by the build.
#ifndef PEV_APP_VERSION
#error "PEV_APP_VERSION is not defined: the build sets it from the project version"
#endif

namespace pev::engine {
namespace {
std::string LaunchUrlFromEnvironment() {
    const char* url = std::getenv("PEVRONA_LAUNCH_URL");
    return url ? std::string(url) : std::string();
}

struct State {
    std::string dataPath = Application::DefaultDataPath();
    std::string version = PEV_APP_VERSION;
    std::string identifier = "com.pevrona.game";
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    bool quit = false;
    std::string lastUrl;
    Application::URLOpener urlOpener;
    std::string absoluteUrl = LaunchUrlFromEnvironment();
};
State& S() {
    static State s;
    return s;
}
}  // namespace

std::string Application::DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/pevrona";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/pevrona";
    return "pevrona-data";
}

const std::string& Application::persistentDataPath() {
    return S().dataPath;
}
void Application::SetPersistentDataPath(std::string path) {
    S().dataPath = std::move(path);
}
const std::string& Application::version() {
    return S().version;
}
void Application::SetVersion(std::string version) {
    S().version = std::move(version);
}
const std::string& Application::identifier() {
    return S().identifier;
}
RuntimePlatform Application::platform() {
    return S().platform;
}
void Application::SetPlatform(RuntimePlatform p) {
    S().platform = p;
}
const char* Application::PlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case RuntimePlatform::Editor:
            return "Editor";
    }
    return "Unknown";
}
void Application::Quit() {
    S().quit = true;
}
bool Application::QuitRequested() {
    return S().quit;
}
void Application::ResetQuitRequest() {
    S().quit = false;
}

namespace {
Event<bool>& FocusChangedEvent() {
    static Event<bool> e;
    return e;
}
Event<bool>& PauseChangedEvent() {
    static Event<bool> e;
    return e;
}
Event<>& QuittingEvent() {
    static Event<> e;
    return e;
}
Event<const std::string&>& DeepLinkActivatedEvent() {
    static Event<const std::string&> e;
    return e;
}
}  // namespace

EventSink<bool> Application::focusChanged() {
    return FocusChangedEvent().AsSink();
}
EventSink<bool> Application::pauseChanged() {
    return PauseChangedEvent().AsSink();
}
EventSink<> Application::quitting() {
    return QuittingEvent().AsSink();
}
void Application::NotifyFocusChanged(bool focused) {
    FocusChangedEvent().Invoke(focused);
}
void Application::NotifyPauseChanged(bool paused) {
    PauseChangedEvent().Invoke(paused);
}
void Application::NotifyQuitting() {
    QuittingEvent().Invoke();
}
EventSink<const std::string&> Application::deepLinkActivated() {
    return DeepLinkActivatedEvent().AsSink();
}
void Application::NotifyDeepLinkActivated(const std::string& url) {
    S().absoluteUrl = url;
    DeepLinkActivatedEvent().Invoke(url);
}
const std::string& Application::absoluteURL() {
    return S().absoluteUrl;
}

void Application::OpenURL(const std::string& url) {
    S().lastUrl = url;
    Debug::Log("Open URL: " + url);
    if (!IsOpenableURL(url)) {
        Debug::LogWarning("Open URL refused (not an http, https or mailto address): " + url);
        return;
    }
    if (S().urlOpener) S().urlOpener(url);
}

bool Application::IsOpenableURL(const std::string& url) {
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    const auto colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

void Application::SetURLOpener(URLOpener opener) {
    S().urlOpener = std::move(opener);
}
const std::string& Application::LastOpenedURL() {
    return S().lastUrl;
}

}  // namespace pev::engine
