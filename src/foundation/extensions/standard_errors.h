#pragma once

#include <stdexcept>
#include <string>

#include "foundation/engine_extensions/argument_null_exception.h"
#include "foundation/save/pev_encryptor.h"

namespace pev {

// An argument outside the values the operation accepts; keeps the offending value's text.
class ArgumentOutOfRangeError : public ArgumentError {
  public:
    ArgumentOutOfRangeError(const std::string& paramName, std::string actualValue,
                            const std::string& message)
        : ArgumentError(message + " (Parameter '" + paramName + "')" +
                            (actualValue.empty() ? "" : " Actual value was " + actualValue + "."),
                        paramName),
          actualValue_(std::move(actualValue)) {}
    const std::string& ActualValue() const { return actualValue_; }

  private:
    std::string actualValue_;
};

// Reading a key that a dictionary does not hold.
class KeyNotFoundError : public std::out_of_range {
  public:
    using std::out_of_range::out_of_range;
};

}  // namespace pev
