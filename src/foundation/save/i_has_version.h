#pragma once

namespace pev {

// A versioned data set: a remote copy replaces the local one only when its Version is higher.
class IHasVersion {
  public:
    virtual ~IHasVersion() = default;
    virtual int Version() const = 0;
};

}  // namespace pev
