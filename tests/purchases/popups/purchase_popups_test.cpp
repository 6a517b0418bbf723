/*
 * Drives the popups around a purchase and compares the popup stack after the steps. The first
 * fixture sends start, success and failure calls to the router, which puts up a processing popup
 * and then swaps it for the one that fits the product and the scene. The second begins where a
 * purchase is granted but not confirmed, presses the confirm button and checks the display
 * balance, the signal and what is left open. Settle has to run between an action and a look at the
 * stack.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/models/player_data_synchronizer.h"
#include "gameplay/loop/game_state_manager.h"
#include "purchases/popups/in_app_process_popup_controller.h"
#include "purchases/popups/purchase_complete_button_listener.h"
#include "purchases/products/kestrova_products.h"
#include "startup/scenes/scene_listener.h"
#include "startup/signals/match3d_signals.h"
#include "ui/buttons/button_rig.h"

namespace pev {
namespace {

using test::ButtonRig;

// Both rigs get this list, which covers each popup name that the tests below open or expect. It
// also holds names that no case ends on, such as the life banner's own popup: the life banner case
// expects the package popup instead.
const std::vector<std::string> kPopups = {
    "Popup_PurchaseProcessing",
    "Popup_PurchaseFailed",
    "Screen_InApp",
    "Popup_PurchaseCompleteSingle_InOut",
    "Popup_PurchaseCompleteSingle_Simple",
    "Popup_PurchaseCompleteMultiple_InOut",
    "Popup_PurchaseCompleteMultiple_Simple",
    "Popup_EndlessTreasurePurchaseCompleteMultiple_Simple",
    "Popup_Offer_PurchaseComplete_Multiple",
    "Popup_Offer_Banner_PurchaseComplete_Inout_Multiple",
    "Popup_Offer_Banner_PurchaseComplete_Simple_Multiple",
    "Popup_Offer_Life_Banner_PurchaseComplete_Simple_Multiple",
    "Popup_RemoveAdsCampaign",
    "Popup_RetryLevel",
    "Popup_RetryLevel_Hard",
    "Popup_LoseScreen",
};

// Names come out bottom first, with the active popup last. A null entry turns into "?", so a
// comparison fails with a readable stack instead of a crash.
std::vector<std::string> StackOf(const PopupManager& manager) {
    std::vector<std::string> names;
    for (const auto& popup : manager.PopupStack()) names.push_back(popup ? popup->name() : "?");
    return names;
}

class PurchasePopupsTest : public ::testing::Test {
  protected:
    // Has to be declared before router, whose initialiser reads manager and runner from it.
    // Members are destroyed in reverse order, so the rig also outlives the router.
    ButtonRig rig{false, kPopups};
    std::shared_ptr<InAppProcessPopupController> router =
        std::make_shared<InAppProcessPopupController>(nullptr, rig.manager,
                                                      engine::Ref<CoroutineRunner>(rig.runner));

    ~PurchasePopupsTest() override { router->Dispose(); }

    // Opens the names in the order given, so the last one ends on top.
    void Open(const std::vector<std::string>& names) {
        for (const auto& name : names) rig.manager->OpenPopup(name, true);
        rig.Settle();
    }
    std::vector<std::string> Stack() const { return StackOf(*rig.manager); }

    // These products get no ids or rewards from the test, so only their kind and the scene are
    // left to decide the popup.
    template <class Kind>
    IAPControllerBase::ProductPtr Make() {
        return std::make_shared<Kind>();
    }
};

TEST_F(PurchasePopupsTest, TheCompletePopupFollowsTheProductKindAndTheScene) {
    struct Case {
        const char* what;
        IAPControllerBase::ProductPtr product;
        const char* scene;
        std::vector<std::string> before;  // beneath the processing popup
        // The full stack expected after a success, so it also tells whether what lay beneath was
        // closed.
        std::vector<std::string> after;
    };
    // On the map, single and package products get the InOut popups; in a level they get the Simple
    // ones, and Screen_InApp beneath is closed too. An offer has its own popup on the map but
    // shares the package's in a level. The piggy bank gets no complete popup, and the retry popup
    // beneath it stays. An unknown kind still clears Screen_InApp though nothing replaces it, and
    // a null product only takes away the processing popup.
    const std::vector<Case> cases = {
        {"single on the map",
         Make<KestrovaIAPSingleProductSO>(),
         "Map",
         {},
         {"Popup_PurchaseCompleteSingle_InOut"}},
        {"single in a level",
         Make<KestrovaIAPSingleProductSO>(),
         "LevelCommon",
         {"Screen_InApp"},
         {"Popup_PurchaseCompleteSingle_Simple"}},
        {"package on the map",
         Make<KestrovaIAPPackageProductSO>(),
         "Map",
         {},
         {"Popup_PurchaseCompleteMultiple_InOut"}},
        {"package in a level",
         Make<KestrovaIAPPackageProductSO>(),
         "LevelCommon",
         {"Screen_InApp"},
         {"Popup_PurchaseCompleteMultiple_Simple"}},
        {"piggy bank",
         Make<IAPPiggyBankProductSO>(),
         "Map",
         {"Popup_RetryLevel"},
         {"Popup_RetryLevel"}},
        {"endless treasure on the map",
         Make<IAPEndlessTreasureProductSO>(),
         "Map",
         {},
         {"Popup_EndlessTreasurePurchaseCompleteMultiple_Simple"}},
        {"endless treasure in a level",
         Make<IAPEndlessTreasureProductSO>(),
         "LevelCommon",
         {"Screen_InApp"},
         {"Popup_EndlessTreasurePurchaseCompleteMultiple_Simple"}},
        {"offer on the map",
         Make<IAPOffersProduct>(),
         "Map",
         {},
         {"Popup_Offer_PurchaseComplete_Multiple"}},
        {"offer made from a package on the map",
         IAPOffersProduct::CreateInstance({"o", "o", "o"}, 4.99f, {}, ConsumableData{}),
         "Map",
         {},
         {"Popup_Offer_PurchaseComplete_Multiple"}},
        {"offer in a level",
         Make<IAPOffersProduct>(),
         "LevelCommon",
         {"Screen_InApp"},
         {"Popup_PurchaseCompleteMultiple_Simple"}},
        {"play-on banner in a level",
         Make<IAPPlayOnBannersProduct>(),
         "LevelCommon",
         {},
         {"Popup_Offer_Banner_PurchaseComplete_Simple_Multiple"}},
        {"life banner on the map",
         Make<IAPLifeBannersProduct>(),
         "Map",
         {},
         {"Popup_PurchaseCompleteMultiple_InOut"}},
        {"unknown kind", Make<IAPProduct<ConsumableData>>(), "LevelCommon", {"Screen_InApp"}, {}},
        {"no product", nullptr, "Map", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one rig, so the popups of the case before must be gone before the next
        // stack is built.
        rig.manager->CloseAllPopups();
        rig.Settle();
        // The scene name is static state outside the rig, so each case sets its own before the
        // router is called.
        SceneListener::SetActiveSceneName(c.scene);
        Open(c.before);
        router->OnPurchaseStarted();
        rig.Settle();
        std::vector<std::string> processing = c.before;
        processing.push_back("Popup_PurchaseProcessing");
        // Checked on its own, because a processing popup that never opened could leave the same
        // final stack.
        EXPECT_EQ(Stack(), processing);
        router->OnPurchaseSucceeded(c.product, 1.99, "USD");
        rig.Settle();
        EXPECT_EQ(Stack(), c.after);
    }
    // Looked at once for the whole table, the null product included.
    EXPECT_FALSE(rig.log.Contains("Exception on InAppProcessPopupController"));
}

TEST_F(PurchasePopupsTest, AFailureReplacesTheProcessingPopup) {
    Open({"Screen_InApp"});
    router->OnPurchaseStarted();
    rig.Settle();
    // A failure takes away only the processing popup; Screen_InApp stays, unlike after a success
    // in a level.
    router->OnPurchaseFailed(nullptr, "UserCancelled", "");
    rig.Settle();
    EXPECT_EQ(Stack(), (std::vector<std::string>{"Screen_InApp", "Popup_PurchaseFailed"}));
}

// The level's retry popup after a loss: the variant's hard edition.
class HardRetry : public IHardLevelRetryVariant {
  public:
    std::string SetLevelString() override { return "Popup_RetryLevel_Hard"; }
    std::string SetLevelString(const std::string& popup) override {
        asked = popup;
        return "Popup_RetryLevel_Hard";
    }
    // Only the overload with an argument writes this, so a test can tell that it was called and
    // with which popup name.
    std::string asked;
};

class PurchaseCompleteButtonTest : public ::testing::Test {
  protected:
    ButtonRig rig{false, kPopups};
    std::shared_ptr<PlayerData> model = std::make_shared<PlayerData>();
    std::shared_ptr<PlayerData> display = std::make_shared<PlayerData>();
    std::shared_ptr<HardRetry> retry = std::make_shared<HardRetry>();
    GameStateManager* state = nullptr;
    int completed = 0;
    // Declared last and so destroyed first, before the counter and the rig that its callback and
    // bus belong to.
    Subscription completedSubscription;

    PurchaseCompleteButtonTest() {
        // The state after a purchase of 1000 coins: model is paid while display still has 100.
        // Confirming has to bring display up to 1100.
        model->ConsumableData() = ConsumableData{{"VirtualCurrency", 1100}};
        display->ConsumableData() = ConsumableData{{"VirtualCurrency", 100}};
        rig.container->Bind<PlayerData>().FromInstance(model);
        rig.container->Bind<PlayerData>().WithId("UIPlayerData").FromInstance(display);
        rig.container->Bind<PlayerDataSynchronizer>().AsSingle();
        // Bound under the interface, while retry keeps the concrete type so that a test can read
        // asked.
        rig.container->Bind<IHardLevelRetryVariant>().FromInstance(
            std::shared_ptr<IHardLevelRetryVariant>(retry));
        state = engine::GameObject::Create("GameState")->AddComponent<GameStateManager>();
        rig.container->Bind<GameStateManager>().FromInstance(engine::Ref<GameStateManager>(state));
        rig.bus->DeclareSignal<PevSignalPurchaseCompleteEvent>();
        completedSubscription =
            rig.bus->Subscribe<PevSignalPurchaseCompleteEvent>([this] { ++completed; });
    }

    void Open(const std::vector<std::string>& names) {
        for (const auto& name : names) rig.manager->OpenPopup(name, true);
        rig.Settle();
    }
    // Popups and game state have to be in place before this call, as the press acts on them.
    void Confirm() {
        auto* button = rig.OnNewButton<PurchaseCompleteButtonListener>("ConfirmButton");
        button->Button()->Press();
        rig.Settle();
    }
    std::vector<std::string> Stack() const { return StackOf(*rig.manager); }
    std::int64_t DisplayCoins() const {
        return display->ConsumableData().Item("VirtualCurrency")->Amount();
    }
};

// The complete popup and the campaign under it both go, and the retry popup opens over the lose
// screen, which stays. The plain name is passed to the variant and the name it returns is opened,
// so the hard edition appears.
TEST_F(PurchaseCompleteButtonTest, AfterALossTheCampaignGivesWayToTheLevelsRetryPopup) {
    Open({"Popup_LoseScreen", "Popup_RemoveAdsCampaign", "Popup_PurchaseCompleteSingle_Simple"});
    state->CurrentGameState = GameState::Lose;
    Confirm();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(DisplayCoins(), 1100);
    EXPECT_EQ(retry->asked, "Popup_RetryLevel");
    EXPECT_EQ(Stack(), (std::vector<std::string>{"Popup_LoseScreen", "Popup_RetryLevel_Hard"}));
}

TEST_F(PurchaseCompleteButtonTest, WithoutALossTheCampaignClosesEverything) {
    Open({"Popup_RemoveAdsCampaign", "Popup_PurchaseCompleteSingle_Simple"});
    state->CurrentGameState = GameState::Play;
    Confirm();
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(DisplayCoins(), 1100);
}

TEST_F(PurchaseCompleteButtonTest, WithoutTheCampaignOnlyTheActivePopupCloses) {
    Open({"Screen_InApp", "Popup_PurchaseCompleteMultiple_Simple"});
    // Lose alone does not bring up the retry popup; the campaign has to be on the stack as well.
    state->CurrentGameState = GameState::Lose;
    Confirm();
    EXPECT_EQ(Stack(), (std::vector<std::string>{"Screen_InApp"}));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(DisplayCoins(), 1100);
}

}  // namespace
}  // namespace pev
