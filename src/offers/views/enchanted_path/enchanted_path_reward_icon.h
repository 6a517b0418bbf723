#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "economy/inout/in_out_controllers.h"
#include "foundation/routines/coroutine_runner.h"
#include "live_features/endless_treasure/rewards/endless_treasure_rewards.h"
#include "offers/kinds/enchanted_path/enchanted_path_controller.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/sprite.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// The path windows' reward views are the endless treasure's, bound to the path popup.
using IEnchantedPathTreasureClaimAnimation = ITreasureClaimAnimation;

// Whether a closed popup is the path popup (by the controller's popup name); its close ends
// the reward flights that are still floating.
std::function<bool(const Popup&)> EnchantedPathPopupCloses(
    std::shared_ptr<EnchantedPathController> enchantedPathController);

// A path window's reward view: the endless treasure's `View`, its flight's parts from the
// popup's container and ended by the path popup's close.
template <class View>
class EnchantedPathRewardView : public View {
  public:
    void Construct(di::Optional<InOutControllerReferences> inOutControllerReferences,
                   engine::Ref<CoroutineRunner> coroutineRunner,
                   di::Optional<PopupManager> popupManager,
                   di::Optional<EnchantedPathController> enchantedPathController) {
        this->SetFlightParts(std::move(inOutControllerReferences).Get(), std::move(coroutineRunner),
                             std::move(popupManager).Get(),
                             EnchantedPathPopupCloses(std::move(enchantedPathController).Get()));
    }
};

// One reward of a path window: its picture and "+amount". The claim floats it up from half a
// unit above the icon on layer 20; the first popup closed afterwards ends that flight when
// it is the path popup.
class EnchantedPathRewardIcon final : public EnchantedPathRewardView<EndlessTreasureRewardIcon> {
  public:
    static constexpr const char* kTypeName = "EnchantedPathRewardIcon";

    void SetAmountText(const std::string& amount);
    void SetPowerUpIcon(engine::Sprite* sprite);
    // Ends every item the float controller still has in the air and empties its list.
    void KillInOut();
};

}  // namespace pev
