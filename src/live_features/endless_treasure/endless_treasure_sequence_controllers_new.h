/*
 * Declares the map and session steps that run the introduction as an awaited task. Both take their
 * behaviour from one base, which holds the injected services and the wait on the popup.
 * StartTaskAsync asks HasAction itself before it opens anything, then holds the sequence; Dispose
 * releases a wait that is still open.
 */
#pragma once

#include <memory>
#include <string>

#include "live_features/endless_treasure/controller/endless_treasure_system_controller.h"
#include "live_features/endless_treasure/data/endless_treasure_data_model.h"
#include "live_features/endless_treasure/sequence/endless_treasure_introduction.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/tasks/frame_task.h"
#include "sequence/engine/new_sequence_element.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// The treasure's step in the map sequences: the first arrival with the treasure available
// opens its popup once, as an introduction, and holds the sequence until that popup closed.
class EndlessTreasureSequenceControllerBaseNew : public NewSequenceElement, public di::IDisposable {
  public:
    // False without a system controller; otherwise the controller's own answer, asked afresh at
    // every call.
    bool HasAction() override;
    tasks::FrameTask<> StartTaskAsync(tasks::CancellationToken token) override;
    // Completes the pending task just as a close would, so whoever awaits it goes on; it may also
    // run with no wait open.
    void Dispose() override;

  protected:
    // Protected, so the base is built only as part of a derived class, which supplies the Name.
    EndlessTreasureSequenceControllerBaseNew(
        std::shared_ptr<PopupManager> popupManager,
        std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController,
        std::shared_ptr<EndlessTreasureDataModel> endlessTreasureDataModel);

    // The shared end of the wait for both ways out, the popup's close and Dispose: it drops the
    // subscription, then completes the task.
    void SequenceElementCompleted();

    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<EndlessTreasureSystemController> _endlessTreasureSystemController;
    std::shared_ptr<EndlessTreasureDataModel> _endlessTreasureDataModel;

  private:
    // Its close callback captures a plain pointer to this element; SequenceElementCompleted drops
    // it.
    EndlessTreasureIntroduction introduction_;
};

class EndlessTreasureMapSequenceControllerNew final
    : public EndlessTreasureSequenceControllerBaseNew {
  public:
    static constexpr const char* kName = "EndlessTreasureMapSequence";

    PEV_INJECT(EndlessTreasureMapSequenceControllerNew, std::shared_ptr<PopupManager> popupManager,
               std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController,
               std::shared_ptr<EndlessTreasureDataModel> endlessTreasureDataModel)
        : EndlessTreasureSequenceControllerBaseNew(std::move(popupManager),
                                                   std::move(endlessTreasureSystemController),
                                                   std::move(endlessTreasureDataModel)) {}

    std::string Name() const override { return kName; }
};

// Differs from the map element only in its type and Name, so a change to the base reaches both.
class EndlessTreasureSessionSequenceControllerNew final
    : public EndlessTreasureSequenceControllerBaseNew {
  public:
    static constexpr const char* kName = "EndlessTreasureSessionSequence";

    PEV_INJECT(EndlessTreasureSessionSequenceControllerNew,
               std::shared_ptr<PopupManager> popupManager,
               std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController,
               std::shared_ptr<EndlessTreasureDataModel> endlessTreasureDataModel)
        : EndlessTreasureSequenceControllerBaseNew(std::move(popupManager),
                                                   std::move(endlessTreasureSystemController),
                                                   std::move(endlessTreasureDataModel)) {}

    std::string Name() const override { return kName; }
};

}  // namespace pev
