/*
 * Builds a container from the installer over an encrypted save file and checks what comes out of
 * it. The crown model is read from the save, shared by those who ask for it, and lowered by the
 * manager when a level is quit. The save has to be written before the build, because the build is
 * when it is read, and each test disposes its container at the end.
 */
#include "app/installers/boosters/crown_manager_installer.h"

#include <gtest/gtest.h>

#include "foundation/models/crown_data_model.h"
#include "foundation/models/crown_data_provider.h"
#include "foundation/save/save_test_support.h"
#include "gameplay/crown/crown_manager.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus_installer.h"
#include "startup/signals/gameplay_signals.h"

namespace pev {
namespace {

class CrownManagerInstallerTest : public test::SaveFixture {};

TEST_F(CrownManagerInstallerTest, TheSavedStageIsReadWhenTheContainerIsBuiltAndSharedByAll) {
    WriteEncrypted("cwd", R"({"Stage":2,"Change":1,"_tutorialShown":true})");
    auto container = di::Container::Create();
    CrownManagerInstaller installer;
    installer.InstallBindings(*container);
    container->Build();
    // Counted before the first Resolve, so the read must have come from the build itself.
    EXPECT_EQ(Reads("CrownDataHandler"), 1);
    auto model = container->Resolve<CrownDataModel>();
    EXPECT_EQ(model, container->Resolve<CrownDataProvider>()->Model);
    EXPECT_EQ(model, container->Resolve<CrownDataModel>());
    EXPECT_EQ(model->GetStage(), 2);
    container->Dispose();
}

// The manager gets the asset's gift names and the saved model, and resets on the quit of an
// unwon level. (Its binding is lazy, but the container's disposal list asks for every
// disposable when it is built, so it exists from then on.)
TEST_F(CrownManagerInstallerTest, TheManagerTakesTheGiftNamesAndListensToTheQuitSignal) {
    WriteEncrypted("cwd", R"({"Stage":2,"Change":1,"_tutorialShown":false})");
    auto gifts = std::make_unique<PreGamePlayObjects>();
    gifts->ObjectList = {"CrownRocket", "CrownHourglass", "CrownRocket2"};
    auto container = di::Container::Create();
    di::SignalBusInstaller::Install(*container);
    di::DeclareSignal<SignalLevelQuit>(*container);
    di::DeclareSignal<SignalGameQuit>(*container);
    container->Bind<CoreDataModel>().FromInstance(std::make_shared<CoreDataModel>());
    CrownManagerInstaller installer;
    // `gifts` keeps ownership of the asset. It is declared before the container, so it is
    // destroyed after it.
    installer.preGamePlayObjects = engine::Ref<PreGamePlayObjects>(gifts.get());
    installer.InstallBindings(*container);
    container->Build();
    auto bus = container->Resolve<di::SignalBus>();
    auto manager = container->Resolve<CrownManager>();
    EXPECT_EQ(manager->GetBallsToBeSpawned(),
              (std::vector<std::string>{"CrownRocket", "CrownHourglass", "CrownRocket2"}));
    // The names follow the stage: stage 2 gave three of them, and after the quit stage 0 leaves
    // only the first.
    bus->Fire(SignalLevelQuit{false, false});
    EXPECT_EQ(container->Resolve<CrownDataModel>()->GetStage(), 0);
    EXPECT_EQ(manager->GetBallsToBeSpawned(), (std::vector<std::string>{"CrownRocket"}));
    container->Dispose();
}

}  // namespace
}  // namespace pev
