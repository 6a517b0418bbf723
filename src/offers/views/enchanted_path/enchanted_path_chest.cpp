/*
 * Gives a chest what its reward flight needs: the in-out controllers, a coroutine runner, the
 * popup manager and a test that matches the close of the path popup, which ends the flight.
 */
#include "offers/views/enchanted_path/enchanted_path_chest.h"

#include <utility>

#include "offers/views/enchanted_path/enchanted_path_reward_icon.h"

namespace pev {

void EnchantedPathChest::Construct(
    di::Optional<InOutControllerReferences> inOutControllerReferences,
    engine::Ref<CoroutineRunner> coroutineRunner, di::Optional<PopupManager> popupManager,
    di::Optional<EnchantedPathController> enchantedPathController) {
    SetFlightParts(std::move(inOutControllerReferences).Get(), std::move(coroutineRunner),
                   std::move(popupManager).Get(),
                   EnchantedPathPopupCloses(std::move(enchantedPathController).Get()));
}

}  // namespace pev
