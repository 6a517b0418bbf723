// What follows a premium purchase on the local store: the lost level's continue, or every
// popup closed and a pass screen opened; another product or a failure only disarms.

#include "live_events/battle_pass/purchase/battle_pass_iap_success_popup_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "live_events/battle_pass/battle_pass_test_support.h"
#include "live_events/battle_pass/controller/battle_pass_popup_names.h"
#include "platform/base/composite_format.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui/ui_types.h"
#include "platform/tween/tween_types.h"
#include "startup/signals/gameplay_signals.h"
#include "ui/popup/popup.h"
#include "ui/popup/popup_canvas_builder.h"
#include "ui/register_types.h"

namespace pev {
namespace {

using Names = BattlePassPopupNames;
using Handler = BattlePassIAPSuccessPopupHandler;
// The popup on screen before a purchase. Finding it alone in the stack afterwards means that no
// popup was closed or opened.
constexpr const char* kOtherPopup = "Popup_BattlePass_Purchase";
// One bare view serves all three popup assets, since these tests look at popup names and not at
// contents.
constexpr const char* kViewKey = "tests/battle_pass/View";

// The pass on the local store, with a popup canvas and the app's routine runner on the same
// frame loop; the pass screens are plain windows made in memory.
class BattlePassIAPSuccessPopupHandlerTest : public test::BattlePassFixture {
  protected:
    // The order matters: types are registered and popup assets defined before the canvas and the
    // manager that use them, and the signal is declared before it is subscribed to. The handler
    // comes last because it takes the controller, the pass, the manager and the runner.
    BattlePassIAPSuccessPopupHandlerTest() {
        runtime->AttachTo(app.Loop());
        engine::RegisterUiTypes();
        tween::RegisterTweenEnums();
        RegisterUiTypes();
        DefinePopups();
        auto* context = engine::GameObject::Create("SceneContext");
        auto* canvas = PopupCanvasBuilder::Build(*context);
        runner = engine::GameObject::Create("CoroutineRunner")->AddComponent<CoroutineRunner>();
        popups = std::make_shared<PopupManager>(canvas->_popupParent, canvas->_background,
                                                engine::Ref<CoroutineRunner>(runner),
                                                std::make_shared<di::Container>(nullptr), nullptr);
        signalBus->DeclareSignal<SignalPlayOnSuccess>();
        // One entry per signal, so the size of the vector tells how often it fired.
        playOns = signalBus->Subscribe<SignalPlayOnSuccess>(
            [this](const SignalPlayOnSuccess& s) { playOnWithCoin.push_back(s.withCoin); });
        Create();
        StartAt(clock->now, 1);
        handler = std::make_shared<Handler>(controller, popups,
                                            engine::Ref<CoroutineRunner>(runner), signalBus, pass);
    }
    // The handler goes first because it was given the manager, which is disposed next. The assets
    // are unloaded last, once the popups are done with them.
    ~BattlePassIAPSuccessPopupHandlerTest() override {
        handler.reset();
        popups->Dispose();
        popups.reset();
        for (const auto& key : keys_) engine::AssetLibrary::Instance().Unload(key);
    }

    // Names in stack order. A null entry becomes a question mark, so a destroyed popup shows up as
    // a mismatch and not as a crash.
    std::vector<std::string> Stack() const {
        std::vector<std::string> names;
        for (const auto& popup : popups->PopupStack()) names.push_back(popup ? popup->name() : "?");
        return names;
    }
    // A pass popup on screen, as when the buy button is pressed.
    void ShowPassPopup() {
        popups->OpenPopup(kOtherPopup, true);
        Run(1.0);
        // On failure this leaves only the helper, and the calling test goes on.
        ASSERT_EQ(Stack(), std::vector<std::string>{kOtherPopup});
    }

    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    CoroutineRunner* runner = nullptr;
    std::shared_ptr<PopupManager> popups;
    std::shared_ptr<Handler> handler;
    std::vector<bool> playOnWithCoin;
    Subscription playOns;

  private:
    void DefinePopups() {
        const nlohmann::json rect = {{"type", "RectTransform"},
                                     {"fields", nlohmann::json::object()}};
        nlohmann::json root = {{"name", "View"}, {"components", {rect}}};
        root["children"] =
            nlohmann::json::array({{{"name", "Popup_Container"}, {"components", {rect}}}});
        Add(kViewKey, {{"type", "ObjectTemplate"}, {"root", root}});
        for (const char* name :
             {Names::FinishedUnclaimedRewardsPopup, Names::PurchaseCompleteScreen, kOtherPopup})
            Add(std::string(PopupManager::kAssetFolder) + name,
                {{"type", "Popup"}, {"fields", {{"prefab", {{"asset", kViewKey}}}}}});
    }
    void Add(const std::string& key, const nlohmann::json& document) {
        // Whatever an earlier test left under this key is dropped first, and the key is noted so
        // that the destructor can unload it.
        engine::AssetLibrary::Instance().Unload(key);
        engine::AssetLibrary::Instance().LoadFromJson(key, document);
        keys_.push_back(key);
    }
    std::vector<std::string> keys_;
};

TEST_F(BattlePassIAPSuccessPopupHandlerTest, ThePassPurchaseLeadsWhereItWasBoughtFrom) {
    struct Case {
        const char* source;
        bool playOn;
        std::vector<std::string> stack;
    };
    // A playon source leaves the popup standing and sends the signal, finished_reminder leads to
    // the unclaimed rewards, and a source without a route of its own, such as bp_map, ends on the
    // purchase complete screen.
    const std::vector<Case> cases = {
        {"playon", true, {kOtherPopup}},
        {"finished_reminder", false, {Names::FinishedUnclaimedRewardsPopup}},
        {"bp_map", false, {Names::PurchaseCompleteScreen}},
        {"", false, {Names::PurchaseCompleteScreen}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        popups->CloseAllPopups();
        Run(1.0);
        playOnWithCoin.clear();
        // The former case left the pass owned; it is cleared so that the ownership check below
        // proves this purchase.
        passModel->SetIsOwned(false);
        ShowPassPopup();

        // Setting the source is what arms the handler, so it has to come before the purchase.
        handler->SetSource(c.source);
        EXPECT_TRUE(handler->IsArmed());
        Buy("pass");
        Run(1.0);
        EXPECT_TRUE(passModel->IsOwned()) << "the controller granted the premium track";
        EXPECT_EQ(Stack(), c.stack);
        // For playon exactly one signal is expected, with withCoin false because the pass and not
        // coins paid for the continue; the other sources send none.
        EXPECT_EQ(playOnWithCoin, c.playOn ? std::vector<bool>{false} : std::vector<bool>{});
        EXPECT_FALSE(handler->IsArmed());
        EXPECT_EQ(handler->Source(), "");
    }
}

TEST_F(BattlePassIAPSuccessPopupHandlerTest, AFailureOrAnotherProductDisarmsWithoutAFollowUp) {
    struct Case {
        const char* what;
        const char* product;
        bool declined;
    };
    // Two ways to miss: the right product with a declined answer, and a completed purchase of
    // something else.
    for (const Case& c : {Case{"a declined pass purchase", "pass", true},
                          Case{"coins bought meanwhile", kCoins, false}}) {
        SCOPED_TRACE(c.what);
        popups->CloseAllPopups();
        Run(1.0);
        ShowPassPopup();
        handler->SetSource("playon");
        // Set in each round, because the answer stays in the store until it is changed.
        store->Controls().answer =
            c.declined ? sdk::PurchaseAnswer::Decline : sdk::PurchaseAnswer::Complete;
        Buy(c.product);
        Run(1.0);
        EXPECT_FALSE(handler->IsArmed());
        EXPECT_EQ(handler->Source(), "");
        EXPECT_TRUE(playOnWithCoin.empty()) << "no continue for what was not the pass";
        EXPECT_EQ(Stack(), std::vector<std::string>{kOtherPopup});

        // Disarmed: the next purchase, even of the pass, has no follow-up.
        store->Controls().answer = sdk::PurchaseAnswer::Complete;
        // Cleared so that the ownership below must come from this second purchase: the controller
        // still grants the pass while the handler stays out.
        passModel->SetIsOwned(false);
        Buy("pass");
        Run(1.0);
        EXPECT_TRUE(passModel->IsOwned());
        EXPECT_TRUE(playOnWithCoin.empty());
        EXPECT_EQ(Stack(), std::vector<std::string>{kOtherPopup});
    }
    // Written in the coins round, as the text names that product.
    EXPECT_TRUE(log.ContainsExact(Format(Handler::kOtherProduct, kCoins)));
}

TEST_F(BattlePassIAPSuccessPopupHandlerTest, ADisposedHandlerHearsNoMorePurchases) {
    ShowPassPopup();
    handler->SetSource("playon");
    // The handler was armed just before, so the next check shows that disposing it also disarms
    // it.
    handler->Dispose();
    EXPECT_FALSE(handler->IsArmed());
    Buy("pass");
    Run(1.0);
    EXPECT_TRUE(playOnWithCoin.empty());
    EXPECT_EQ(Stack(), std::vector<std::string>{kOtherPopup});
}

}  // namespace
}  // namespace pev
