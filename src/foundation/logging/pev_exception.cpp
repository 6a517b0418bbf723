/*
 * Implements an exception that can carry its cause and print the whole chain of messages, such as
 * "A ---> B ---> C" for A caused by B caused by C.
 */
#include "foundation/logging/pev_exception.h"

#include "platform/engine/debug.h"

namespace pev {

PevException::PevException() : std::runtime_error("Exception of type 'PevException' was thrown.") {}

PevException::PevException(const std::string& message) : std::runtime_error(message) {}

PevException::PevException(const std::string& message, std::exception_ptr innerException)
    : std::runtime_error(message), innerException_(std::move(innerException)) {}

std::string PevException::FullText() const {
    std::string text = what();
    if (!innerException_) return text;
    try {
        // An exception_ptr cannot be inspected directly, so it is rethrown and caught by type.
        // PevException must be caught before its base std::exception, or the deeper causes would
        // be lost.
        std::rethrow_exception(innerException_);
    } catch (const PevException& inner) {
        text += " ---> " + inner.FullText();
    } catch (const std::exception& inner) {
        text += " ---> " + engine::Debug::ExceptionText(inner);
    } catch (...) {
        text += " ---> unknown exception";
    }
    return text;
}

}  // namespace pev
