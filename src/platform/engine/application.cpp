/*
 * Holds process-wide facts and events of the app behind static functions. Plain values live in one
 * State object, built on first use and overwritten by the setters; each event lives in its own
 * function-local static, which hands subscribers a sink and is raised by a Notify function. The
 * device identifier is kept in a file of the data folder instead, so another folder has to be set
 * before the identifier is first asked for. Quit only sets a flag to be polled through
 * QuitRequested; the quitting event is raised separately.
 */
#include "platform/engine/application.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <random>

#include "platform/base/file_system.h"
#include "platform/engine/debug.h"

// The project's version (CMakeLists.txt), set on this file by the build.
#ifndef PEV_APP_VERSION
#error "PEV_APP_VERSION is not defined: the build sets it from the project version"
#endif

namespace pev::engine {
namespace {
std::string LaunchUrlFromEnvironment() {
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    const char* url = std::getenv("PEVRONA_LAUNCH_URL");
    return url ? std::string(url) : std::string();
}

// Accepts just the form NewDeviceIdText writes, so an upper-case digit or a trailing newline makes
// the stored text count as unreadable.
bool IsDeviceIdText(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string NewDeviceIdText() {
    std::array<std::uint8_t, 16> bytes{};
    // RAND_bytes reports success with 1. On any other result all bytes are drawn again from
    // std::random_device, keeping the low eight bits of each draw.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        std::random_device device;
        for (auto& b : bytes) b = static_cast<std::uint8_t>(device());
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t b : bytes) {
        // The high half comes first: 0x3f becomes "3f", and 16 bytes become 32 digits.
        text += kHex[b >> 4];
        text += kHex[b & 0x0F];
    }
    return text;
}

// Written once with O_EXCL, so two starts racing keep one identifier.
bool WriteDeviceIdFile(const std::string& path, const std::string& text) {
    // Failure may mean that the file exists already or that it cannot be created; the caller tells
    // the two apart with File::Exists.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    const bool synced = written && ::fsync(fd) == 0;
    ::close(fd);
    // A partly written file has to go, as it would block the next exclusive create and be rejected
    // when read.
    if (!synced) File::Delete(path);
    return synced;
}

// The initialisers run at the first call of S(), so the environment is read once, at that moment.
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
    // An empty variable counts as unset. With neither variable usable, the result is a folder
    // relative to the working directory.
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
// Each round reads the file and, failing that, tries to create it. The second round serves a start
// that lost the race: its exclusive create failed, so it reads the winner's file. Nothing is
// cached in memory, so when the file cannot be kept, two calls in one run return different
// identifiers.
std::string Application::deviceUniqueIdentifier() {
    const std::string folder = persistentDataPath();
    const std::string path = Path::Combine(folder, kDeviceIdFileName);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (auto stored = File::ReadAllText(path, 64)) {
            if (IsDeviceIdText(*stored)) {
                ::chmod(path.c_str(), 0600);
                return *stored;
            }
            // Never its text: the identifier signs the player in.
            Debug::LogError("Application | the device id file is unreadable; a new id is made");
            // The path must be free for the exclusive create below; moving the file keeps its old
            // content.
            File::Move(path, path + ".unreadable");
        }
        Directory::Create(folder);
        const std::string made = NewDeviceIdText();
        if (WriteDeviceIdFile(path, made)) return made;
        // Another start may have written it meanwhile: read again once.
        if (!File::Exists(path)) {
            Debug::LogError("Application | cannot keep the device id in " + path +
                            "; this run uses one of its own");
            return made;
        }
    }
    Debug::LogError(
        "Application | the device id file stays unreadable; this run uses one of its own");
    return NewDeviceIdText();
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
    // Reached only by a value outside the enumerators; without a default label, compilers can warn
    // about a platform left out above.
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
    // Stored before the event is raised, so a handler that calls absoluteURL() sees the new link.
    S().absoluteUrl = url;
    DeepLinkActivatedEvent().Invoke(url);
}
const std::string& Application::absoluteURL() {
    return S().absoluteUrl;
}

void Application::OpenURL(const std::string& url) {
    // Recorded ahead of the check, so LastOpenedURL() also returns refused addresses.
    S().lastUrl = url;
    Debug::Log("Open URL: " + url);
    if (!IsOpenableURL(url)) {
        Debug::LogWarning("Open URL refused (not an http, https or mailto address): " + url);
        return;
    }
    // Calling an empty std::function would throw, hence the test.
    if (S().urlOpener) S().urlOpener(url);
}

bool Application::IsOpenableURL(const std::string& url) {
    // The bytes are taken as unsigned: where char is signed, UTF-8 bytes from 0x80 up would be
    // negative and fail the test below 0x20.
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
