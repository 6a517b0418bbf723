/*
 * Keeps the player informed while a purchase runs, by opening and swapping popups through the
 * popup manager. The constructor subscribes to the store controller, and Dispose ends those
 * subscriptions. Start and failure are handled directly, whereas success is handed to a coroutine
 * on the shared runner.
 */
#pragma once

#include <memory>
#include <string>

#include "foundation/models/player_data.h"
#include "foundation/routines/coroutine_runner.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "purchases/store/iap_controller.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// Follows every purchase with popups: the processing popup while the store works, the
// failure popup when it fails, and on success the purchase-complete popup that fits the
// product's kind and the scene (the map flies the rewards, other scenes show them simply).
class InAppProcessPopupController : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;
    using ProductPtr = IAPControllerBase::ProductPtr;

    // Each path begins from this popup: it is opened at the start and is the first one closed or
    // replaced at the end.
    static constexpr const char* kProcessingPopup = "Popup_PurchaseProcessing";
    static constexpr const char* kFailedPopup = "Popup_PurchaseFailed";
    static constexpr const char* kShopPopup = "Screen_InApp";
    // Compared with the active scene's name for an exact match; any other scene counts as the
    // game.
    static constexpr const char* kMapScene = "Map";
    // The {0} is filled with the text of the caught exception.
    static constexpr const char* kException =
        "Exception on InAppProcessPopupController OnPurchaseSuccess. {0}";

    const std::string _multiplePurchaseCompletePopupMap = "Popup_PurchaseCompleteMultiple_InOut";
    const std::string _singlePurchaseCompletePopupMap = "Popup_PurchaseCompleteSingle_InOut";
    const std::string _multiplePurchaseCompletePopupGame = "Popup_PurchaseCompleteMultiple_Simple";
    const std::string _singlePurchaseCompletePopupGame = "Popup_PurchaseCompleteSingle_Simple";
    const std::string _multipleEndlessTreasurePurchaseCompletePopup =
        "Popup_EndlessTreasurePurchaseCompleteMultiple_Simple";
    const std::string _multipleOffersMapCompletePopup = "Popup_Offer_PurchaseComplete_Multiple";
    // Same popup as for package products outside the map, so a change to one name leaves the other
    // kind on the old popup.
    const std::string _multipleOffersGameCompletePopup = "Popup_PurchaseCompleteMultiple_Simple";
    const std::string _multiplePlayOnBannersGameCompletePopup =
        "Popup_Offer_Banner_PurchaseComplete_Simple_Multiple";
    const std::string _multiplePlayOnBannersMapCompletePopup =
        "Popup_Offer_Banner_PurchaseComplete_Inout_Multiple";
    const std::string _multipleBannerLifeGameCompletePopup =
        "Popup_Offer_Life_Banner_PurchaseComplete_Simple_Multiple";

    PEV_INJECT(InAppProcessPopupController,
               std::shared_ptr<IAPController<PlayerData>> iapController,
               std::shared_ptr<PopupManager> popupManager,
               engine::Ref<CoroutineRunner> coroutineRunner);
    ~InAppProcessPopupController() override;

    // Ends the callbacks only; it does not itself stop a success coroutine that is already
    // running.
    void Dispose() override;

    void OnPurchaseStarted();
    void OnPurchaseFailed(const ProductPtr& product, const std::string& message,
                          const std::string& receipt);
    // Starts the coroutine below and returns without waiting for the popups.
    void OnPurchaseSucceeded(const ProductPtr& product, double localizedPrice,
                             const std::string& isoCurrencyCode);
    // Virtual, so a derived class can replace the whole success sequence while the subscriptions
    // stay as they are.
    virtual engine::Routine OnPurchaseSucceededCor(ProductPtr product, double localizedPrice,
                                                   std::string isoCurrencyCode);

    // The purchase-complete popup of the product's kind in a scene; empty for a kind that
    // shows none.
    std::string CompletePopupFor(const IAPControllerBase::Product* product, bool onMap) const;

  private:
    // Called from the constructor; it starts with Unsubscribe, so the three subscriptions are
    // always renewed together.
    void Subscribe();
    void Unsubscribe();

    std::shared_ptr<IAPController<PlayerData>> _iapController;
    // May be null, in which case start and failure do nothing and success logs an error. The
    // coroutine takes its own shared copy.
    std::shared_ptr<PopupManager> _popupManager;
    engine::Ref<CoroutineRunner> _coroutineRunner;
    Subscription _started;
    Subscription _succeeded;
    Subscription _failed;
};

}  // namespace pev
