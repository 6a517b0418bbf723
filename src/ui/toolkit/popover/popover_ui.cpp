/*
 * Fills a freshly cloned popover and points its arrow. Construct stores the injected arguments,
 * then runs SetPopover for the arrow and SetPopoverUI for the content, which either sets the text
 * or goes on to size the grid and fill the reward slots. Awake repeats only the arrow step, and
 * Start fades the panel in.
 */
#include "ui/toolkit/popover/popover_ui.h"

#include <algorithm>

#include "foundation/date/timer_formatter.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/tween/tweens.h"
#include "ui/catalogue/consumable_item_data_helper.h"

namespace pev {

// The fields are all stored before the two Set calls, since those take no arguments and read the
// fields instead. An absent or null data pointer gives an empty ConsumableData, and an absent text
// gives an empty string.
void PopoverUI::Construct(bool topPopover, std::optional<const ConsumableData*> consumableData,
                          std::optional<std::string> text, bool isTextPopover, float x) {
    _topPopover = topPopover;
    _consumableData =
        consumableData && *consumableData ? (*consumableData)->Copy() : ConsumableData{};
    _text = text.value_or(std::string{});
    _isTextPopover = isTextPopover;
    _x = x;
    _constructed = true;
    SetPopover();
    SetPopoverUI();
}

void PopoverUI::SetPopover() {
    auto* arrow = (_topPopover ? _topArrow : _bottomArrow).Get();
    if (!arrow) return;
    arrow->SetActive(true);
    auto position = arrow->transform()->position();
    // Only x is replaced, as a world coordinate; the arrow keeps its own y and z.
    position.x = _x;
    arrow->transform()->SetPosition(position);
}

void PopoverUI::SetLayoutGroupConstraint() {
    if (!_gridLayoutGroup) return;
    // 5 items give a constraint count of 1, and 6 give 2.
    _gridLayoutGroup->SetConstraintCount(
        static_cast<int>(_consumableData.ConsumableItems.size()) < kTwoColumnsFrom ? 1 : 2);
}

void PopoverUI::SetPopoverUI() {
    if (_isTextPopover) {
        if (_rewardGroup) _rewardGroup->SetActive(false);
        if (_textGroup) _textGroup->SetActive(true);
        if (_popoverText) _popoverText->SetText(_text);
        return;
    }
    SetLayoutGroupConstraint();
    if (_rewardGroup) _rewardGroup->SetActive(true);
    if (_popoverText) _popoverText->gameObject()->SetActive(false);
    FillRewards();
}

void PopoverUI::FillRewards() {
    if (!_uiHelper) {
        engine::Debug::LogError("PopoverUI | No consumable catalogue set; rewards not shown.",
                                this);
        return;
    }
    const auto entries = _uiHelper->GetConsumableItemByData(_consumableData, false);
    // A slot needs an object, an image and a text at the same index, so the shortest list sets the
    // limit. Lists of 4, 4 and 3 make 3 slots; 5 rewards would then log the error and show the
    // first 3.
    const std::size_t slots =
        std::min({_rewardObjects.size(), _rewardImages.size(), _rewardTexts.size()});
    if (entries.size() > slots) {
        engine::Debug::LogError(Format("PopoverUI | {0} rewards but only {1} slots; the rest are "
                                       "not shown.",
                                       entries.size(), slots),
                                this);
    }
    const std::size_t shown = std::min(entries.size(), slots);
    for (std::size_t i = 0; i < shown; ++i) {
        const auto& [reference, amount] = entries[i];
        if (auto* image = _rewardImages[i].Get(); image && reference)
            image->SetSprite(reference->sprite.Get());
        if (auto* text = _rewardTexts[i].Get()) {
            // An unlimited item's amount is a length of time and is formatted as one; other
            // amounts are shown as plain numbers.
            text->SetText(_uiHelper->IsUnlimited(reference)
                              ? TimerFormatter::GetFormattedTimeForReward(static_cast<int>(amount))
                              : Format("{0}", amount));
        }
        // Slots past the shown count are not touched here and keep the active state they already
        // have.
        if (auto* slot = _rewardObjects[i].Get()) slot->SetActive(true);
    }
}

void PopoverUI::Awake() {
    // A clone is injected before it is placed under its parent, which moves the world x
    // set then; point the arrow again now that it sits where it is shown.
    if (_constructed) SetPopover();
}

void PopoverUI::Start() {
    if (_canvasGroup)
        tween::To(_canvasGroup.Get(), &engine::CanvasGroup::alpha, &engine::CanvasGroup::SetAlpha,
                  1.0f, 0.2f);
}

}  // namespace pev
