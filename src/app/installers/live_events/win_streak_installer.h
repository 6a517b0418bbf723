#pragma once

#include "platform/di/installer.h"

namespace pev {

// The win streak's services for the whole app: the document, the saved state, the schedule,
// the rules, the analytics handler and the sounds, in that order, each by its own type.
class WinStreakInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
