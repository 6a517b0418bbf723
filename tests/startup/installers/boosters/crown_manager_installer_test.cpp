/*
 * Checks that building a container with the crown bindings loads the saved crown stage once, and
 * that later resolves, directly or through the provider, hand out that same model.
 */
#include "startup/installers/boosters/crown_manager_installer.h"

#include <gtest/gtest.h>

#include "foundation/models/crown_data_model.h"
#include "foundation/models/crown_data_provider.h"
#include "foundation/save/save_test_support.h"
#include "platform/di/container.h"

namespace pev {
namespace {

class CrownManagerInstallerTest : public test::SaveFixture {};

TEST_F(CrownManagerInstallerTest, TheSavedStageIsReadWhenTheContainerIsBuiltAndSharedByAll) {
    WriteEncrypted("cwd", R"({"Stage":2,"Change":1,"_tutorialShown":true})");
    auto container = di::Container::Create();
    CrownManagerInstaller installer;
    installer.InstallBindings(*container);
    container->Build();
    // Counted before the first Resolve, so the one read must come from Build; that is why the save
    // is written beforehand.
    EXPECT_EQ(Reads("CrownDataHandler"), 1);
    auto model = container->Resolve<CrownDataModel>();
    EXPECT_EQ(model, container->Resolve<CrownDataProvider>()->Model);
    EXPECT_EQ(model, container->Resolve<CrownDataModel>());
    EXPECT_EQ(model->GetStage(), 2);
    container->Dispose();
}

}  // namespace
}  // namespace pev
