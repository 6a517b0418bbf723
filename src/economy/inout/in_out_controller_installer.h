#pragma once

#include <vector>

#include "platform/di/installer.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/ref.h"

namespace pev {

// Queues the listed data assets (flight controllers among them) for injection by the
// scene's container, in list order.
class InoutControllerScriptableObjectInstaller : public di::ComponentInstaller {
  public:
    std::vector<engine::Ref<engine::DataAsset>> toQueueForInjects;

    void InstallBindings(di::Container& Container) override {
        for (const auto& asset : toQueueForInjects)
            if (asset) Container.QueueForInject(asset.Get());
    }
};

}  // namespace pev
