/*
 * Answers a tap on a chest mark with a popover of everything the chest holds. OnEnable subscribes
 * the button to GetSelectedChestConsumableData, which finds the chest by _index, adds up its
 * reward sets and picks the parent on the side away from the nearer screen edge. Construct has to
 * supply the provider and the table before a tap can show anything.
 */
#include "reward_features/daily_reward/popup/daily_reward_popover.h"

#include <utility>

#include "foundation/extensions/string_extensions.h"
#include "platform/engine/camera.h"
#include "platform/engine/debug.h"
#include "platform/engine/screen.h"

namespace pev {

void DailyRewardPopover::Construct(di::Optional<PopoverProvider> popoverProvider,
                                   std::shared_ptr<DailyRewardConsumableDataHandler> dataHandler) {
    _popoverProvider = std::move(popoverProvider).Get();
    _dataHandler = std::move(dataHandler);
}

void DailyRewardPopover::OnEnable() {
    if (chestButtons)
        click_ = chestButtons->onClick.Subscribe([this] { GetSelectedChestConsumableData(); });
}

bool DailyRewardPopover::IsThatInfoTransformAtRightOfTheScreen() const {
    if (!popoverArrowPosition) return false;
    const engine::Vector3 world = popoverArrowPosition->position();
    const engine::Camera* camera = engine::Camera::main();
    // Without a main camera the world x is compared as if it were a pixel position.
    const float x = camera ? camera->WorldToScreenPoint(world).x : world.x;
    // The halving is in integers: a width of 1081 gives 540, and a mark exactly at 540 counts as
    // right.
    return x >= static_cast<float>(engine::Screen::width() / 2);
}

void DailyRewardPopover::GetSelectedChestConsumableData() {
    if (!_popoverProvider || !_dataHandler || !dailyRewardChestPopover) return;
    const auto& chests = _dataHandler->GetBigRewardConsumableDatas();
    if (_index < 0 || static_cast<std::size_t>(_index) >= chests.size()) {
        engine::Debug::LogError(StringExtensions::Format(
            "DailyRewardPopover | no chest {0} in the table ({1} chests)", _index, chests.size()));
        return;
    }
    // The sets are added into one total, so the popover gets a single list instead of one per set.
    ConsumableData contents;
    for (const auto& set : chests[static_cast<std::size_t>(_index)].ConsumableDataReward)
        contents.Add(set);
    engine::Transform* parent = IsThatInfoTransformAtRightOfTheScreen()
                                    ? popoverLeftTransform.Get()
                                    : popoverRightTransform.Get();
    // This is the mark's world x, not the screen x used to choose the side; it falls back to 0
    // without a mark.
    const float x = popoverArrowPosition ? popoverArrowPosition->position().x : 0.0f;
    _popoverProvider->CreatePopover(*dailyRewardChestPopover, false, contents, parent, x);
}

}  // namespace pev
