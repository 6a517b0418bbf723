// The theme campaign in the composed game: its entries from the shipped asset, its rules and
// the one saved state.

#include <gtest/gtest.h>

#include "app/installers/installer_fixture.h"
#include "app/scene_builders/project_context_builder.h"
#include "live_features/campaign_theme/campaign_theme.h"
#include "platform/di/container.h"
#include "startup/contexts/pev_project_context.h"

namespace pev {
namespace {

class CampaignThemeInstallerTest : public test::InstallerFixture {
  protected:
    void TearDown() override {
        // The pointer stays null until a test has built the project, so there may be no container
        // to dispose.
        if (project) project->GetContainer()->Dispose();
    }
    PevProjectContext* project = nullptr;
};

TEST_F(CampaignThemeInstallerTest, TheShippedEntrySellsTwoCataloguePackagesOverTheOneModel) {
    // The container lives inside the project context, so it can be used only after this call.
    project = BuildProjectContext(world->App().Loop(), world->Runtime());
    di::Container& c = *project->GetContainer();
    auto model = c.Resolve<CampaignThemeDataModel>();
    EXPECT_EQ(model, c.Resolve<CampaignThemeDataProvider>()->Model);
    auto asset = c.Resolve<CampaignThemeDataSO>();
    // Exactly one entry is required before index 0 is read below.
    ASSERT_EQ(asset->_datas.size(), 1u);
    const CampaignThemeDatas* entry = asset->_datas[0].Get();
    ASSERT_NE(entry, nullptr);
    // Both package references must resolve to products before their ids are compared through them.
    ASSERT_NE(entry->BigPackageProductSO.Get(), nullptr);
    ASSERT_NE(entry->SmallPackageProductSO.Get(), nullptr);
    // Two different ids show that the big and the small package are separate products and not one
    // listed twice.
    EXPECT_NE(entry->BigPackageProductSO->ProductID(), entry->SmallPackageProductSO->ProductID());
    // A window whose start equals its end would fail too, since it would have no length.
    EXPECT_LT(entry->GetStartTime(), entry->GetEndTime());
    EXPECT_NE(c.Resolve<CampaignTheme>(), nullptr);
}

}  // namespace
}  // namespace pev
