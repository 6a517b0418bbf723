#pragma once

#include <functional>

#include "live_features/endless_treasure/controller/endless_treasure_system_controller.h"
#include "live_features/endless_treasure/data/endless_treasure_data_model.h"
#include "platform/base/event.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// The introduction popup that the treasure's sequence elements open once: the treasure's
// popup, the saved flag, the open report, and the wait for that same asset to close (a
// change of layout while it is open must not leave the wait hanging).
class EndlessTreasureIntroduction {
  public:
    static constexpr const char* kNotOpened =
        "EndlessTreasure | The introduction popup '{0}' could not be opened; the sequence goes "
        "on without it.";

    EndlessTreasureIntroduction() = default;
    EndlessTreasureIntroduction(const EndlessTreasureIntroduction&) = delete;
    EndlessTreasureIntroduction& operator=(const EndlessTreasureIntroduction&) = delete;

    // Opens the popup and calls `onClosed` once when it has closed. False (logged, nothing
    // saved, `onClosed` never called) when the popup is not on the stack after the open.
    bool Open(PopupManager& popupManager, EndlessTreasureSystemController& systemController,
              EndlessTreasureDataModel& dataModel, std::function<void()> onClosed);
    // Forgets the wait.
    void Stop();

  private:
    const Popup* opened_ = nullptr;
    std::function<void()> onClosed_;
    Subscription closed_;
};

}  // namespace pev
