#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/data_carrier/data_carrier.h"
#include "live_events/battle_pass/popups/battle_pass_buttons.h"
#include "live_events/battle_pass/popups/battle_pass_screens.h"
#include "live_events/battle_pass/purchase/battle_pass_iap_success_popup_handler.h"
#include "live_events/battle_pass/screen/battle_pass_screen_rig.h"

namespace pev::test {

// A flight that records its starts and lands when the test says.
class LandingFlight : public InOutController<ConsumableData> {
  public:
    struct Start {
        std::string reward;
        engine::Vector3 position;
        int layerOrder;
    };
    std::vector<Start> starts;

    void StartInoutSequence(const ConsumableData& data, engine::Vector3 startPosition,
                            EndAction& onEnded,
                            std::shared_ptr<InOutControllerReferences> references,
                            const std::string& source, int layerOrder) override {
        InOutController<ConsumableData>::StartInoutSequence(data, startPosition, onEnded,
                                                            references, source, layerOrder);
        starts.push_back({data.ToString(), startPosition, layerOrder});
        landing_ = onEnded;
    }
    void Land() {
        auto landing = std::move(landing_);
        landing_ = {};
        if (landing) landing();
    }

  private:
    EndAction landing_;
};

// The pass's shipped popups over the screen rig's popup manager, with the store, the
// purchase follow-up and the keys carrier of the last win bound too. Flights of the shipped
// in-out controllers are recorded by swapping in `flight`.
class BattlePassPopupsRig : public BattlePassScreenRig {
  protected:
    using KeysCarrier = DataCarrier<std::int32_t>;

    BattlePassPopupsRig() {
        // The real purchase popup, not the screen rig's stand-in.
        engine::AssetLibrary::Instance().Unload(PurchaseKey());
    }
    ~BattlePassPopupsRig() override {
        if (handler) handler->Dispose();
    }

    // With `storeReady` false the store failed to start.
    void StartPass(std::int32_t shown, std::int32_t earned, bool owned = false,
                   bool storeReady = true) {
        Start(shown, earned, owned);
        if (!storeReady) {
            controls.initialiseFails = "PurchasingUnavailable";
            EXPECT_FALSE(Restart());
        }
        auto& c = *container;
        c.Bind<IAPController<PlayerData>>().FromInstance(controller);
        c.Bind<IBattlePassState>().FromInstance(std::static_pointer_cast<IBattlePassState>(pass));
        c.Bind<IBattlePassOwnership>().FromInstance(
            std::static_pointer_cast<IBattlePassOwnership>(passModel));
        c.Bind<KeysCarrier>().WithId("GameWinBattlePassReward").FromInstance(keys);
        handler = std::make_shared<BattlePassIAPSuccessPopupHandler>(
            controller, manager, engine::Ref<CoroutineRunner>(runner), bus, pass);
        c.Bind<BattlePassIAPSuccessPopupHandler>().FromInstance(handler);
    }

    engine::GameObject* WindowOf(const std::string& name) const {
        Popup* popup = manager->GetPopupWithGiveName(name);
        return popup ? popup->ObjectInScene.Get() : nullptr;
    }
    // Opens a popup and runs until its window is up.
    engine::GameObject* OpenWindow(const std::string& name, bool background = true) {
        manager->OpenPopup(name, background);
        app.RunUntil([&] { return WindowOf(name) != nullptr; }, 60);
        app.RunFrames(2);
        return WindowOf(name);
    }
    template <class T>
    T* In(const std::string& popup) const {
        auto* window = WindowOf(popup);
        return window ? window->GetComponentInChildren<T>(true) : nullptr;
    }
    engine::Button* ButtonAt(const std::string& popup, const std::string& name) const {
        auto* window = WindowOf(popup);
        if (!window) return nullptr;
        for (auto* button : window->GetComponentsInChildren<engine::Button>(true))
            if (button->gameObject()->name() == name) return button;
        return nullptr;
    }
    bool IsTop(const std::string& name) const {
        return manager->ActivePopup() == manager->GetPopupWithGiveName(name);
    }

    std::shared_ptr<KeysCarrier> keys = std::make_shared<KeysCarrier>();
    std::shared_ptr<BattlePassIAPSuccessPopupHandler> handler;
    LandingFlight flight;
};

}  // namespace pev::test
