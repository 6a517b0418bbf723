/*
 * Exposes a timeout in seconds, read-only, to callers.
 */
#pragma once

namespace pev {

class IHasTimeout {
  public:
    virtual ~IHasTimeout() = default;
    // Seconds.
    virtual double Timeout() const = 0;
};

}  // namespace pev
