/*
 * Looks up the item once in Awake, shows its amount and subscribes to its changes, which then
 * rewrite the text through SetCoinText.
 */
#include "ui/toolkit/texts/gameplay_reach_texts.h"

#include <string>

#include "foundation/player_data/consumable_data.h"
#include "foundation/player_data/consumable_item.h"
#include "platform/engine/ui/text.h"

namespace pev {

void GameplayReachText::Awake() {
    _text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    std::shared_ptr<ConsumableItem> item;
    // A missing carrier, data or item leaves item null, so the text shows 0 and nothing is
    // subscribed.
    if (_gameWinRewards && _gameWinRewards->Data) item = _gameWinRewards->Data->Item(ItemName());
    if (_text) _text->SetText(std::to_string(item ? item->Amount() : 0));
    if (item)
        _itemChanged = item->OnChanged([this](ConsumableItem& updated, const ConsumableItem& old) {
            SetCoinText(updated, old);
        });
}

void GameplayReachText::SetCoinText(const ConsumableItem& newItem, const ConsumableItem&) {
    if (_text) _text->SetText(std::to_string(newItem.Amount()));
}

}  // namespace pev
