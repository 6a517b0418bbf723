/*
 * Starts the configured opener program with the address as its single argument and leaves the
 * child to a detached thread. Success means only that the program was started; its exit status is
 * collected but not looked at.
 */
#include "platform/engine/desktop_url_opener.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/engine/debug.h"

extern char** environ;

namespace pev::engine {

bool DesktopURLOpener::Open(const std::string& url) const {
    std::string program = program_;
    std::string argument = url;
    std::vector<char*> argv{program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so result and not errno goes to strerror.
    const int result = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (result != 0) {
        Debug::LogError(std::string(kStartFailed) + program_ + ": " + std::strerror(result));
        return false;
    }
    // Reaped aside, so the frame never waits for the browser and no zombie stays behind.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace pev::engine
