#pragma once

#include <exception>
#include <string>
#include <vector>

namespace pev::tasks {

// The failure of a faulted task: every error that ended it, in the order they were met.
// Awaiting the task rethrows the first inner error; the aggregate itself is what
// `Exception()` returns and what logs print in full.
class AggregateException : public std::exception {
  public:
    explicit AggregateException(std::vector<std::exception_ptr> inner);
    AggregateException(std::string message, std::vector<std::exception_ptr> inner);

    const char* what() const noexcept override { return what_.c_str(); }
    const std::string& Message() const { return what_; }
    const std::vector<std::exception_ptr>& InnerExceptions() const { return inner_; }
    // The first inner error, or null.
    std::exception_ptr InnerException() const;
    // Inner aggregates replaced by their own inner errors, recursively.
    AggregateException Flatten() const;
    // The full text: type, message and each inner error with its type.
    std::string ToString() const;

  private:
    std::vector<std::exception_ptr> inner_;
    std::string what_;
};

}  // namespace pev::tasks
