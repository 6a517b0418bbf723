#pragma once

namespace pev {

// A model whose values can be replaced from another instance in one step.
template <class T>
class IHasSetter {
  public:
    virtual ~IHasSetter() = default;
    virtual void Set(const T& other) = 0;
};

}  // namespace pev
