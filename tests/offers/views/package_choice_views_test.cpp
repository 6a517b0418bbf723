/*
 * Checks the buy buttons, discount badge and package views of the choose-one and pick-one-buy-all
 * offers against documents written by each test. The fixture selects the real offer kinds but
 * leaves booting to the test, which first writes the resource for the one kind it wants running.
 * Views are then given the controllers, converters and tier manager, and the tier is raised to see
 * which values are read again and which are kept.
 */
#include "offers/views/choose_one/package_choice_views.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "offers/offers_test_support.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

// The choose-one and pick-one-buy-all screens' pieces over the real kinds, one kind in range.
class PackageChoiceViewsTest : public test::OffersWorld {
  protected:
    // Traditional gets a document with no date ranges, so it does not run and the kind written by
    // the test becomes the active one. Boot() is left out because that resource has to be written
    // first.
    PackageChoiceViewsTest() {
        UseRealKinds();
        WriteTraditionalResource(test::TraditionalDocument(1, {}));
    }
    // The frame after Destroy() lets the destruction finish while `world` and the offer
    // controllers still exist.
    ~PackageChoiceViewsTest() override {
        for (auto* object : objects_) engine::Object::Destroy(object);
        world.RunFrame();
    }
    test::Range Today() const {
        return {clock->now - TimeSpan::FromHours(1), clock->now + TimeSpan::FromDays(1)};
    }
    // The fixture keeps the pointer and destroys the object at the end, so a test must not destroy
    // it as well.
    engine::GameObject* Object(const char* name) {
        objects_.push_back(engine::GameObject::Create(name));
        return objects_.back();
    }
    // Kind appears in the parameters only through its nested types, so it cannot be deduced and
    // the caller has to name it, as in Button<ChooseOneViews>(...).
    template <class Kind>
    PackageChoiceOfferBuyButtonListener<Kind>* Button(int order,
                                                      std::shared_ptr<typename Kind::Controller> c,
                                                      std::shared_ptr<typename Kind::Converter> v) {
        auto* object = Object("BuyButton");
        object->AddComponent<engine::Button>();
        // The order number is set while the component is being added, so it is in place before
        // Constructor(), after which productID names the package.
        auto* button = object->AddComponent<PackageChoiceOfferBuyButtonListener<Kind>>(
            [&](PackageChoiceOfferBuyButtonListener<Kind>& b) { b.orderNumber = order; });
        button->Construct({}, {}, {});
        button->Constructor(c, v, tierManager);
        return button;
    }

    test::EngineWorld world;

  private:
    std::vector<engine::GameObject*> objects_;
};

TEST_F(PackageChoiceViewsTest, EachButtonSellsItsPackageAndTellsItsOwnProductInTheClick) {
    WriteResource(OfferConfigPaths::ChooseOne,
                  test::PackageListDocument("ChooseOneOfferTierList", "co", 1, {Today()}, 3));
    Boot();
    ASSERT_EQ(ActiveName(), OfferKindNames::ChooseOne);
    chooseOne->SetSource("map");
    std::vector<std::string> clicks;
    auto subscription =
        chooseOne->OnOfferPopupClickAction([&](const std::string& source, const std::string& item) {
            clicks.push_back(source + "/" + item);
        });
    // Orders count from zero: 2 is the last of the document's three packages, and its product ID
    // ends in "_2".
    auto* third = Button<ChooseOneViews>(2, chooseOne, chooseOneConverter);
    EXPECT_EQ(third->productID, "co_v1_t1_2");
    third->Button()->onClick.Invoke();  // the store is not ready: the click is still told
    EXPECT_EQ(clicks, std::vector<std::string>{"chooseone_map/co_v1_t1_2"});

    // Disabled and enabled again after the tier rose: the new tier's package.
    tierManager->IncreaseTierLevel("ChooseOneController");
    third->gameObject()->SetActive(false);
    // Neither the higher tier nor disabling the button changes the product. The tier is read again
    // on enabling, which turns "t1" into "t2" while the order stays 2.
    EXPECT_EQ(third->productID, "co_v1_t1_2");
    third->gameObject()->SetActive(true);
    EXPECT_EQ(third->productID, "co_v1_t2_2");
}

TEST_F(PackageChoiceViewsTest, ThePickOneBuyAllBadgeShowsTheFourthPackagesDiscountAlsoAtZero) {
    WriteResource(OfferConfigPaths::PickOneBuyAll,
                  test::PackageListDocument("PickOneBuyAllOfferTierList", "poba", 1, {Today()}, 4));
    Boot();
    ASSERT_EQ(ActiveName(), OfferKindNames::PickOneBuyAll);
    auto* badge = Object("Badge")->AddComponent<engine::Text>();
    auto* screen = Object("Screen")->AddComponent<PickOneBuyAllOfferUIManager>(
        [&](PickOneBuyAllOfferUIManager& m) { m.badgeText = badge; });
    screen->Construct(pickOneConverter, tierManager);
    screen->SetUI();
    // The fourth package of the documents has no discount; the third has 20.
    EXPECT_NE(badge->text().find('0'), std::string::npos) << badge->text();
    // Needed beside the check for '0', which a badge wrongly showing the third package's 20 would
    // also pass.
    EXPECT_EQ(badge->text().find("20"), std::string::npos) << badge->text();

    // A package view keeps the tier it read when the window was made.
    auto* view = Object("Package")->AddComponent<PickOneBuyAllOfferStepViewUI>(
        [](PickOneBuyAllOfferStepViewUI& v) { v.orderNumber = 1; });
    view->Construct(pobadm->Model, pickOne, pickOneConverter, tierManager);
    const std::string shown = view->Contents().ToString();
    tierManager->IncreaseTierLevel("ChooseOneController");
    EXPECT_EQ(view->Contents().ToString(), shown);
    // Two empty texts would be equal too; finding 101 shows that the view really read its
    // package's contents.
    EXPECT_NE(shown.find("101"), std::string::npos) << shown;
}

}  // namespace
}  // namespace pev
