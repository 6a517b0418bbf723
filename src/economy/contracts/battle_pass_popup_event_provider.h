#pragma once

#include <string>
#include <vector>

#include "platform/base/event.h"
#include "startup/signals/event_lists_data.h"

namespace pev {

class IBattlePassController;

// The analytics source of the battle pass's open popups (where the player came from: the map
// button, the tutorial, a banner, a reminder) and their open, click and purchase notices,
// each with the pass's parameters. Its controller creates it and forwards to it.
class BattlePassPopupEventProvider {
  public:
    static constexpr const char* kPushLog =
        "BattlePassAnalyticEventProvider | Push to stack a new event. Source : ";
    static constexpr const char* kClearLog =
        "BattlePassAnalyticEventProvider | Sequence exist in stack. stack will be cleared...";
    static constexpr const char* kNoSequenceLog =
        "BattlePassAnalyticEventProvider | No sequence was started; the {0} event is not sent.";

    // The controller answers the step and product parameters; it outlives the provider.
    explicit BattlePassPopupEventProvider(const IBattlePassController& battlePassController);
    BattlePassPopupEventProvider(const BattlePassPopupEventProvider&) = delete;
    BattlePassPopupEventProvider& operator=(const BattlePassPopupEventProvider&) = delete;

    EventSink<const EventListsData&> OnPopupOpen() { return onPopupOpen_.AsSink(); }
    EventSink<const EventListsData&> OnPopupClick() { return onPopupClick_.AsSink(); }
    EventSink<const EventListsData&> OnPurchase() { return onPurchase_.AsSink(); }

    // Clears any sequence, then starts one for `source`.
    void StartSequence(const std::string& source);
    void ReleaseSequence();
    bool HasSequence() const { return !_sequenceStack.empty(); }
    // The current sequence's source; empty (and logged) when none was started.
    std::string GetSource() const;

    void SendOpenEvent();
    void SendClickEvent();
    // Sends, then releases the sequence.
    void SendPurchaseEvent();

    // The parameters every event of the current sequence carries.
    EventListsData BuildEventLists(const std::string& source) const;

  private:
    bool CheckSequence(const char* eventName) const;

    const IBattlePassController& _battlePassController;
    std::vector<std::string> _sequenceStack;
    Event<const EventListsData&> onPopupOpen_;
    Event<const EventListsData&> onPopupClick_;
    Event<const EventListsData&> onPurchase_;
};

}  // namespace pev
