#pragma once

#include "platform/di/installer.h"

namespace pev {

// The offers' configuration and saved state for the whole run: per kind its remote
// initializer (started at once) and the frozen copy the running offer uses, the three
// shared documents, each kind's own document, and the notification counter.
class OfferSystemProjectInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
