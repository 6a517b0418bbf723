/*
 * Collects tick components from the children of seven parent transforms and appends them to lists
 * that the caller supplies. CheckValidateAndInitializeBuilder fills one internal list per parent,
 * and each Build method copies one of these lists out. It therefore has to run before the Build
 * methods, which neither check nor fill anything themselves.
 */
#include "gameplay/loop/game_loop_builder.h"

#include <exception>

#include "gameplay/loop/i_tick.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"

namespace pev {

bool GameLoopBuilder::ValidateInternalParents() const {
    return internalLoopsParent && internalFTAsParent && internalFieldCreationActionsParent &&
           internalWinActionsParent && internalLoseActionsParent &&
           internalPlayOnToGameActionsParent && internalNoPossibleMovesActionsParent;
}

void GameLoopBuilder::CheckValidateAndInitializeBuilder() {
    // All or nothing: with a single parent unset no list is touched, and each keeps what it held
    // before.
    if (!ValidateInternalParents()) {
        engine::Debug::LogError(Format(kParentsNotSet, gameObject()->name()), gameObject());
        return;
    }
    FillList(InternalLoopList, internalLoopsParent, "InternalLoopList");
    FillList(InternalFTAList, internalFTAsParent, "InternalFTAList");
    FillList(InternalFieldCreationActionsList, internalFieldCreationActionsParent,
             "InternalFieldCreationActionsList");
    FillList(InternalWinActionsList, internalWinActionsParent, "InternalWinActionsList");
    FillList(InternalLoseActionsList, internalLoseActionsParent, "InternalLoseActionsList");
    FillList(InternalPlayOnToGameActionsList, internalPlayOnToGameActionsParent,
             "InternalPlayOnToGameActionsList");
    FillList(InternalNoPossibleMovesActionsList, internalNoPossibleMovesActionsParent,
             "InternalNoPossibleMovesActionsList");
}

void GameLoopBuilder::FillList(TickList& list, const engine::Ref<engine::Transform>& parent,
                               const char* listName) {
    // Clearing first lets the builder be initialised again without doubling its entries.
    list.clear();
    try {
        // Child order becomes tick order, so moving a child in the hierarchy reorders the chain.
        // Only direct children are looked at, and each adds at most one tick: children A, B and C
        // with no tick on B give A, C.
        for (std::size_t i = 0; parent && i < parent->childCount(); ++i) {
            engine::GameObject* child = parent->GetChild(i)->gameObject();
            auto* tick = child->GetComponent<ITick>();
            if (!tick) {
                // An empty entry would stop its chain with a fault; the template is wrong.
                engine::Debug::LogError(Format(kChildWithoutTick, gameObject()->name(),
                                               child->name(), parent->gameObject()->name()),
                                        child);
                continue;
            }
            list.emplace_back(tick);
        }
    } catch (const std::exception& e) {
        // Caught per list: ticks found before the failure stay in this list, and the caller goes
        // on to fill the remaining ones.
        engine::Debug::LogError(Format(kFillFailed, gameObject()->name(), listName, e.what()),
                                gameObject());
    }
}

// The two must be different lists, as inserting a vector's own range into itself is undefined.
void GameLoopBuilder::Append(const TickList& from, TickList& to) {
    to.insert(to.end(), from.begin(), from.end());
}

// Adds behind what the caller's list already holds: 2 entries there and 3 here make 5. A second
// call without clearing adds the same ticks again.
void GameLoopBuilder::BuildLooper(TickList& loopList) {
    Append(InternalLoopList, loopList);
}
void GameLoopBuilder::BuildFirstTimeActions(TickList& firstTimeActionsList) {
    Append(InternalFTAList, firstTimeActionsList);
}
void GameLoopBuilder::BuildFieldCreationActions(TickList& list) {
    Append(InternalFieldCreationActionsList, list);
}
void GameLoopBuilder::BuildWinActions(TickList& list) {
    Append(InternalWinActionsList, list);
}
void GameLoopBuilder::BuildLoseActions(TickList& list) {
    Append(InternalLoseActionsList, list);
}
void GameLoopBuilder::BuildPlayOnToGameActions(TickList& list) {
    Append(InternalPlayOnToGameActionsList, list);
}
// When the parent has no children, the internal list is empty and the caller's list stays as it
// was.
void GameLoopBuilder::BuildNoPossibleMovesActions(TickList& list) {
    Append(InternalNoPossibleMovesActionsList, list);
}

}  // namespace pev
