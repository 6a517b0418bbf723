#pragma once

#include <exception>
#include <string>

namespace pev::engine {

// The text Debug::ExceptionText gives for a caught failure; "unknown exception" for one that
// is no std::exception.
std::string ExceptionText(const std::exception_ptr& failure);

}  // namespace pev::engine
