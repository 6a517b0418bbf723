/*
 * Installs the tutorial data bindings into a fresh container, builds it and compares pointers. The
 * model resolved directly, the one held by the provider and the one from a second resolve must be
 * one object, so a change to it shows in each.
 */
#include "app/installers/tutorial/tutorial_data_model_installer.h"

#include <gtest/gtest.h>

#include "foundation/models/tutorial_data_model.h"
#include "foundation/models/tutorial_data_provider.h"
#include "foundation/save/save_test_support.h"
#include "platform/di/container.h"

namespace pev {
namespace {

class TutorialDataModelInstallerTest : public test::SaveFixture {};

TEST_F(TutorialDataModelInstallerTest, TheInstallerSharesOneModelReadWhenTheContainerIsBuilt) {
    auto container = di::Container::Create();
    TutorialDataModelInstaller installer;
    installer.InstallBindings(*container);
    container->Build();
    auto model = container->Resolve<TutorialDataModel>();
    EXPECT_EQ(model, container->Resolve<TutorialDataProvider>()->Model);
    EXPECT_EQ(model, container->Resolve<TutorialDataModel>());
    container->Dispose();
}

}  // namespace
}  // namespace pev
