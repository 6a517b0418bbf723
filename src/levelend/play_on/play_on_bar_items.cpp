/*
 * Shows and hides bar pages through numbered tween sequences, and steps through the page order.
 * The controller only works out which page leaves and which comes next; its caller plays that
 * transition and then calls MoveNext to advance.
 */
#include "levelend/play_on/play_on_bar_items.h"

#include <algorithm>

#include "foundation/player_data/consumable_item_extensions.h"
#include "foundation/player_data/consumable_names.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "ui/popup/tween_sequence.h"

namespace pev {

void PlayOnBarItem::StartSequence(int index) {
    auto* sequence = gameObject()->GetComponent<TweenSequence>();
    // A page without tweens, or with fewer of them, is still shown and hidden: with two sequences,
    // indexes 2 and 3 play nothing.
    if (sequence == nullptr || index >= static_cast<int>(sequence->sequences.size())) return;
    sequence->StartSequence(index);
}

void PlayOnBarItem::Show() {
    gameObject()->SetActive(true);
    StartSequence(kShowSequence);
}

void PlayOnBarItem::Hide() {
    StartSequence(kHideSequence);
    gameObject()->SetActive(false);
}

engine::Routine PlayOnBarItem::ShowCoroutine() {
    gameObject()->SetActive(true);
    StartSequence(kShowCoroutineSequence);
    co_yield nullptr;
}

engine::Routine PlayOnBarItem::HideCoroutine() {
    StartSequence(kHideCoroutineSequence);
    co_yield nullptr;
    gameObject()->SetActive(false);
}

bool HasUnlimitedLives(const PlayerData& playerData) {
    auto item = playerData.ConsumableData().Item(ConsumableNames::UnlimitedEnergy);
    return item && ConsumableItemExtensions::HasUnlimited(*item);
}

void PlayOnLoseItems::ControlUnlimited(const PlayerData& playerData) {
    if (HasUnlimitedLives(playerData)) description = unlimitedDescription;
}

PlayOnItemController::Transition PlayOnItemController::CurrentTransition() const {
    if (_prePlayOnItems.empty()) return {};
    if (_index < 0) return {nullptr, _prePlayOnItems.front()};
    // With three pages, index -1 gives (none, first), 0 gives (first, second) and 2 gives (third,
    // third), so the last page can be turned onto itself.
    const int last = static_cast<int>(_prePlayOnItems.size()) - 1;
    return {_prePlayOnItems[std::min(_index, last)], _prePlayOnItems[std::min(_index + 1, last)]};
}

bool PlayOnItemController::MoveNext() {
    // With three pages, three calls reach index 2 and the fourth returns false; with no pages the
    // first one does.
    if (_index + 1 >= static_cast<int>(_prePlayOnItems.size())) return false;
    ++_index;
    return true;
}

}  // namespace pev
