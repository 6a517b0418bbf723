#pragma once

#include <string>

namespace pev::engine {

// Hands an address to the desktop's opener program (xdg-open) for a windowed run. The
// address travels as one element of the argument vector of a directly spawned program:
// no shell ever reads it. The call returns at once; a helper thread reaps the child.
class DesktopURLOpener {
  public:
    static constexpr const char* kDefaultProgram = "xdg-open";
    static constexpr const char* kStartFailed = "Open URL: could not start ";

    explicit DesktopURLOpener(std::string program = kDefaultProgram)
        : program_(std::move(program)) {}

    // False (with one logged error) when the program could not be started.
    bool Open(const std::string& url) const;

    const std::string& Program() const { return program_; }

  private:
    std::string program_;
};

}  // namespace pev::engine
