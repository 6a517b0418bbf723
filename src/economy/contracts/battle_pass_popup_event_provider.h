#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/event.h"
#include "startup/signals/event_lists_data.h"

namespace pev {

class IBattlePassController;

// One of the provider's events. A sequence calls the handlers that were subscribed when it
// started: a later subscriber first hears the next sequence, and a removed one is never
// called again.
class BattlePassPopupEvent {
  public:
    using Handler = std::function<void(const EventListsData&)>;

    // The subscribe-only face, as the provider hands it out.
    class Sink {
      public:
        explicit Sink(BattlePassPopupEvent& event) : event_(&event) {}
        [[nodiscard]] Subscription Subscribe(Handler handler) const {
            return event_->Subscribe(std::move(handler));
        }

      private:
        BattlePassPopupEvent* event_;
    };

    BattlePassPopupEvent() = default;
    BattlePassPopupEvent(const BattlePassPopupEvent&) = delete;
    BattlePassPopupEvent& operator=(const BattlePassPopupEvent&) = delete;

    Sink AsSink() { return Sink(*this); }
    [[nodiscard]] Subscription Subscribe(Handler handler);
    // The handlers subscribed so far: every one with a mark up to this.
    std::uint64_t Mark() const { return lastMark_; }
    // Calls the live handlers with a mark up to `mark`.
    void InvokeUpTo(std::uint64_t mark, const EventListsData& lists) const;

  private:
    Event<std::uint64_t, const EventListsData&> event_;
    std::uint64_t lastMark_ = 0;
};

// One analytics sequence of pass popups: its source and the provider's handlers as they were
// when it started.
class AnalyticSequence {
  public:
    AnalyticSequence(std::string source, const IBattlePassController& battlePassController,
                     const BattlePassPopupEvent& onPopupOpen,
                     const BattlePassPopupEvent& onPopupClick,
                     const BattlePassPopupEvent& onPurchase);

    const std::string& Source() const { return _source; }
    void SendOpenEvent() const { Send(_onPopupOpen, _openMark); }
    void SendClickEvent() const { Send(_onPopupClick, _clickMark); }
    void SendPurchaseEvent() const { Send(_onPurchase, _purchaseMark); }
    // ("type", "inapp"), ("item_id", the pass product), ("popup_source", the source),
    // ("FeatureType", "default"); ("step", the earned step); no fractional list.
    EventListsData BuildEventLists() const;

  private:
    void Send(const BattlePassPopupEvent& event, std::uint64_t mark) const;

    std::string _source;
    const IBattlePassController& _battlePassController;
    const BattlePassPopupEvent& _onPopupOpen;
    const BattlePassPopupEvent& _onPopupClick;
    const BattlePassPopupEvent& _onPurchase;
    std::uint64_t _openMark;
    std::uint64_t _clickMark;
    std::uint64_t _purchaseMark;
};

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

    BattlePassPopupEvent::Sink OnPopupOpen() { return onPopupOpen_.AsSink(); }
    BattlePassPopupEvent::Sink OnPopupClick() { return onPopupClick_.AsSink(); }
    BattlePassPopupEvent::Sink OnPurchase() { return onPurchase_.AsSink(); }

    // Clears any sequence, then starts one for `source` with the handlers subscribed now.
    void StartSequence(const std::string& source);
    void ReleaseSequence();
    bool HasSequence() const { return !_sequenceStack.empty(); }
    // The current sequence's source. Without one (a popup opened without a source) it is
    // empty and warned, and the sends below do nothing, so a buy button there still buys.
    std::string GetSource() const;

    void SendOpenEvent();
    void SendClickEvent();
    // Sends, then releases the sequence.
    void SendPurchaseEvent();

  private:
    const AnalyticSequence* Top(const char* eventName) const;

    const IBattlePassController& _battlePassController;
    std::vector<AnalyticSequence> _sequenceStack;
    BattlePassPopupEvent onPopupOpen_;
    BattlePassPopupEvent onPopupClick_;
    BattlePassPopupEvent onPurchase_;
};

}  // namespace pev
