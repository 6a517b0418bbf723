#pragma once

namespace pev {

// What a transaction needs of the data it stages: the three change operations, a detached
// copy and the validity check that decides whether a staged change may be committed.
template <class T>
class IConsumableData {
  public:
    virtual ~IConsumableData() = default;
    virtual void Add(const T& other) = 0;
    virtual void Remove(const T& other) = 0;
    virtual void Set(const T& other) = 0;
    virtual T Copy() const = 0;
    virtual bool IsValid() const = 0;
};

}  // namespace pev
