/*
 * Lets a caller ask whether the first input has arrived.
 */
#pragma once

namespace pev {

class IFirstInputReceivedGetter {
  public:
    virtual ~IFirstInputReceivedGetter() = default;
    virtual bool IsFirstInputReceived() const = 0;
};

}  // namespace pev
