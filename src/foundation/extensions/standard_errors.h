#pragma once

#include <stdexcept>
#include <string>

#include "foundation/save/pev_encryptor.h"

namespace pev {

// A required argument was absent. what() is "Value cannot be null. (Parameter 'name')".
class ArgumentNullError : public ArgumentError {
  public:
    explicit ArgumentNullError(const std::string& paramName)
        : ArgumentError("Value cannot be null. (Parameter '" + paramName + "')", paramName) {}
};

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
