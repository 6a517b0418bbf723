#pragma once

#include <functional>

#include "platform/base/event.h"

namespace pev {

// What the banners ask of features that come later in the include order; the composition
// root binds their implementations.

// The battle pass runs now (its controller).
class IBattlePassState {
  public:
    virtual ~IBattlePassState() = default;
    virtual bool IsBattlePassActive() const = 0;
};

// The player's battle pass (its data model): active for the player, and bought.
class IBattlePassOwnership {
  public:
    using OnChangeHandler =
        std::function<void(const IBattlePassOwnership& updated, const IBattlePassOwnership& old)>;

    virtual ~IBattlePassOwnership() = default;
    virtual bool IsOwned() const = 0;
    virtual bool IsBpBuyer() const = 0;
    // After a change: the model and a copy taken before it.
    [[nodiscard]] virtual Subscription OnChanged(OnChangeHandler handler) = 0;
};

// Unlimited-life time is running (the life controller).
class IUnlimitedLifeState {
  public:
    virtual ~IUnlimitedLifeState() = default;
    virtual bool HasUnlimitedLife() const = 0;
};

}  // namespace pev
