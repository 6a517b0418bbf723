#pragma once

#include <exception>
#include <string>

namespace pev {

// The message of a caught failure, for log lines that name what failed.
inline std::string ExceptionText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace pev
