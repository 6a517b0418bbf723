#pragma once

#include "gameplay/loop/i_looper_builder.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace pev {

// The root component of a loop template: seven child groups, one per chain, whose children
// each carry one tick. Turns each group into an ordered list, in child order.
class GameLoopBuilder : public engine::Behaviour, public ILooperBuilder {
  public:
    static constexpr const char* kParentsNotSet =
        "On GameLoop : {0}, InternalParents are not set correctly! Please check...";
    static constexpr const char* kChildWithoutTick =
        "On GameLoop : {0}, child {1} of {2} carries no tick component! Skipping it...";
    static constexpr const char* kFillFailed = "On GameLoop : {0}, filling {1} failed : {2}";

    // Editor fields: the seven groups.
    engine::Ref<engine::Transform> internalLoopsParent;
    engine::Ref<engine::Transform> internalFTAsParent;
    engine::Ref<engine::Transform> internalFieldCreationActionsParent;
    engine::Ref<engine::Transform> internalWinActionsParent;
    engine::Ref<engine::Transform> internalLoseActionsParent;
    engine::Ref<engine::Transform> internalPlayOnToGameActionsParent;
    engine::Ref<engine::Transform> internalNoPossibleMovesActionsParent;

    TickList InternalLoopList;
    TickList InternalFTAList;
    TickList InternalFieldCreationActionsList;
    TickList InternalWinActionsList;
    TickList InternalLoseActionsList;
    TickList InternalPlayOnToGameActionsList;
    TickList InternalNoPossibleMovesActionsList;

    // Validates the parents, then fills the seven internal lists (each emptied first).
    void CheckValidateAndInitializeBuilder();
    // True when all seven parents are set.
    bool ValidateInternalParents() const;

    // Each appends the matching internal list, in order, without emptying the target.
    void BuildLooper(TickList& loopList) override;
    void BuildFirstTimeActions(TickList& firstTimeActionsList) override;
    virtual void BuildFieldCreationActions(TickList& list);
    virtual void BuildWinActions(TickList& list);
    virtual void BuildLoseActions(TickList& list);
    virtual void BuildPlayOnToGameActions(TickList& list);
    virtual void BuildNoPossibleMovesActions(TickList& list);

  private:
    void FillList(TickList& list, const engine::Ref<engine::Transform>& parent,
                  const char* listName);
    static void Append(const TickList& from, TickList& to);
};

}  // namespace pev
