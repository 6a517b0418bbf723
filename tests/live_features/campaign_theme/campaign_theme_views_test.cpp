// The theme campaign's views: the "Session" element's opening rule and wait, the map button's
// rule and purchase, and the popup's price before the discount and its badge.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "live_features/campaign_theme/campaign_theme_opening_cases.h"
#include "live_features/campaign_theme/campaign_theme_sequence_controller_new.h"
#include "live_features/campaign_theme/views/campaign_theme_views.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ui/button.h"
#include "support/log_capture.h"
#include "ui/buttons/button_rig.h"

namespace pev {
namespace {

// One running entry with its two packages (big 9.99 for buyers at 50 %, small 5 at 30 %).
class CampaignThemeViewsTest : public ::testing::Test {
  protected:
    CampaignThemeViewsTest() {
        big = Package("tests/campaign_theme/Big", "theme_big", 9.99f);
        small = Package("tests/campaign_theme/Small", "theme_small", 5.0f);
        entry->ValidLevel = 10;
        entry->BigPackageProductSO = big;
        entry->SmallPackageProductSO = small;
        entry->DiscountPerBuyer = 50;
        entry->DiscountPerNonBuyer = 30;
        // The list is given a raw pointer, and `entry` keeps the object alive for the whole test.
        // It is the same object, so a test that edits the entry's discounts changes what the views
        // find at campaign index 0.
        datas->_datas.emplace_back(entry.get());
        model->SetCurrentCampaignIndex(0);
        model->SetIsActive(true);
        // Level 20 lies above both thresholds in use, ValidLevel 10 for the button and 14 for the
        // element, so a test that sets no level is not stopped by one.
        core->SetCurrentLevel(20);
        rig.container->Bind<CampaignThemeDataModel>().FromInstance(model);
        rig.container->Bind<CoreDataModel>().FromInstance(core);
        rig.container->Bind<CampaignThemeDataSO>().FromInstance(datas);
    }
    ~CampaignThemeViewsTest() override {
        // The library is reached through Instance() and outlives the fixture, so the two packages
        // are unloaded by key. `big` and `small` are borrowed from it and must not be deleted.
        for (const char* key : {"tests/campaign_theme/Big", "tests/campaign_theme/Small"})
            engine::AssetLibrary::Instance().Unload(key);
    }
    // Builds a package asset from JSON under the key, first dropping what an earlier test may have
    // left there. The three store ids are the same, so ProductID() does not depend on which store
    // is chosen.
    static KestrovaIAPPackageProductSO* Package(const std::string& key, const std::string& id,
                                                float price) {
        auto& library = engine::AssetLibrary::Instance();
        library.Unload(key);
        library.LoadFromJson(
            key, {{"type", "KestrovaIAPPackageProductSO"},
                  {"fields",
                   {{"_productID",
                     {{"ProductIdAndroid", id}, {"ProductIdAmazon", id}, {"ProductIdIOS", id}}},
                    {"_defaultPrice", price}}}});
        return library.Load<KestrovaIAPPackageProductSO>(key);
    }
    // Gives a new element over the same models. The shown mark lives in the model and not in the
    // element, so a second element can tell that the first has opened its popup.
    CampaignThemeSequenceControllerNew Element() {
        return CampaignThemeSequenceControllerNew(rig.manager,
                                                  di::Optional<CampaignThemeDataModel>(model),
                                                  di::Optional<CoreDataModel>(core));
    }

    test::ButtonRig rig{false, {"Popup_CampaignTheme"}};
    test::LogCapture log;
    std::shared_ptr<CampaignThemeDataModel> model = std::make_shared<CampaignThemeDataModel>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<CampaignThemeDataSO> datas = std::make_shared<CampaignThemeDataSO>();
    std::shared_ptr<CampaignThemeDatas> entry = std::make_shared<CampaignThemeDatas>();
    KestrovaIAPPackageProductSO* big = nullptr;
    KestrovaIAPPackageProductSO* small = nullptr;
};

TEST_F(CampaignThemeViewsTest, TheElementOpensFromLevelFourteenOncePerPeriodUnlessBought) {
    for (const auto& c : test::kCampaignThemeOpeningCases) {
        SCOPED_TRACE(c.level);
        c.Apply(*core, *model);
        auto element = Element();
        // Just the rule is asked here; nothing opens, so the rows need no settling or closing
        // between them.
        EXPECT_EQ(element.HasAction(), c.opens);
    }
    CampaignThemeSequenceControllerNew uncomposed(rig.manager, {}, {});
    EXPECT_FALSE(uncomposed.HasAction()) << "without the feature's model";
}

TEST_F(CampaignThemeViewsTest, TheElementWaitsForItsOwnPopupAndMarksThePeriodShown) {
    core->SetCurrentLevel(14);
    auto element = Element();
    // The task stays unfinished across the next steps: it ends when the element's own popup
    // closes, not when that popup opens.
    auto task = element.StartTaskAsync({});
    rig.Settle();
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_TRUE(model->CanPopupShow());
    rig.manager->OpenPopupAdditively("Popup_A");
    rig.Settle();
    rig.manager->ClosePopup(rig.manager->GetPopupWithGiveName("Popup_A"));
    rig.Settle();
    EXPECT_FALSE(task.IsCompleted()) << "another popup's close is not its own";
    rig.manager->ClosePopup(rig.manager->GetPopupWithGiveName("Popup_CampaignTheme"));
    rig.Settle();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(Element().HasAction()) << "once per period";
}

TEST(CampaignThemeElement, AnElementWhosePopupCannotOpenEndsAtOnce) {
    test::ButtonRig bare;
    test::LogCapture log;
    auto model = std::make_shared<CampaignThemeDataModel>();
    model->SetIsActive(true);
    auto core = std::make_shared<CoreDataModel>();
    core->SetCurrentLevel(14);
    CampaignThemeSequenceControllerNew element(bare.manager,
                                               di::Optional<CampaignThemeDataModel>(model),
                                               di::Optional<CoreDataModel>(core));
    // Proves that the rule lets the element start, so the task's early end below is due to the
    // popup that fails to open.
    ASSERT_TRUE(element.HasAction());
    auto task = element.StartTaskAsync({});
    bare.Settle();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(log.Contains("Popup_CampaignTheme did not open"));
    EXPECT_FALSE(model->CanPopupShow()) << "still to be shown this period";
}

// The button compares strictly with ValidLevel: with 10 there, level 10 hides it and level 11
// shows it. The element's threshold of 14 plays no part.
TEST_F(CampaignThemeViewsTest, TheMapButtonShowsFromTheLevelAfterTheValidOneUntilBought) {
    auto* object = engine::GameObject::CreateUI("MapButton");
    // Kept inactive while it is wired, so that activation at SetActive(true) finds the models and
    // campaignButton in place.
    object->SetActive(false);
    auto* button = object->AddComponent<CampaignThemeButton>();
    button->Construct(model, {}, core, datas, nullptr);
    button->campaignButton = engine::GameObject::CreateUI("Shown", object->transform());
    for (const auto& [level, shown] : {std::pair{10, false}, std::pair{11, true}}) {
        core->SetCurrentLevel(level);
        EXPECT_EQ(button->ShouldShow(), shown) << level;
    }
    object->SetActive(true);
    EXPECT_TRUE(button->campaignButton->activeSelf());

    auto other = std::make_shared<KestrovaIAPPackageProductSO>();
    button->OnPurchaseSuccess(other, 1.0, "USD");
    EXPECT_TRUE(button->campaignButton->activeSelf()) << "another product changes nothing";
    // The aliasing constructor points at `small` but shares ownership with datas. The asset
    // library holds `small`, and a plain shared_ptr made from the raw pointer would delete an
    // object it does not own.
    button->OnPurchaseSuccess(std::shared_ptr<KestrovaIAPPackageProductSO>(datas, small), 5.0,
                              "USD");
    EXPECT_FALSE(button->campaignButton->activeSelf()) << "the small package hides it at once";

    // The level is still 11 from the loop, so the level rule passes and the bought flag alone
    // turns the answer to false.
    model->SetHasPlayerBought(true);
    EXPECT_FALSE(button->ShouldShow());
}

// A non-buyer sees the small package: 5 at 50 percent off was 5 / 0.5 = 10, hence "$10". A buyer
// sees the big one at 9.99. No earlier price can be worked out from a 100 percent discount, so
// that text is hidden.
TEST_F(CampaignThemeViewsTest, ThePriceBeforeTheDiscountFollowsTheBuyerAndHidesAtAFullDiscount) {
    struct Case {
        bool buyer;
        int discount;
        const char* price;
        const char* before;  // null: hidden
    };
    for (const Case c : {Case{false, 50, "$5", "$10"}, Case{true, 50, "$9.99", "$18.99"},
                         Case{false, 100, "$5", nullptr}}) {
        SCOPED_TRACE(c.discount);
        core->SetIsBuyer(c.buyer);
        // Both discounts get the same value, so the buyer flag changes which package is priced and
        // not the percentage.
        entry->DiscountPerBuyer = entry->DiscountPerNonBuyer = c.discount;
        auto* object = engine::GameObject::CreateUI("Buy");
        object->SetActive(false);
        object->AddComponent<engine::Button>();
        auto* buy = rig.container->InstantiateComponent<CampaignThemeBuyButtonListener>(*object);
        buy->priceText = engine::GameObject::CreateUI("Price", object->transform())
                             ->AddComponent<engine::Text>();
        buy->beforeDiscountPriceText = engine::GameObject::CreateUI("Before", object->transform())
                                           ->AddComponent<engine::Text>();
        // Activation fills the texts, so both text fields must be assigned before it.
        object->SetActive(true);
        EXPECT_EQ(buy->priceText->text(), c.price);
        EXPECT_EQ(buy->beforeDiscountPriceText->gameObject()->activeSelf(), c.before != nullptr);
        if (c.before) {
            EXPECT_EQ(buy->beforeDiscountPriceText->text(), c.before);
        }
        engine::Object::Destroy(object);
    }
}

TEST_F(CampaignThemeViewsTest, AnUntranslatedBadgeKeyShowsThePercentBeforeTheNumber) {
    auto* object = engine::GameObject::CreateUI("Card");
    object->SetActive(false);
    auto* card = object->AddComponent<CampaignThemeUI>();
    card->badgeText =
        engine::GameObject::CreateUI("Badge", object->transform())->AddComponent<engine::Text>();
    card->discountPercentage = 30;
    // The card is still inactive, so the text checked below comes from this call and not from an
    // opening.
    card->SetDiscountBadgeText("30");
    EXPECT_EQ(card->badgeText->text(), "%30 Off");
}

TEST_F(CampaignThemeViewsTest, TheCardShowsTheBuyersBackgroundOnceHoweverOftenItOpens) {
    auto* original = engine::GameObject::CreateUI("BuyerBackground");
    auto backgroundTemplate = engine::ObjectTemplate::FromObject(*original);
    engine::Object::Destroy(original);
    // The entry borrows the template through a raw pointer, so backgroundTemplate has to outlive
    // the activations below.
    entry->PopupDatas.CampaignPopupBuyerBg = backgroundTemplate.get();
    core->SetIsBuyer(true);
    auto* object = engine::GameObject::CreateUI("Card");
    object->SetActive(false);
    auto* card = rig.container->InstantiateComponent<CampaignThemeUI>(*object);
    auto* node = engine::GameObject::CreateUI("Background", object->transform());
    card->campaignBgTransform = node->transform();
    // One card is opened three times; a clone for each activation would leave three children under
    // the node where one is expected.
    for (int opening = 0; opening < 3; ++opening) {
        object->SetActive(true);
        object->SetActive(false);
    }
    rig.RunFrames(2);
    EXPECT_EQ(node->transform()->childCount(), 1u);
    ASSERT_NE(card->ProductData(), nullptr);
    EXPECT_EQ(card->ProductData()->ProductID(), "theme_big") << "a buyer sees the big package";
    EXPECT_FLOAT_EQ(card->discountPercentage, 50.0f);
}

}  // namespace
}  // namespace pev
