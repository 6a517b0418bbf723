/*
 * Checks the life bar, the life shop popup and the bar's button against real life models and a
 * real popup manager. Lives() builds a saved model, a display copy and a controller over both;
 * NewBar() and NewShop() then create components that get these injected, so Lives() has to come
 * first. The shop's reward flight is replaced by a recorder that never lands, and the cooldown by
 * a plain switch. The active scene name is global state that decides how the shop behaves, so
 * tests set it before they build the shop.
 */
#include "economy/life/life_shop_popup_ui.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "economy/life/fake_life_data_provider.h"
#include "economy/life/life_test_support.h"
#include "economy/life/life_top_bar_ui.h"
#include "foundation/player_data/consumable_names.h"
#include "foundation/player_data/transaction.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "startup/scenes/scene_listener.h"
#include "startup/scenes/scene_names.h"
#include "startup/signals/feature_signals.h"
#include "ui/buttons/button_rig.h"

namespace pev {
namespace {

class FakeCooldown : public IRewardedCampaignSystemController {
  public:
    // True means that the cooldown is running, and the shop then offers the grey button instead of
    // the video button.
    bool GetIsLifeBannerCampaignAvailable() const override { return cooling; }
    bool cooling = false;
};

// A flight that only notes its start; the test lands it.
class RecordingFlight : public InOutController<ConsumableData> {
  public:
    void StartInoutSequence(const ConsumableData& data, engine::Vector3 start, EndAction& onEnded,
                            std::shared_ptr<InOutControllerReferences> references,
                            const std::string& source, int layerOrder) override {
        // The base keeps the references, which a test reads back from the controller. The end
        // action is not run here, so the flight stays in the air.
        InOutController::StartInoutSequence(data, start, onEnded, references, source, layerOrder);
        // Copied so that the record does not depend on what the caller does with its change set
        // afterwards.
        flown = data.Copy();
        from = start;
        this->source = source;
        layer = layerOrder;
        ++starts;
    }
    ConsumableData flown;
    // These fields start with values the test does not expect, so one that was never written
    // cannot pass for the zero position or layer 20.
    engine::Vector3 from{9, 9, 9};
    std::string source = "?";
    int layer = -1;
    int starts = 0;
};

// The device's real time. Tests put the end of unlimited time an hour after it, so it cannot run
// out while they run.
std::int64_t DeviceNow() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

class LifeUiTest : public ::testing::Test {
  protected:
    LifeUiTest() {
        rig.bus->DeclareSignal<ICampaignSystem::OnRewardedBannerLifeDurationTimerFinished>();
        rig.bus->DeclareSignal<ICampaignSystem::OnRewardedBannerLifeWatched>();
        auto& c = *rig.container;
        // The lambdas read the members when something is resolved. Lives() replaces the models and
        // the controller for each case, and at this point they are still null, so binding the
        // instances here would inject null. The cooldown and the references stay the same objects
        // and can be bound directly.
        c.Bind<PlayerData>().FromMethod([this](di::InjectionContext&) { return model; });
        c.Bind<PlayerData>().WithId("UIPlayerData").FromMethod([this](di::InjectionContext&) {
            return display;
        });
        c.Bind<LifeController>().FromMethod([this](di::InjectionContext&) { return life; });
        c.Bind<IRewardedCampaignSystemController>().FromInstance(cooldown);
        c.Bind<InOutControllerReferences>().FromInstance(references);
        single = std::make_unique<engine::Sprite>();
        unlimited = std::make_unique<engine::Sprite>();
    }
    // The scene name is static and would otherwise leak into the tests that follow.
    ~LifeUiTest() override { SceneListener::SetActiveSceneName(""); }

    // The two copies start equal but are separate objects, so a test can tell which of them a
    // component follows. Both have a cap of 5. The controller catches up as soon as it is made.
    void Lives(std::int64_t lives, std::int64_t unlimitedEnd = 0) {
        model = test::LifeModel(lives, 5, test::kS, unlimitedEnd);
        display = test::LifeModel(lives, 5, test::kS, unlimitedEnd);
        life = std::make_shared<LifeController>(
            std::make_shared<FakeLifeDataProvider>(model, display), clock.provider);
    }

    LifeTopBarUI* NewBar() {
        auto* object = engine::GameObject::CreateUI("LifeBar");
        object->SetActive(false);
        auto* bar = rig.container->InstantiateComponent<LifeTopBarUI>(*object);
        bar->lifeImage = object->AddComponent<engine::Image>();
        bar->lifeCountText = engine::GameObject::CreateUI("Count", object->transform())
                                 ->AddComponent<engine::Text>();
        bar->plusButton = engine::GameObject::CreateUI("Plus", object->transform());
        bar->button = object->AddComponent<engine::Button>();
        bar->singleLifeIcon = single.get();
        bar->unlimitedLifeIcon = unlimited.get();
        // Activation comes last because the bar paints itself then and needs the fields set above.
        // Tests read the result without running a frame.
        object->SetActive(true);
        return bar;
    }
    LifeShopPopupUI* NewShop() {
        auto* object = engine::GameObject::CreateUI("LifeShop");
        object->SetActive(false);
        auto* shop = rig.container->InstantiateComponent<LifeShopPopupUI>(*object);
        shop->lifeIconImage = object->AddComponent<engine::Image>();
        shop->lifeCountText = engine::GameObject::CreateUI("Count", object->transform())
                                  ->AddComponent<engine::Text>();
        shop->videoRewardButton = engine::GameObject::CreateUI("Video", object->transform());
        shop->greyVideoRewardButton = engine::GameObject::CreateUI("Grey", object->transform());
        shop->singleLifeSprite = single.get();
        shop->unlimitedLifeSprite = unlimited.get();
        // A raw pointer to the current recorder, so a test that wants a fresh one must replace
        // flight before it calls NewShop().
        shop->defaultTInOutController = flight.get();
        object->SetActive(true);
        return shop;
    }
    // Puts the popup on the manager's stack only. The component under test comes from NewShop() as
    // an object of its own, so a shop that closes itself shows in the stack, and the tests destroy
    // the object separately.
    void OpenShop() {
        rig.manager->OpenPopup(kLifeShopPopup);
        rig.Settle();
    }
    // Searches the whole stack, so the shop also counts as open when another popup lies on top of
    // it.
    bool ShopOpen() const {
        for (const auto& popup : rig.manager->PopupStack())
            if (popup->name() == kLifeShopPopup) return true;
        return false;
    }

    test::ButtonRig rig{false, {kLifeShopPopup}};
    test::GameClock clock;
    std::shared_ptr<PlayerData> model;
    std::shared_ptr<PlayerData> display;
    std::shared_ptr<LifeController> life;
    std::shared_ptr<FakeCooldown> cooldown = std::make_shared<FakeCooldown>();
    std::shared_ptr<InOutControllerReferences> references =
        std::make_shared<InOutControllerReferences>();
    std::unique_ptr<RecordingFlight> flight = std::make_unique<RecordingFlight>();
    std::unique_ptr<engine::Sprite> single, unlimited;
};

TEST_F(LifeUiTest, TheBarShowsTheCountThePlusButtonAndTheUnlimitedIcon) {
    struct Case {
        const char* name;
        std::int64_t lives;
        bool unlimitedTime;
        bool canBuy;
        bool countShown;
        std::string count;
    };
    // Being below the cap makes lives buyable, and unlimited time overrides that: it hides the
    // count and the plus button and swaps the icon.
    for (const Case& c :
         {Case{"full", 5, false, false, true, "5"}, Case{"missing one", 4, false, true, true, "4"},
          Case{"unlimited", 5, true, false, false, ""}}) {
        SCOPED_TRACE(c.name);
        Lives(c.lives, c.unlimitedTime ? DeviceNow() + 3600 : 0);
        auto* bar = NewBar();
        EXPECT_EQ(bar->plusButton->activeSelf(), c.canBuy);
        EXPECT_EQ(bar->button->interactable(), c.canBuy);
        EXPECT_EQ(bar->lifeCountText->gameObject()->activeSelf(), c.countShown);
        // A hidden text may hold anything, so its content is compared only when it is shown.
        if (c.countShown) {
            EXPECT_EQ(bar->lifeCountText->text(), c.count);
        }
        EXPECT_EQ(bar->lifeImage->sprite(), c.unlimitedTime ? unlimited.get() : single.get());
        engine::Object::Destroy(bar->gameObject());
    }
}

TEST_F(LifeUiTest, TheBarFollowsTheDisplayCopy) {
    Lives(4);
    auto* bar = NewBar();
    // As a landing flight commits its share.
    ASSERT_TRUE(Transaction<ConsumableData>(display->ConsumableData())
                    .AddThenCommit(ConsumableData{ConsumableItem(ConsumableNames::Energy, 1)}));
    // There is no refresh call and no frame between the commit and this check, so the bar must
    // react to the change itself.
    EXPECT_EQ(bar->lifeCountText->text(), "5");
    EXPECT_FALSE(bar->plusButton->activeSelf());
}

TEST_F(LifeUiTest, TheVideoButtonsFollowTheLivesTheUnlimitedTimeAndTheCooldown) {
    // On the map the shop stays open when a life is there, which the case with one life relies on.
    SceneListener::SetActiveSceneName(SceneNames::Map);
    struct Case {
        const char* name;
        std::int64_t lives;
        bool unlimitedTime;
        bool cooling;
        bool video, grey;
    };
    // A button is offered only with no lives and no unlimited time; the cooldown then picks which
    // of the two. One life is enough to hide both, even though the bar is not full.
    for (const Case c : {Case{"none, no cooldown", 0, false, false, true, false},
                         Case{"none, cooling", 0, false, true, false, true},
                         Case{"one life", 1, false, false, false, false},
                         Case{"unlimited", 0, true, false, false, false}}) {
        SCOPED_TRACE(c.name);
        Lives(c.lives, c.unlimitedTime ? DeviceNow() + 3600 : 0);
        cooldown->cooling = c.cooling;
        auto* shop = NewShop();
        EXPECT_EQ(shop->videoRewardButton->activeSelf(), c.video);
        EXPECT_EQ(shop->greyVideoRewardButton->activeSelf(), c.grey);
        EXPECT_EQ(shop->lifeCountText->gameObject()->activeSelf(), !c.unlimitedTime);
        EXPECT_EQ(shop->lifeIconImage->sprite(), c.unlimitedTime ? unlimited.get() : single.get());
        engine::Object::Destroy(shop->gameObject());
    }
}

TEST_F(LifeUiTest, TheShopClosesItselfOnceALifeIsThereInTheLevelUnderEitherName) {
    struct Case {
        const char* scene;
        bool closes;
    };
    for (const Case c : {Case{SceneNames::Game, true}, Case{SceneNames::LevelCommon, true},
                         Case{SceneNames::Map, false}}) {
        SCOPED_TRACE(c.scene);
        SceneListener::SetActiveSceneName(c.scene);
        Lives(0);
        OpenShop();
        auto* shop = NewShop();
        rig.Settle();
        // Shows that the popup does not close at zero lives, so a later close can only be due to
        // the added lives.
        ASSERT_TRUE(ShopOpen()) << "no life yet";
        // The first flag passes the lives on to the display copy too, so both go from 0 to 5.
        life->AddLife(5, true, "LifeShop", true);
        rig.Settle();
        EXPECT_EQ(ShopOpen(), !c.closes);
        // On the map the popup is still open here, and left on the stack it would make the next
        // case see an open shop.
        rig.manager->CloseAllPopups();
        rig.Settle();
        engine::Object::Destroy(shop->gameObject());
    }
}

TEST_F(LifeUiTest, AWatchedVideoFliesALifeOnTheMapAndClosesTheShop) {
    struct Case {
        const char* scene;
        bool flies;
    };
    for (const Case c : {Case{SceneNames::Map, true}, Case{SceneNames::LevelCommon, false}}) {
        SCOPED_TRACE(c.scene);
        SceneListener::SetActiveSceneName(c.scene);
        Lives(0);
        // A new recorder per case starts its count at zero. It must be in place before NewShop()
        // takes its address.
        flight = std::make_unique<RecordingFlight>();
        OpenShop();
        auto* shop = NewShop();
        // The placement has put the life into the saved model before the signal.
        model->ConsumableData().Item(ConsumableNames::Energy)->SetAmount(1);
        // The shop closes in both scenes, but only on the map does it start a flight.
        rig.bus->Fire(ICampaignSystem::OnRewardedBannerLifeWatched{});
        rig.Settle();
        EXPECT_FALSE(ShopOpen());
        EXPECT_EQ(flight->starts, c.flies ? 1 : 0);
        if (c.flies) {
            auto energy = flight->flown.Item(ConsumableNames::Energy);
            ASSERT_TRUE(energy);
            EXPECT_EQ(energy->Amount(), 1);
            EXPECT_EQ(flight->layer, 20);
            EXPECT_EQ(flight->source, "");
            EXPECT_EQ(flight->from, (engine::Vector3{0, 0, 0}));
            EXPECT_EQ(flight->_inOutControllerReferences, references);
        }
        // The saved model has held 1 since before the signal, and the recorder never adds anything
        // to the display copy. A value other than 0 would mean that the shop had written there
        // itself and the life would show before it lands.
        EXPECT_EQ(display->ConsumableData()[ConsumableNames::Energy]->Amount(), 0)
            << "the display copy waits for the landing";
        rig.manager->CloseAllPopups();
        rig.Settle();
        engine::Object::Destroy(shop->gameObject());
    }
}

TEST_F(LifeUiTest, TheBarButtonOpensTheShopAndActivatesOnlyWhileLivesCanBeBought) {
    struct Case {
        const char* name;
        std::int64_t lives;
        bool unlimitedTime;
        bool activates;
    };
    // The unlimited case has 2 of 5 lives, so it is the unlimited time alone that keeps the button
    // off.
    for (const Case c : {Case{"missing one", 4, false, true}, Case{"full", 5, false, false},
                         Case{"unlimited", 2, true, false}}) {
        SCOPED_TRACE(c.name);
        Lives(c.lives, c.unlimitedTime ? DeviceNow() + 3600 : 0);
        auto* object = engine::GameObject::CreateUI("LifeBarButton");
        // Starts switched off, so an active button can only come from TryActivateButton().
        object->AddComponent<engine::Button>()->SetInteractable(false);
        auto* listener = rig.container->InstantiateComponent<LifeBarButtonListener>(*object);
        listener->TryActivateButton();
        EXPECT_EQ(listener->Button()->interactable(), c.activates);
        // Switched on by hand so that the press gets through in the cases that left it off:
        // opening the shop does not itself depend on the lives.
        listener->Button()->SetInteractable(true);
        listener->Button()->Press();
        rig.Settle();
        EXPECT_TRUE(ShopOpen());
        rig.manager->CloseAllPopups();
        rig.Settle();
        engine::Object::Destroy(object);
    }
}

}  // namespace
}  // namespace pev
