/*
 * Fills a purchase-complete popup with its rows: Construct stores the injected reward carrier,
 * then Awake turns its set into pairs of display entry and text and instantiates one row for each.
 * Injection has to come before Awake, which reads the carrier once and does not look again.
 */
#include "purchases/popups/purchase_complete_popup_ui.h"

#include <utility>

#include "platform/engine/debug.h"

namespace pev {

void PurchaseCompleteGiftObject::SetGiftImage(engine::Sprite* sprite) {
    if (auto* image = GiftImage.Get()) image->SetSprite(sprite);
}

void PurchaseCompleteGiftObject::SetCountText(const std::string& text) {
    if (auto* label = GiftCountText.Get()) label->SetText(text);
}

void PurchaseCompletePopupUI::Construct(
    di::WithId<"CurrentInAppRewards", di::Optional<Rewards>> carrier) {
    _currentInAppDataCarrier = std::move(carrier).Get().Get();
}

void PurchaseCompletePopupUI::Awake() {
    auto* helper = dataHelper.Get();
    if (!helper || !_currentInAppDataCarrier || !_currentInAppDataCarrier->Data) {
        engine::Debug::LogError(
            "PurchaseCompletePopupUI | No rewards or display catalogue; the "
            "popup lists nothing.");
        return;
    }
    // Filled before the template check, so GiftMap() has its entries even when no rows can be
    // made.
    _giftMap = helper->GetConsumableItemByDataString(*_currentInAppDataCarrier->Data);
    auto* prefab = GiftObject.Get();
    if (!prefab) return;
    for (const auto& [entry, text] : _giftMap) {
        auto* row = prefab->Instantiate(InstantiateTarget.Get());
        if (!row) continue;
        auto* gift = row->GetComponentInChildren<PurchaseCompleteGiftObject>(true);
        if (!gift) continue;
        // An item without a display entry still gets its row and text; its picture is set to null.
        gift->SetGiftImage(entry ? entry->sprite.Get() : nullptr);
        gift->SetCountText(text);
    }
}

}  // namespace pev
