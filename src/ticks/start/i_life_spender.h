#pragma once

namespace pev {

// What the level flow needs of the life system, which comes later in the layering: spend
// one life (none while unlimited time runs), false when none was left or the change was
// refused. The life system binds it.
class ILifeSpender {
  public:
    virtual ~ILifeSpender() = default;
    virtual bool TrySpendLife(bool updateUI) = 0;
};

}  // namespace pev
