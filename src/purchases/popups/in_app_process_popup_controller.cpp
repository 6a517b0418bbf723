/*
 * Drives the popups around a purchase from three store callbacks. Start and failure act at once on
 * the popup manager, while success starts a coroutine that waits for one popup step before the
 * next. That coroutine picks its steps from the product's kind and from whether the map is the
 * active scene, and on an exception closes the active popup.
 */
#include "purchases/popups/in_app_process_popup_controller.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "foundation/player_data/consumable_data.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/engine/exception_text.h"
#include "purchases/products/kestrova_products.h"
#include "startup/scenes/scene_listener.h"

namespace pev {
namespace {

// A null product matches no kind. The cast also accepts classes derived from Kind, so where one
// kind derives from another the order of the tests decides.
template <class Kind>
bool Is(const IAPControllerBase::Product* product) {
    return product && dynamic_cast<const Kind*>(product) != nullptr;
}

}  // namespace

InAppProcessPopupController::InAppProcessPopupController(
    std::shared_ptr<IAPController<PlayerData>> iapController,
    std::shared_ptr<PopupManager> popupManager, engine::Ref<CoroutineRunner> coroutineRunner)
    : _iapController(std::move(iapController)),
      _popupManager(std::move(popupManager)),
      _coroutineRunner(coroutineRunner) {
    Subscribe();
}

InAppProcessPopupController::~InAppProcessPopupController() = default;

// Clearing first means a repeated call leaves one set of callbacks, not two; without a store
// controller it leaves none.
void InAppProcessPopupController::Subscribe() {
    Unsubscribe();
    if (!_iapController) return;
    _started = _iapController->OnPurchaseStartedAction().Subscribe([this] { OnPurchaseStarted(); });
    _succeeded = _iapController->OnPurchaseSucceededAction().Subscribe(
        [this](const ProductPtr& product, double price, const std::string& code) {
            OnPurchaseSucceeded(product, price, code);
        });
    _failed = _iapController->OnPurchaseFailedAction().Subscribe(
        [this](const ProductPtr& product, const std::string& message, const std::string& receipt) {
            OnPurchaseFailed(product, message, receipt);
        });
}

void InAppProcessPopupController::Unsubscribe() {
    _started.Reset();
    _succeeded.Reset();
    _failed.Reset();
}

void InAppProcessPopupController::Dispose() {
    Unsubscribe();
}

void InAppProcessPopupController::OnPurchaseStarted() {
    if (_popupManager) _popupManager->OpenPopup(kProcessingPopup, true);
}

// The arguments play no part: each failure swaps the processing popup for the same failure popup,
// even when the product is null.
void InAppProcessPopupController::OnPurchaseFailed(const ProductPtr&, const std::string&,
                                                   const std::string&) {
    if (_popupManager) _popupManager->CloseThenOpenPopup(kProcessingPopup, kFailedPopup, true);
}

void InAppProcessPopupController::OnPurchaseSucceeded(const ProductPtr& product,
                                                      double localizedPrice,
                                                      const std::string& isoCurrencyCode) {
    // Fetched at each purchase and checked, since the reference may yield null; the coroutine
    // needs both the runner and the manager.
    auto* runner = _coroutineRunner.Get();
    if (!runner || !_popupManager) {
        engine::Debug::LogError(
            "InAppProcessPopupController | No routine runner or popup manager; no popup follows "
            "the purchase.");
        return;
    }
    runner->TryStartCoroutine(OnPurchaseSucceededCor(product, localizedPrice, isoCurrencyCode));
}

// Covers only the kinds that reach the last branch of the coroutine. Single and package products
// have a map and a game variant, while endless treasure uses one popup in both scenes. A null
// product gets an empty name.
std::string InAppProcessPopupController::CompletePopupFor(const IAPControllerBase::Product* product,
                                                          bool onMap) const {
    if (Is<IAPSingleProduct<ConsumableData>>(product))
        return onMap ? _singlePurchaseCompletePopupMap : _singlePurchaseCompletePopupGame;
    if (Is<IAPPackageProduct<ConsumableData>>(product))
        return onMap ? _multiplePurchaseCompletePopupMap : _multiplePurchaseCompletePopupGame;
    if (Is<IAPEndlessTreasureProduct<ConsumableData>>(product))
        return _multipleEndlessTreasurePurchaseCompletePopup;
    return {};
}

// The parameters are taken by value because the coroutine goes on after the callback has returned,
// when references to its arguments could dangle. Popup names are still read from this after a
// yield, so the controller must outlive the routine.
engine::Routine InAppProcessPopupController::OnPurchaseSucceededCor(ProductPtr product, double,
                                                                    std::string) {
    // The routine outlives no scene: the manager's disposal stops it with its runner's
    // routines, and it holds the manager itself.
    auto popups = _popupManager;
    // The raw pointer stays valid across the yields because the product parameter lives in the
    // coroutine's frame.
    const IAPControllerBase::Product* kind = product.get();
    // Read once, before the first yield, so a single purchase keeps to one scene's popups even if
    // the scene changes meanwhile.
    const bool onMap = SceneListener::ActiveSceneName() == kMapScene;
    bool failed = false;
    try {
        // A piggy bank gets no purchase-complete popup from here; only the processing popup is
        // closed.
        if (Is<IAPPiggyBankProduct<ConsumableData>>(kind)) {
            co_yield popups->ClosePopup(kProcessingPopup, false);
        } else if (Is<IAPOffersProduct>(kind)) {
            if (onMap) {
                co_yield popups->CloseThenOpenPopup(kProcessingPopup,
                                                    _multipleOffersMapCompletePopup, true);
            } else {
                // Outside the map two steps are needed: the processing popup goes first, then the
                // shop screen gives way to the complete popup.
                co_yield popups->ClosePopup(kProcessingPopup, true);
                co_yield popups->CloseThenOpenPopup(kShopPopup, _multipleOffersGameCompletePopup,
                                                    true);
            }
        } else if (Is<IAPPlayOnBannersProduct>(kind)) {
            co_yield popups->CloseThenOpenPopup(kProcessingPopup,
                                                onMap ? _multiplePlayOnBannersMapCompletePopup
                                                      : _multiplePlayOnBannersGameCompletePopup,
                                                true);
        } else if (Is<IAPLifeBannersProduct>(kind)) {
            // On the map life banners share the popup of package products; only the game scene has
            // one of their own.
            co_yield popups->CloseThenOpenPopup(
                kProcessingPopup,
                onMap ? _multiplePurchaseCompletePopupMap : _multipleBannerLifeGameCompletePopup,
                true);
        } else {
            co_yield popups->ClosePopup(kProcessingPopup, true);
            // For a package product on the map the name is Popup_PurchaseCompleteMultiple_InOut,
            // which replaces the shop; an empty name, as for a null product, just closes the shop.
            const std::string name = CompletePopupFor(kind, onMap);
            if (!name.empty())
                co_yield popups->CloseThenOpenPopup(kShopPopup, name, true);
            else
                co_yield popups->ClosePopup(kShopPopup, false);
        }
    } catch (...) {
        engine::Debug::LogException(std::runtime_error(
            Format(kException, engine::ExceptionText(std::current_exception()))));
        failed = true;
    }
    if (failed) {
        // Closes whichever popup is active, which need not be the processing one, and ends without
        // waiting for it.
        if (Popup* active = popups->ActivePopup()) popups->ClosePopup(active, false);
    }
}

}  // namespace pev
