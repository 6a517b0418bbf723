/*
 * Keeps the change rules of the player's battle pass state and the JSON form of its claimed array.
 * A change takes a Copy() as the old state, writes the new value and then raises one event with
 * both, so listeners run after the model is up to date and can compare. The codec above the model
 * turns the shared array into a plain JSON list and back.
 */
#include "live_events/battle_pass/data/battle_pass_data_model.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace pev::json {

void Codec<std::shared_ptr<std::vector<ClaimedStep>>>::Write(
    Json& out, const std::shared_ptr<std::vector<ClaimedStep>>& list) {
    // A missing array is written as JSON null and not as [], because Read turns null back into no
    // array but [] into an empty one.
    if (!list) {
        out = nullptr;
        return;
    }
    out = Json::array();
    for (ClaimedStep step : *list) {
        Json entry;
        detail::WriteValue(entry, step);
        out.push_back(std::move(entry));
    }
}

bool Codec<std::shared_ptr<std::vector<ClaimedStep>>>::Read(
    const Json& in, std::shared_ptr<std::vector<ClaimedStep>>& list, ReadContext& ctx) {
    if (in.is_null()) {
        list = nullptr;
        return true;
    }
    // Parsed into a local vector first, so a failed read leaves the caller's pointer untouched.
    // Success stores a new array, and holders of the previous one keep their old entries.
    std::vector<ClaimedStep> steps;
    if (!detail::ReadValue(in, steps, ctx)) return false;
    list = std::make_shared<std::vector<ClaimedStep>>(std::move(steps));
    return true;
}

}  // namespace pev::json

namespace pev {

Subscription BattlePassDataModel::OnChanged(OnChangeHandler handler) {
    return onChanged_.Subscribe(std::move(handler));
}

Subscription BattlePassDataModel::OnChanged(IBattlePassOwnership::OnChangeHandler handler) {
    // The handler is wrapped so that both overloads sit on the same event and a single Raise
    // reaches both kinds of listener.
    return onChanged_.Subscribe(
        [handler = std::move(handler)](BattlePassDataModel& updated,
                                       const BattlePassDataModel& old) { handler(updated, old); });
}

void BattlePassDataModel::Raise(const BattlePassDataModel& old) {
    onChanged_.Invoke(*this, old);
}

// Leaves out onChanged_, so listeners stay with the object they subscribed to. A new saved field
// has to be added here too, or Copy() and Set() would drop it.
void BattlePassDataModel::AssignFields(const BattlePassDataModel& other) {
    _playerStartingDate = other._playerStartingDate;
    _seeFinishedPopup = other._seeFinishedPopup;
    _isOwned = other._isOwned;
    _isBpBuyer = other._isBpBuyer;
    _keyCount = other._keyCount;
    _tempKeyCount = other._tempKeyCount;
    _bonusBankClaimed = other._bonusBankClaimed;
    _claimedList = other._claimedList;
}

std::unique_ptr<BattlePassDataModel> BattlePassDataModel::Copy() const {
    auto copy = std::make_unique<BattlePassDataModel>();
    copy->AssignFields(*this);
    return copy;
}

void BattlePassDataModel::Set(const BattlePassDataModel& other) {
    const auto old = Copy();
    AssignFields(other);
    Raise(*old);
}

void BattlePassDataModel::SetPlayerStartingDate(std::int64_t value) {
    SetField(&BattlePassDataModel::_playerStartingDate, value);
}
void BattlePassDataModel::SetSeeFinishedPopup(bool value) {
    SetField(&BattlePassDataModel::_seeFinishedPopup, value);
}
void BattlePassDataModel::SetIsOwned(bool value) {
    SetField(&BattlePassDataModel::_isOwned, value);
}
void BattlePassDataModel::SetIsBpBuyer(bool value) {
    SetField(&BattlePassDataModel::_isBpBuyer, value);
}
void BattlePassDataModel::SetKeyCount(std::int32_t value) {
    SetField(&BattlePassDataModel::_keyCount, value);
}
void BattlePassDataModel::SetTempKeyCount(std::int32_t value) {
    SetField(&BattlePassDataModel::_tempKeyCount, value);
}
void BattlePassDataModel::SetBonusBankClaimed(bool value) {
    SetField(&BattlePassDataModel::_bonusBankClaimed, value);
}
void BattlePassDataModel::SetClaimedList(ClaimedArray value) {
    SetField(&BattlePassDataModel::_claimedList, std::move(value));
}

// With 31 entries, indexes 0 to 30 give a pointer, while -1 and 31 give nullptr. The pointer leads
// into the shared vector, so a later SetClaimed on that step shows through it, and it is valid
// only as long as that vector lives.
const ClaimedStep* BattlePassDataModel::ClaimedAt(int index) const {
    if (!_claimedList || index < 0 || static_cast<std::size_t>(index) >= _claimedList->size())
        return nullptr;
    return &(*_claimedList)[static_cast<std::size_t>(index)];
}

void BattlePassDataModel::SetClaimed(int index, ClaimedStep value) {
    if (!ClaimedAt(index)) {
        throw std::out_of_range("BattlePassDataModel | No claimed entry " + std::to_string(index) +
                                " (the array holds " +
                                std::to_string(_claimedList ? _claimedList->size() : 0) + ").");
    }
    // Copy() shares the array, so after the write below `old` shows the new entry as well. A
    // listener cannot find the changed step by comparing the two models.
    const auto old = Copy();
    (*_claimedList)[static_cast<std::size_t>(index)] = value;
    Raise(*old);
}

}  // namespace pev
