/*
 * Opens the treasure's popup, marks it as shown and waits for that popup's close to call back
 * once. Open may be called again: it first drops the earlier wait, and that wait's callback with
 * it, uncalled.
 */
#include "live_features/endless_treasure/sequence/endless_treasure_introduction.h"

#include <utility>

#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"

namespace pev {

bool EndlessTreasureIntroduction::Open(PopupManager& popupManager,
                                       EndlessTreasureSystemController& systemController,
                                       EndlessTreasureDataModel& dataModel,
                                       std::function<void()> onClosed) {
    Stop();
    Popup* popup = systemController.GetCurrentEndlessPopup();
    popupManager.OpenPopup(popup, true);
    // A missing asset, or one the stack refused, would otherwise hold the sequence for ever.
    if (!popupManager.IsPopupInStack(popup)) {
        engine::Debug::LogError(Format(kNotOpened, popup ? popup->name() : std::string("none")));
        return false;
    }
    dataModel.SetIsEndlessTreasureTutorialPopupShown(true);
    systemController.IsPopupSourceMap = false;
    systemController.SendPopupOpenEvent();
    opened_ = popup;
    onClosed_ = std::move(onClosed);
    closed_ = popupManager.PopupClosed().Subscribe([this](Popup* closed) {
        if (!closed || closed != opened_) return;
        // Moved out first because Stop clears onClosed_, and called after Stop so that the
        // callback finds the wait already over and may open or stop again.
        auto done = std::move(onClosed_);
        Stop();
        if (done) done();
    });
    return true;
}

void EndlessTreasureIntroduction::Stop() {
    closed_.Reset();
    opened_ = nullptr;
    onClosed_ = nullptr;
}

}  // namespace pev
