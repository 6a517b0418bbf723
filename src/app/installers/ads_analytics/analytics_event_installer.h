#pragma once

#include "platform/di/installer.h"

namespace pev {

// The default analytics back end of the project (bound without an id): for now the local
// one that writes each event as a line of a file in the data folder; and the attribution
// back end under its id, for now the local one that records the tokens it was handed.
class AnalyticsEventInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
