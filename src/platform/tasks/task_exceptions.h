#pragma once

#include <stdexcept>
#include <string>

namespace pev::tasks {

// A call that is not valid in the object's current state (a second SetResult, reading the
// result of a task that has not ended, awaiting a frame task twice).
class InvalidOperationException : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// Use of a disposed object, such as cancelling a disposed CancellationTokenSource.
class ObjectDisposedException : public std::logic_error {
  public:
    explicit ObjectDisposedException(const std::string& objectName)
        : std::logic_error("Cannot access a disposed object. Object name: '" + objectName + "'."),
          objectName_(objectName) {}
    const std::string& ObjectName() const { return objectName_; }

  private:
    std::string objectName_;
};

}  // namespace pev::tasks
