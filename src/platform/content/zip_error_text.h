#pragma once

#include <string>

namespace pev::content {

// libzip's text for the error code that zip_open hands back.
std::string ZipErrorText(int code);

}  // namespace pev::content
