#pragma once

namespace pev {

// What the banners ask of features that come later in the include order; the composition
// root binds their implementations.

// The battle pass runs now (its controller).
class IBattlePassState {
  public:
    virtual ~IBattlePassState() = default;
    virtual bool IsBattlePassActive() const = 0;
};

// The player has bought the pass (its data model).
class IBattlePassOwnership {
  public:
    virtual ~IBattlePassOwnership() = default;
    virtual bool IsOwned() const = 0;
};

// Unlimited-life time is running (the life controller).
class IUnlimitedLifeState {
  public:
    virtual ~IUnlimitedLifeState() = default;
    virtual bool HasUnlimitedLife() const = 0;
};

}  // namespace pev
