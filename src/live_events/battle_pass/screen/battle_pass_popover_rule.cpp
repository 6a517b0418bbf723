/*
 * Turns the state of a tapped battle pass cell into one outcome and works out on which side of its
 * row a popover opens. The decision reads nothing but its argument and changes nothing, so a
 * caller fills in the state, asks for the outcome and carries it out itself. Placement is a
 * separate step: the geometry test yields one flag, and that flag picks both the popover's
 * direction and its anchor.
 */
#include "live_events/battle_pass/screen/battle_pass_popover_rule.h"

#include <cmath>

#include "live_events/battle_pass/screen/battle_pass_screen_texts.h"
#include "platform/engine/debug.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/scroll_rect.h"
#include "ui/toolkit/popover/popover_provider.h"

namespace pev {
namespace {

using Action = BattlePassPopoverOutcome::Action;
using Cell = BattlePassPopoverState::Cell;
using T = BattlePassScreenTexts;

BattlePassPopoverOutcome Text(const char* key, bool shake = false, bool wobble = false) {
    return {shake, wobble, Action::Text, key};
}

// Claimed is tested before reached: a claimed step is normally reached as well, and the other
// order would answer its tap with a second claim.
BattlePassPopoverOutcome Reward(const BattlePassPopoverState& s, bool shake) {
    if (s.claimed) return Text(T::kPopoverClaimed, shake);
    if (s.reached) return {shake, false, Action::Claim, {}};
    return Text(T::kPopoverFuture, shake);
}

}  // namespace

BattlePassPopoverOutcome DecideBattlePassPopover(const BattlePassPopoverState& s) {
    switch (s.cell) {
        case Cell::Free:
            // Several items win over claimed and reached, so such a reward shows its list in every
            // state and is not claimed by this tap.
            if (s.severalItems) return {false, false, Action::ItemList, {}};
            return Reward(s, false);
        case Cell::Paid:
            if (s.severalItems) return {true, false, Action::ItemList, {}};
            // Settled before Reward is asked, so a paid cell can reach the Claim action only when
            // the pass is owned.
            if (!s.owned)
                return Text(s.reached ? T::kPopoverReachedNotOwned : T::kPopoverFutureNotOwned,
                            true, true);
            return Reward(s, true);
        case Cell::Track:
            // The default outcome: no feedback and Action::Nothing.
            if (s.reached) return {};
            return Text(T::kPopoverFutureTrack);
        case Cell::Bank:
            if (!s.owned)
                return Text(s.reached ? T::kPopoverReachedNotOwned : T::kPopoverFutureNotOwned,
                            true, true);
            if (s.claimed) return Text(T::kPopoverClaimed, true);
            // A full, unclaimed bank only shakes its lock; the claim is not made from this tap.
            if (s.reached) return {true, false, Action::Nothing, {}};
            return Text(T::kPopoverFuture, true);
    }
    return {};
}

bool IsBattlePassTopPopover(const engine::RectTransform* row, const engine::ScrollRect* scroll) {
    const engine::RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!row || !content) return false;
    const float y = row->anchoredPosition().y;
    const float h = row->rect().height;
    const float cy = content->anchoredPosition().y;
    // With h = 200 and cy = 150, a row at y = -300 gives 100 < 150, so its popover goes below; at
    // y = -500 it gives 300 and the popover goes above.
    return std::fabs(y) - h < cy;
}

void BattlePassPopoverPlacer::OpenText(PopoverProvider* provider,
                                       const engine::ObjectTemplate* popover,
                                       const engine::RectTransform* row,
                                       const engine::ScrollRect* scroll, engine::Transform* top,
                                       engine::Transform* bottom, float x,
                                       const std::string& localizedText) {
    if (!provider || !popover) {
        engine::Debug::LogError("BattlePass | A cell has no popover template or provider.");
        return;
    }
    // A missing row or scroll is no error here: the flag is then false and the top anchor is used.
    const bool topPopover = IsBattlePassTopPopover(row, scroll);
    provider->CreatePopover(*popover, topPopover, localizedText, Anchor(topPopover, top, bottom),
                            x);
}

}  // namespace pev
