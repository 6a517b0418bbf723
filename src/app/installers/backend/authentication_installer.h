#pragma once

#include "platform/di/installer.h"

namespace pev {

// The sign-in providers of the project: Google and Apple made at once (Apple's service
// answers from the per-frame tick), the social network's when first needed.
class AuthenticationInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
