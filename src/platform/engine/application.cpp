#include "platform/engine/application.h"

#include <cstdlib>

#include "platform/engine/debug.h"

#ifndef PEV_APP_VERSION
#define PEV_APP_VERSION "0.1.0"
#endif

namespace pev::engine {
namespace {
struct State {
    std::string dataPath = Application::DefaultDataPath();
    std::string version = PEV_APP_VERSION;
    std::string identifier = "com.pevrona.game";
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    bool quit = false;
    std::string lastUrl;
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

Event<bool>& Application::focusChanged() {
    static Event<bool> e;
    return e;
}
Event<bool>& Application::pauseChanged() {
    static Event<bool> e;
    return e;
}
Event<>& Application::quitting() {
    static Event<> e;
    return e;
}

void Application::OpenURL(const std::string& url) {
    S().lastUrl = url;
    Debug::Log("Open URL: " + url);
}
const std::string& Application::LastOpenedURL() {
    return S().lastUrl;
}

}  // namespace pev::engine
