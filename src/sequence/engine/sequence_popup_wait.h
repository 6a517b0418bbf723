#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/event.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// A sequence element's popup: opened with the background, and the element called back when
// that popup (no other) closes. A popup that did not reach the stack is logged and Open gives
// false at once, so the list never waits for a close that cannot come.
class SequencePopupWait {
  public:
    bool Open(PopupManager& popups, const std::string& popupName, const std::string& owner,
              std::function<void()> onClosed);
    // Stops listening; nothing is called back.
    void Release();
    bool IsWaiting() const { return closed_.Active(); }
    Popup* WaitedPopup() const { return popup_; }

  private:
    Popup* popup_ = nullptr;
    std::function<void()> onClosed_;
    Subscription closed_;
};

}  // namespace pev
