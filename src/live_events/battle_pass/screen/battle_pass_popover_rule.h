#pragma once

#include <string>

namespace pev {

class PopoverProvider;
namespace engine {
class ObjectTemplate;
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace engine

// What a tap on one of the screen's cells does: the lock feedback first, then at most one of
// a popover (text or item list) or an immediate claim.
struct BattlePassPopoverOutcome {
    enum class Action { Nothing, ItemList, Text, Claim };

    bool lockShake = false;
    bool padlockWobble = false;
    Action action = Action::Nothing;
    std::string textKey;

    bool operator==(const BattlePassPopoverOutcome&) const = default;
};

// The state of the tapped cell. `reached` is "the row index lies below the earned step" for
// the cells and the track, "all steps are earned" for the bank.
struct BattlePassPopoverState {
    enum class Cell { Free, Paid, Track, Bank };

    Cell cell = Cell::Free;
    bool severalItems = false;
    bool owned = false;
    bool claimed = false;
    bool reached = false;
};

BattlePassPopoverOutcome DecideBattlePassPopover(const BattlePassPopoverState& state);

// The bubble points down into the list unless the row sits too close to the visible top:
// with y the row's anchored Y, h its height and cy the content's anchored Y, the popover
// goes below the row when |y| - h < cy.
bool IsBattlePassTopPopover(const engine::RectTransform* row, const engine::ScrollRect* scroll);

// Places a text or item-list popover for a row by the rule above. Missing editor references
// are logged and nothing opens.
class BattlePassPopoverPlacer {
  public:
    static void OpenText(PopoverProvider* provider, const engine::ObjectTemplate* popover,
                         const engine::RectTransform* row, const engine::ScrollRect* scroll,
                         engine::Transform* top, engine::Transform* bottom, float x,
                         const std::string& localizedText);
    static engine::Transform* Anchor(bool topPopover, engine::Transform* top,
                                     engine::Transform* bottom) {
        return topPopover ? bottom : top;
    }
};

}  // namespace pev
