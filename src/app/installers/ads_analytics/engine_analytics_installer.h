#pragma once

#include "platform/di/installer.h"

namespace pev {

// The starter of the engine's analytics data collection, made when the project starts.
class EngineAnalyticsInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
