#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace pev {

// A caller passed a value outside what the operation accepts; what() is the message alone,
// the argument's name is kept beside it.
class ArgumentOutOfRangeError : public std::out_of_range {
  public:
    ArgumentOutOfRangeError(std::string paramName, const std::string& message)
        : std::out_of_range(message), paramName_(std::move(paramName)) {}

    const std::string& ParamName() const { return paramName_; }

  private:
    std::string paramName_;
};

}  // namespace pev
