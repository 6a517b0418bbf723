#pragma once

#include <stdexcept>
#include <string>

namespace pev {

// A required argument was null. Carries the parameter's name, so a caller's log says which
// argument was missing ("Value cannot be null. (Parameter 'transform')").
class ArgumentNullException : public std::invalid_argument {
  public:
    explicit ArgumentNullException(std::string paramName);

    const std::string& ParamName() const { return paramName_; }

  private:
    std::string paramName_;
};

}  // namespace pev
