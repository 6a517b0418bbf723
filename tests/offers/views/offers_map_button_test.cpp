/*
 * Tests the controller that shows the running offer's button on the map, using real engine objects
 * and an offer system booted for the test. The controller puts an instance of the offer's button
 * template under a parent object and switches that parent on or off. The tests then drive the hub
 * through purchases, the offer timer and the test popup, and read the result from the parent's
 * children.
 */
#include "offers/views/common/offers_map_button_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "offers/offers_test_support.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/object_template.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

// Traditional has a range that covers the present from the start, so it is the offer a plain boot
// picks. Growing has a button template but no range until a test gives it one.
class OffersMapButtonTest : public test::OffersWorld {
  protected:
    OffersMapButtonTest() {
        for (const char* name : OfferKindNames::InPriority) probes[name];
        WriteTraditionalResource(test::TraditionalDocument(1, {Today()}));
        traditionalMapButton = Template("Traditional");
        probes[OfferKindNames::Growing].mapButton = Template("Growing");
        parentObject = engine::GameObject::Create("OffersMapButtonParent");
        // Starts inactive, so an "on:" result shows that the controller switched it on.
        parentObject->SetActive(false);
        holderObject = engine::GameObject::Create("Holder");
    }
    ~OffersMapButtonTest() override {
        // A test may have destroyed the holder already and set it to null. The frame lets the
        // destroys finish before the hub is released and the templates are unloaded; the asset
        // library is shared, so its entries would otherwise outlast the test.
        if (holderObject) engine::Object::Destroy(holderObject);
        engine::Object::Destroy(parentObject);
        world.RunFrame();
        hub.reset();
        for (const char* key : {"tests/offers/Button_Traditional", "tests/offers/Button_Growing"})
            engine::AssetLibrary::Instance().Unload(key);
    }
    // Loads a template that is a bare root without components or children. Its name differs from
    // the "OffersMapButton" the tests expect, so that name is given to the instance later.
    static const engine::ObjectTemplate* Template(const std::string& kind) {
        const nlohmann::json document = {
            {"type", "ObjectTemplate"},
            {"root", {{"name", "Button_" + kind}, {"components", nlohmann::json::array()}}}};
        return dynamic_cast<engine::ObjectTemplate*>(
            engine::AssetLibrary::Instance().LoadFromJson("tests/offers/Button_" + kind, document));
    }
    // Worked out from the clock at the time of the call, so a range taken before the clock moves
    // doesn't follow it.
    test::Range Today() const {
        return {clock->now - TimeSpan::FromHours(1), clock->now + TimeSpan::FromDays(1)};
    }
    void BootWithButton() {
        Boot();
        hub = std::make_shared<OfferSystemController>(nullptr, tierManager, handler, odm->Model);
        button = holderObject->AddComponent<OffersMapButtonController>();
        // The parent must be set before Construct, because the button is already in place when
        // Construct returns, with no frame run in between.
        button->offersMapButtonParent = parentObject->transform();
        button->Construct(hub, di::Container::Create());
    }
    // What the parent shows: "off" or "on:" and its children's names.
    std::string Shown() {
        world.RunFrame();  // destroys land at the frame's end
        std::string text = parentObject->activeSelf() ? "on:" : "off:";
        auto* parent = parentObject->transform();
        for (std::size_t i = 0; i < parent->childCount(); ++i)
            text += " " + parent->GetChild(i)->gameObject()->name();
        return text;
    }
    void Bought(const std::string& id) {
        hub->OnPurchaseSucceeded(
            IAPOffersProduct::CreateInstance(ProductID{id, id, id}, 1.99f, {}, ConsumableData{}),
            1.99, "USD");
    }

    test::EngineWorld world;
    engine::GameObject* parentObject = nullptr;
    engine::GameObject* holderObject = nullptr;
    std::shared_ptr<OfferSystemController> hub;
    OffersMapButtonController* button = nullptr;
};

TEST_F(OffersMapButtonTest, NoOfferOrBelowTheGateShowsNoButtonAndLeavesTheParent) {
    // Must come before the boot. The Traditional range is open here too, so the level alone makes
    // the difference from the next test.
    core->SetCurrentLevel(3);
    BootWithButton();
    EXPECT_EQ(Shown(), "off:");
    EXPECT_EQ(button->MapButtonInstance(), nullptr);
}

TEST_F(OffersMapButtonTest, TheRunningOffersButtonStaysUntilSoldOutAndGoesAtTheEnd) {
    BootWithButton();
    ASSERT_EQ(ActiveName(), OfferKindNames::Traditional);
    EXPECT_EQ(Shown(), "on: OffersMapButton");
    // A product that is not the offer's leaves it.
    Bought("kestro_101_coins");
    EXPECT_EQ(Shown(), "on: OffersMapButton");
    Bought("trad_v1_t1");
    EXPECT_EQ(Shown(), "off:");

    // The end of the offer shows the next one's button.
    clock->now += TimeSpan::FromDays(2);
    // The clock has moved two days, past the end of the Traditional range, so Today() gives
    // Growing a range around the new time.
    probes[OfferKindNames::Growing].ranges = {Today()};
    ASSERT_TRUE(hub->OnTimerFinished());
    ASSERT_EQ(ActiveName(), OfferKindNames::Growing);
    EXPECT_EQ(Shown(), "on: OffersMapButton");
    EXPECT_EQ(button->MapButtonInstance()->transform()->childCount(), 0u);
}

TEST_F(OffersMapButtonTest, AForcedOfferReplacesTheButton) {
    BootWithButton();
    engine::GameObject* before = button->MapButtonInstance();
    ASSERT_NE(before, nullptr);
    // Growing has no range in this test; the choice takes effect with the click on the next line.
    holder->SetOfferViaTestPopup(OfferKindNames::Growing);
    hub->OnOfferTestPopupButtonClicked();
    ASSERT_EQ(ActiveName(), OfferKindNames::Growing);
    EXPECT_EQ(Shown(), "on: OffersMapButton");
    // Both kinds' buttons have the same name, so only the changed pointer shows that the instance
    // was replaced.
    EXPECT_NE(button->MapButtonInstance(), before);
}

// The button instance hangs under the parent and not under the holder, so it outlives the
// controller. The same purchase closes the button in the earlier test; here it has to stay.
TEST_F(OffersMapButtonTest, ADestroyedHolderHearsNoMore) {
    BootWithButton();
    engine::Object::Destroy(holderObject);
    holderObject = nullptr;
    // Destruction takes effect at the end of a frame, so without this the controller would still
    // be alive for the purchase.
    world.RunFrame();
    Bought("trad_v1_t1");  // would close the button through a dangling holder
    EXPECT_EQ(Shown(), "on: OffersMapButton");
}

}  // namespace
}  // namespace pev
