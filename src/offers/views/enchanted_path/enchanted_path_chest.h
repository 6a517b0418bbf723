#pragma once

#include "foundation/routines/coroutine_runner.h"
#include "live_features/endless_treasure/rewards/endless_treasure_rewards.h"
#include "offers/kinds/enchanted_path/enchanted_path_controller.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// The path's chest pictures: drawn at random, or one per `endlessTreasureChestStep` steps.
class EnchantedPathChestHelper final : public EndlessTreasureChestHelper {
  public:
    static constexpr const char* kTypeName = "EnchantedPathChestHelper";
};

// Several rewards of a path window in one chest of a random picture. Its info button opens
// the contents in a popover toward the middle of the screen; the claim floats them up like
// an icon, and the path popup's close ends that flight.
class EnchantedPathChest final : public EndlessTreasureChest {
  public:
    static constexpr const char* kTypeName = "EnchantedPathChest";

    void Construct(di::Optional<InOutControllerReferences> inOutControllerReferences,
                   engine::Ref<CoroutineRunner> coroutineRunner,
                   di::Optional<PopupManager> popupManager,
                   di::Optional<EnchantedPathController> enchantedPathController);
};

}  // namespace pev
