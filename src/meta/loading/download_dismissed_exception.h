#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace pev {

// A room download the player dismissed or that failed; the room buttons raise and log it.
class DownloadDismissedException : public std::runtime_error {
  public:
    explicit DownloadDismissedException(const std::string& message) : std::runtime_error(message) {}
    DownloadDismissedException(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), _inner(std::move(inner)) {}

    const std::exception_ptr& InnerException() const { return _inner; }

  private:
    std::exception_ptr _inner;
};

}  // namespace pev
