/*
 * Handles a tap on the hourglass: requests the flight from the item's position, plays the feedback
 * and then destroys the item's object.
 */
#include "boosters/hourglass/hourglass_item.h"

#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace pev {

void HourglassItem::Constructor(di::Optional<HourglassController> hourglassController,
                                std::shared_ptr<ItemHolder> itemHolder) {
    _hourglassController = hourglassController.Get();
    _itemHolderOwner = std::move(itemHolder);
    // The inherited pointer does not own the holder; _itemHolderOwner keeps it alive.
    _itemHolder = _itemHolderOwner.get();
}

void HourglassItem::OnSelect() {
    if (_hourglassController)
        _hourglassController->CreateHourglass(transform()->position(), CreateCount);
    PlaySound(kClick);
    PlayHaptic(kClick);
    engine::Object::Destroy(gameObject());
}

}  // namespace pev
