// The theme campaign in the composed game: its entries from the shipped asset, its rules, the
// one saved state and its popup.

#include <gtest/gtest.h>

#include "app/installers/installer_fixture.h"
#include "app/scene_builders/project_context_builder.h"
#include "live_features/campaign_theme/campaign_theme.h"
#include "live_features/campaign_theme/views/campaign_theme_views.h"
#include "platform/di/container.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/transform.h"
#include "startup/contexts/pev_project_context.h"
#include "ui/popup/popup.h"

namespace pev {
namespace {

class CampaignThemeInstallerTest : public test::InstallerFixture {
  protected:
    void TearDown() override {
        // The pointer is still null when a test ends before building its context, so it is tested
        // first. Disposal happens here because TearDown runs before the fixture's members are
        // destroyed, while the world the context was built on still exists.
        if (project) project->GetContainer()->Dispose();
    }
    PevProjectContext* project = nullptr;
};

TEST_F(CampaignThemeInstallerTest, TheShippedEntrySellsTwoCataloguePackagesOverTheOneModel) {
    project = BuildProjectContext(world->App().Loop(), world->Runtime());
    di::Container& c = *project->GetContainer();
    auto model = c.Resolve<CampaignThemeDataModel>();
    // Compares addresses: the model handed out directly and the one inside the provider must be a
    // single object, or a change made through one would not be seen through the other.
    EXPECT_EQ(model, c.Resolve<CampaignThemeDataProvider>()->Model);
    auto asset = c.Resolve<CampaignThemeDataSO>();
    // ASSERT rather than EXPECT, because the next line reads element 0.
    ASSERT_EQ(asset->_datas.size(), 1u);
    const CampaignThemeDatas* entry = asset->_datas[0].Get();
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->BigPackageProductSO.Get(), nullptr);
    ASSERT_NE(entry->SmallPackageProductSO.Get(), nullptr);
    // Both products were asserted non-null above, since their ids are read here. Equal ids would
    // mean that the big and the small package are the same purchase.
    EXPECT_NE(entry->BigPackageProductSO->ProductID(), entry->SmallPackageProductSO->ProductID());
    // Strictly less, so an entry that starts and ends at the same moment fails as well.
    EXPECT_LT(entry->GetStartTime(), entry->GetEndTime());
    EXPECT_NE(c.Resolve<CampaignTheme>(), nullptr);
    // Its popup's backgrounds and the map button's background and sale badge.
    const CampaignPopupDatas& looks = entry->PopupDatas;
    EXPECT_TRUE(looks.CampaignPopupBuyerBg && looks.CampaignPopupNonBuyerBg &&
                looks.CampaignMapButtonBg && looks.CampaignMapButtonSale);
}

TEST(CampaignThemeShipped, ThePopupHoldsTheCardItsBuyButtonAndTheBeforeDiscountLabel) {
    // The test reads the templates as they are loaded and instantiates nothing, so it needs no
    // engine world.
    auto* popup = engine::AssetLibrary::Instance().Load<Popup>("popups/Popup_CampaignTheme");
    ASSERT_NE(popup, nullptr);
    auto* view = engine::AssetLibrary::Instance().Load<engine::ObjectTemplate>(
        "popups/views/View_CampaignTheme");
    ASSERT_NE(view, nullptr);
    auto* card = view->root()->GetComponentInChildren<CampaignThemeUI>(true);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->campaignBgTransform && card->sloganText && card->headText && card->badgeText);
    EXPECT_EQ(card->discountPercentageLocalizationKey, "%{0} Off");
    // The cast checks the concrete listener behind the card's button and gives access to its two
    // price labels. Another kind of button yields null and stops the test.
    auto* buy = dynamic_cast<CampaignThemeBuyButtonListener*>(card->_buyButton.Get());
    ASSERT_NE(buy, nullptr);
    EXPECT_TRUE(buy->priceText && buy->beforeDiscountPriceText);
    // Found by its path from the root, so renaming or moving an object along that path fails the
    // test.
    EXPECT_NE(view->root()->transform()->Find("Popup_Container/Panel/CloseButton"), nullptr);
}

}  // namespace
}  // namespace pev
