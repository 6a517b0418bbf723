#include "economy/contracts/battle_pass_popup_event_provider.h"

#include "economy/contracts/i_battle_pass_controller.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"

namespace pev {

BattlePassPopupEventProvider::BattlePassPopupEventProvider(
    const IBattlePassController& battlePassController)
    : _battlePassController(battlePassController) {}

void BattlePassPopupEventProvider::StartSequence(const std::string& source) {
    ReleaseSequence();
    engine::Debug::Log(std::string(kPushLog) + source);
    _sequenceStack.push_back(source);
}

void BattlePassPopupEventProvider::ReleaseSequence() {
    if (_sequenceStack.empty()) return;
    engine::Debug::Log(kClearLog);
    _sequenceStack.clear();
}

std::string BattlePassPopupEventProvider::GetSource() const {
    if (!CheckSequence("source")) return {};
    return _sequenceStack.back();
}

bool BattlePassPopupEventProvider::CheckSequence(const char* eventName) const {
    if (!_sequenceStack.empty()) return true;
    engine::Debug::LogError(Format(kNoSequenceLog, eventName));
    return false;
}

EventListsData BattlePassPopupEventProvider::BuildEventLists(const std::string& source) const {
    return EventListsData(
        EventListsData::StringList{{"type", "inapp"},
                                   {"item_id", _battlePassController.BattlePassProductId()},
                                   {"popup_source", source},
                                   {"FeatureType", "default"}},
        EventListsData::LongList{{"step", _battlePassController.GetCurrentStepTemp()}},
        EventListsData::DoubleList{});
}

void BattlePassPopupEventProvider::SendOpenEvent() {
    if (!CheckSequence("open")) return;
    onPopupOpen_.Invoke(BuildEventLists(_sequenceStack.back()));
}

void BattlePassPopupEventProvider::SendClickEvent() {
    if (!CheckSequence("click")) return;
    onPopupClick_.Invoke(BuildEventLists(_sequenceStack.back()));
}

void BattlePassPopupEventProvider::SendPurchaseEvent() {
    if (!CheckSequence("purchase")) return;
    onPurchase_.Invoke(BuildEventLists(_sequenceStack.back()));
    ReleaseSequence();
}

}  // namespace pev
