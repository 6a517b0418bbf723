#include "offers/views/enchanted_path/enchanted_path_claim_actions.h"

#include <utility>

#include "offers/core/offers_popup_names.h"
#include "platform/engine/debug.h"
#include "platform/engine/time.h"
#include "platform/tasks/frame_tasks.h"

namespace pev {

void EnchantedPathAfterPurchaseCompleteClaimActions::ClosePopup() {
    // Only the purchase-complete popup: the path popup beneath is shown again.
    if (auto& popups = services().popupManager) {
        if (Popup* top = popups->ActivePopup()) popups->ClosePopup(top);
    }
    WaitForReOpenPopup();
}

bool EnchantedPathAfterPurchaseCompleteClaimActions::IsPathPopupShown() const {
    auto& popups = services().popupManager;
    Popup* path = popups
                      ? popups->GetPopupWithGiveName(OffersPopupNames::OffersEnchantedPathPopupName)
                      : nullptr;
    engine::GameObject* window = path ? path->ObjectInScene.Get() : nullptr;
    return window && window->activeInHierarchy();
}

void EnchantedPathAfterPurchaseCompleteClaimActions::WaitForReOpenPopup() {
    // One check per frame: after the 0.1 s wait, as soon as the path popup is back (or at
    // the time-out) the claim is told once; a map scene gone in between tells nothing.
    const double start = engine::Time::timeAsDouble();
    std::shared_ptr<bool> alive = alive_;
    tasks::FrameTasks::WaitUntil([this, alive, start] {
        if (!*alive) return true;
        const double waited = engine::Time::timeAsDouble() - start;
        if (waited < kReOpenDelaySeconds) return false;
        const bool shown = IsPathPopupShown();
        if (!shown && waited < kReOpenDelaySeconds + kReShowTimeoutSeconds) return false;
        if (!shown) engine::Debug::LogWarning(kNoReShow);
        OpenPopup();
        return true;
    }).Forget();
}

void EnchantedPathAfterPurchaseCompleteClaimActions::OpenPopup() {
    if (services().offerSystemController) services().offerSystemController->OnOnOfferClaimed();
}

}  // namespace pev
