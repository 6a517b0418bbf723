/*
 * Remembers where a battle-pass popup was opened from and tells subscribers of its open, click and
 * purchase with that source attached. Starting a sequence notes how far each event's subscriptions
 * have got; a send then builds the parameter lists and reaches the handlers up to that point. The
 * stack holds one sequence at most: a start replaces it and a purchase ends it. Handlers therefore
 * have to subscribe before the start of the sequence they want to hear.
 */
#include "economy/contracts/battle_pass_popup_event_provider.h"

#include <optional>
#include <utility>

#include "economy/contracts/i_battle_pass_controller.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"

namespace pev {

Subscription BattlePassPopupEvent::Subscribe(Handler handler) {
    // Numbers begin at 1 and are not reused after an unsubscribe. With two handlers numbered 1 and
    // 2, a sequence started now keeps mark 2; a third handler gets 3, and since 3 <= 2 is false,
    // that sequence skips it.
    const std::uint64_t mark = ++lastMark_;
    return event_.Subscribe(
        [mark, handler = std::move(handler)](std::uint64_t upTo, const EventListsData& lists) {
            if (mark <= upTo) handler(lists);
        });
}

void BattlePassPopupEvent::InvokeUpTo(std::uint64_t mark, const EventListsData& lists) const {
    event_.Invoke(mark, lists);
}

// The controller and the events are held by reference, so a sequence, or a copy of it, must not
// outlive them. The marks are plain numbers frozen here.
AnalyticSequence::AnalyticSequence(std::string source,
                                   const IBattlePassController& battlePassController,
                                   const BattlePassPopupEvent& onPopupOpen,
                                   const BattlePassPopupEvent& onPopupClick,
                                   const BattlePassPopupEvent& onPurchase)
    : _source(std::move(source)),
      _battlePassController(battlePassController),
      _onPopupOpen(onPopupOpen),
      _onPopupClick(onPopupClick),
      _onPurchase(onPurchase),
      _openMark(onPopupOpen.Mark()),
      _clickMark(onPopupClick.Mark()),
      _purchaseMark(onPurchase.Mark()) {}

EventListsData AnalyticSequence::BuildEventLists() const {
    // Built anew for each send, so the step is the one reached at that moment, not at the start of
    // the sequence.
    return EventListsData(
        EventListsData::StringList{{"type", "inapp"},
                                   {"item_id", _battlePassController.BattlePassProductId()},
                                   {"popup_source", _source},
                                   {"FeatureType", "default"}},
        EventListsData::LongList{{"step", _battlePassController.GetCurrentStepTemp()}},
        std::nullopt);
}

void AnalyticSequence::Send(const BattlePassPopupEvent& event, std::uint64_t mark) const {
    // Nobody was listening when the sequence started: nothing to build.
    if (mark == 0) return;
    event.InvokeUpTo(mark, BuildEventLists());
}

BattlePassPopupEventProvider::BattlePassPopupEventProvider(
    const IBattlePassController& battlePassController)
    : _battlePassController(battlePassController) {}

void BattlePassPopupEventProvider::StartSequence(const std::string& source) {
    ReleaseSequence();
    engine::Debug::Log(std::string(kPushLog) + source);
    _sequenceStack.emplace_back(source, _battlePassController, onPopupOpen_, onPopupClick_,
                                onPurchase_);
}

void BattlePassPopupEventProvider::ReleaseSequence() {
    if (_sequenceStack.empty()) return;
    engine::Debug::Log(kClearLog);
    _sequenceStack.clear();
}

const AnalyticSequence* BattlePassPopupEventProvider::Top(const char* eventName) const {
    // The pointer leads into the vector and is valid only until the next start or release.
    if (!_sequenceStack.empty()) return &_sequenceStack.back();
    engine::Debug::LogWarning(Format(kNoSequenceLog, eventName));
    return nullptr;
}

std::string BattlePassPopupEventProvider::GetSource() const {
    const AnalyticSequence* top = Top("source");
    return top ? top->Source() : std::string();
}

// Each send works on a copy: a handler may start a new sequence, which replaces this one.
void BattlePassPopupEventProvider::SendOpenEvent() {
    if (const AnalyticSequence* top = Top("open")) AnalyticSequence(*top).SendOpenEvent();
}

void BattlePassPopupEventProvider::SendClickEvent() {
    if (const AnalyticSequence* top = Top("click")) AnalyticSequence(*top).SendClickEvent();
}

void BattlePassPopupEventProvider::SendPurchaseEvent() {
    const AnalyticSequence* top = Top("purchase");
    if (!top) return;
    AnalyticSequence(*top).SendPurchaseEvent();
    ReleaseSequence();
}

}  // namespace pev
