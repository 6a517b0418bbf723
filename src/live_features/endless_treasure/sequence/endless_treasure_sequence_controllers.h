/*
 * Declares the map and session elements of the callback chain over one shared base. The base
 * receives its services through Construct, which must come before StartElementSequence; without a
 * system controller or popup manager the element reports no action.
 */
#pragma once

#include <memory>

#include "live_features/endless_treasure/controller/endless_treasure_system_controller.h"
#include "live_features/endless_treasure/data/endless_treasure_data_model.h"
#include "live_features/endless_treasure/sequence/endless_treasure_introduction.h"
#include "platform/di/injection.h"
#include "ui/popup/popup_manager.h"
#include "ui/sequence_chain/abstract_sequence_element.h"

namespace pev {

// The treasure's introduction in the older callback chain: the same popup, reported through
// the chain instead of a task.
class EndlessTreasureSequenceControllerBase : public AbstractSequenceElement {
  public:
    void StartElementSequence() override;

  protected:
    // Construct is protected, so injection needs this friendship to call it.
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController,
                   std::shared_ptr<EndlessTreasureDataModel> endlessTreasureDataModel);
    void OnDestroy() override;

    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<EndlessTreasureSystemController> _endlessTreasureSystemController;
    std::shared_ptr<EndlessTreasureDataModel> _endlessTreasureDataModel;

  private:
    // Holds the pending close callback, which captures this element by plain pointer; OnDestroy
    // stops it.
    EndlessTreasureIntroduction introduction_;
};

// Adds only its type name to the base; the session element below does the same.
class EndlessTreasureMapSequenceController : public EndlessTreasureSequenceControllerBase {
  public:
    static constexpr const char* kTypeName = "EndlessTreasureMapSequenceController";
};

class EndlessTreasureSessionSequenceController : public EndlessTreasureSequenceControllerBase {
  public:
    static constexpr const char* kTypeName = "EndlessTreasureSessionSequenceController";
};

}  // namespace pev
