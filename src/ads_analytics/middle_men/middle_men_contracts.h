#pragma once

#include <string>

#include "platform/tasks/task.h"

namespace pev {

// What the middle men ask of subsystems that come later in the include order (the reward
// features, the game-server back end); nobody binds them until those subsystems land.

// The shop rewards' settings per deep-link segment.
class IShopRewardsSegment {
  public:
    virtual ~IShopRewardsSegment() = default;
    // The task of the data's start; invalid before it has started.
    virtual tasks::Task<> InitializeTask() const = 0;
    // Starts, or reuses the running, load of the label's entry (else "Default").
    virtual tasks::Task<> LoadData(const std::string& label) = 0;
};

// The game-server session as analytics sees it.
class IGameServerUser {
  public:
    virtual ~IGameServerUser() = default;
    // Signed in and the account loaded.
    virtual bool IsInitialized() const = 0;
    // The account's user id; meaningful once initialised.
    virtual std::string UserId() const = 0;
};

}  // namespace pev
