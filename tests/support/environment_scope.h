/*
 * Overrides one environment variable while an object lives, then puts back the state it found.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace pev::test {

// Sets (or, with nullopt, removes) an environment variable for the life of the scope.
class EnvironmentScope {
  public:
    EnvironmentScope(std::string name, const std::optional<std::string>& value)
        : name_(std::move(name)) {
        // Copied before the change, because setenv may invalidate the pointer getenv returned. It
        // stays empty if the variable was unset, which makes the destructor remove the variable
        // instead of setting it to empty text.
        if (const char* previous = std::getenv(name_.c_str())) previous_ = previous;
        if (value) {
            ::setenv(name_.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    ~EnvironmentScope() {
        if (previous_) {
            ::setenv(name_.c_str(), previous_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    // A copy would restore the variable a second time, possibly in the middle of another scope.
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

  private:
    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace pev::test
