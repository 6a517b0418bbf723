#pragma once

#include "platform/di/installer.h"

namespace pev {

// The level scene's analytics senders and handlers.
class GameSceneAnalyticsEventHandlerInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

// The map scene's analytics senders and handlers.
class MapSceneAnalyticsEventHandlerInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
