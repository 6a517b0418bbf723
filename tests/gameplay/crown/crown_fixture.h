#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/models/core_data_model.h"
#include "foundation/models/crown_data_model.h"
#include "gameplay/crown/crown_manager.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus_installer.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev::crowntest {

// A built container with the signal bus, the quit signals, real core and crown models and a
// crown manager over the given crown goal items.
class CrownFixture : public ::testing::Test {
  protected:
    explicit CrownFixture(std::vector<std::string> goalItems) {
        BindCrown(std::move(goalItems));
        container->Build();
    }

    // Those bindings on `container`, not yet built (a test may add its own first).
    void BindCrown(std::vector<std::string> goalItems) {
        di::SignalBusInstaller::Install(*container);
        di::DeclareSignal<SignalLevelQuit>(*container);
        di::DeclareSignal<SignalGameQuit>(*container);
        container->Bind<CoreDataModel>().FromInstance(core);
        container->Bind<CrownDataModel>().FromInstance(crown);
        container->BindInterfacesAndSelfTo<CrownManager>().AsSingle().WithArguments(
            std::move(goalItems));
    }

    test::EngineWorld world;
    test::LogCapture log;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<CrownDataModel> crown = std::make_shared<CrownDataModel>();
};

}  // namespace pev::crowntest
