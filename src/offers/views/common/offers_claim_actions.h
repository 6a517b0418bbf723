#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "foundation/data_carrier/data_carrier.h"
#include "foundation/player_data/consumable_data.h"
#include "offers/core/offer_system_controller.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "ui/buttons/services/in_out_controller.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// What the map does when the purchase-complete popup's claim button is tapped for a kind:
// close the popups, and on the map fly the bought package into the bars (the flight commits
// it to the display copy as it lands). A kind that wants its popup back passes it as the
// flight's end action.
class OffersAfterPurchaseCompletePopupClaimButtonClick {
  public:
    using Flight = InOutController<ConsumableData>;
    using Rewards = DataCarrier<std::shared_ptr<ConsumableData>>;
    static constexpr const char* kMapScene = "Map";
    static constexpr int kMapPage = 1;
    static constexpr int kLayerOrder = 20;
    static constexpr const char* kNoFlight =
        "OffersAfterPurchaseCompletePopupClaimButtonClick | No flight controller is set; the "
        "display copy is brought up to date at once.";

    struct Services {
        std::shared_ptr<PopupManager> popupManager;
        std::shared_ptr<OfferSystemController> offerSystemController;
        engine::Ref<SliderMenuController> sliderMenuController;
        std::shared_ptr<InOutControllerReferences> controllerReferences;
        std::shared_ptr<Rewards> currentInAppDataCarrier;
        engine::Ref<Flight> defaultInOutController;
        engine::Ref<Flight> floatInOutController;
    };

    explicit OffersAfterPurchaseCompletePopupClaimButtonClick(Services services)
        : services_(std::move(services)) {}
    virtual ~OffersAfterPurchaseCompletePopupClaimButtonClick() = default;

    void StartActions();

  protected:
    // Every popup, and the map menu to its map page.
    virtual void ClosePopup();
    virtual void PlayInOut() = 0;
    virtual void OpenPopup() {}

    void CloseEveryPopup();
    // The bought package ("CurrentInAppRewards") from the screen's origin, on layer 20.
    void FlyPurchasedContents(std::function<void()> onEnded);

    const Services& services() const { return services_; }

  private:
    Services services_;
};

// A kind's claim actions, listening to that kind controller's claim event while the map
// scene lives. `Subscribe` is the controller's claim subscription member.
template <class TController, Subscription (TController::*Subscribe)(std::function<void()>)>
class OfferKindClaimActions : public OffersAfterPurchaseCompletePopupClaimButtonClick,
                              public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;

    OfferKindClaimActions(Services services, std::shared_ptr<TController> controller)
        : OffersAfterPurchaseCompletePopupClaimButtonClick(std::move(services)),
          _controller(std::move(controller)) {
        if (_controller) claim_ = ((*_controller).*Subscribe)([this] { StartActions(); });
    }
    ~OfferKindClaimActions() override { Dispose(); }
    void Dispose() override { claim_.Reset(); }

  protected:
    std::shared_ptr<TController> _controller;

  private:
    Subscription claim_;
};

// The injected constructor of a kind's claim actions: the map's services, the kind's
// controller, then the two flight controllers the installer gives (default, float).
#define PEV_OFFER_CLAIM_ACTIONS(Class, Controller)                                              \
    PEV_INJECT(Class, ::pev::di::Optional<::pev::PopupManager> popupManager,                    \
               ::pev::di::Optional<::pev::OfferSystemController> offerSystemController,         \
               ::pev::di::Optional<::pev::SliderMenuController> sliderMenuController,           \
               ::pev::di::Optional<::pev::InOutControllerReferences> inOutControllerReferences, \
               ::pev::di::WithId<"CurrentInAppRewards", std::shared_ptr<Rewards>> carrier,      \
               ::pev::di::Optional<Controller> controller,                                      \
               ::pev::engine::Ref<Flight> defaultInOutController,                               \
               ::pev::engine::Ref<Flight> floatInOutController)                                 \
        : Base(Services{std::move(popupManager).Get(), std::move(offerSystemController).Get(),  \
                        ::pev::engine::Ref<::pev::SliderMenuController>(                        \
                            sliderMenuController.Get().get()),                                  \
                        std::move(inOutControllerReferences).Get(), std::move(carrier).Get(),   \
                        std::move(defaultInOutController), std::move(floatInOutController)},    \
               std::move(controller).Get()) {}

}  // namespace pev
