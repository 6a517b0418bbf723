#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace pev {

// The game's own exception type; the content downloaders wrap their failures in it.
class PevException : public std::runtime_error {
  public:
    PevException();
    explicit PevException(const std::string& message);
    // Keeps the failure that caused this one.
    PevException(const std::string& message, std::exception_ptr innerException);

    const std::exception_ptr& InnerException() const { return innerException_; }
    // The message followed by " ---> " and each inner failure's text, innermost last.
    std::string FullText() const;

  private:
    std::exception_ptr innerException_;
};

}  // namespace pev
