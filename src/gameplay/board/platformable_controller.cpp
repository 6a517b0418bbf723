/*
 * Passes an item to the bar and acts on the answer, then runs the bar's checks when asked.
 */
#include "gameplay/board/platformable_controller.h"

#include "gameplay/board/platform_controller.h"

namespace pev {

PlatformableController::PlatformableController(engine::Ref<PlatformController> platformController)
    : _platformController(platformController) {}

void PlatformableController::TryAddItem(IPlatformableItem* item) {
    if (!item) return;
    PlatformController* bar = _platformController.Get();
    // A missing bar is treated like a full one: the item is thrown back.
    PlatformReservation slot = bar ? bar->TryAddItem(item) : PlatformReservation{};
    if (slot.added) {
        item->Move(slot.anchor, std::move(slot.onLanded));
    } else {
        item->Throw();
    }
}

void PlatformableController::CheckMerge() {
    PlatformController* bar = _platformController.Get();
    if (!bar) return;
    // Merging goes first: seven landed items with a triple drop to four, so the bar is not
    // reported full.
    bar->CheckMerge();
    bar->CheckPlatformIsFull();
    bar->CheckLastEmptySpace();
}

}  // namespace pev
