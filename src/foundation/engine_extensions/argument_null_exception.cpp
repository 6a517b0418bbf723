/*
 * Builds the message from the parameter's name first, then moves the name into place.
 */
#include "foundation/engine_extensions/argument_null_exception.h"

#include <utility>

namespace pev {

ArgumentNullException::ArgumentNullException(std::string paramName)
    : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"),
      paramName_(std::move(paramName)) {}

}  // namespace pev
