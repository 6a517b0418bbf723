// The offers' tier rows of the project context.
#include "app/installers/offers/tier_system_project_installer.h"

#include <gtest/gtest.h>

#include "app/installers/installer_fixture.h"
#include "app/scene_builders/project_context_builder.h"
#include "foundation/save/save_file.h"
#include "offers/tiers/tier_data_model.h"
#include "offers/tiers/tier_manager.h"
#include "platform/base/file_system.h"
#include "platform/di/container.h"
#include "startup/contexts/pev_project_context.h"

namespace pev {
namespace {

class TierSystemProjectInstallerTest : public test::InstallerFixture {};

// Resolves each type and then resolves the manager and the model again: equal pointers show that a
// request does not make a new object.
TEST_F(TierSystemProjectInstallerTest, TheTierRulesAndTheSavedModelAreOneObjectEach) {
    auto* project = BuildProjectContext(world->App().Loop(), world->Runtime());
    auto& container = *project->GetContainer();
    auto manager = container.Resolve<TierManager>();
    auto provider = container.Resolve<TierDataProvider>();
    auto model = container.Resolve<TierDataModel>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(provider, nullptr);
    // The model row must serve the provider's own model, or changes made through one would not
    // show in the other.
    EXPECT_EQ(model, provider->Model);
    EXPECT_EQ(container.Resolve<TierManager>(), manager);
    EXPECT_EQ(container.Resolve<TierDataModel>(), model);

    // The manager works on the model the container holds.
    manager->IncreaseTierLevel("TraditionalController");
    // One increase from a new player's state gives level 2. It is read from the model although the
    // call went to the manager, which ties the two together.
    EXPECT_EQ(model->TierLevel(), 2);
    EXPECT_EQ(model->LastBoughtOfferType(), "TraditionalController");
}

}  // namespace
}  // namespace pev
