/*
 * Keeps the record of the paid win and copies balances between two models. Writes that raise
 * onChanged_ take a copy first and pass it as the old state. CopyInto picks between replacing the
 * target's list and updating its amounts through CopyValuesInto.
 */
#include "foundation/models/player_data.h"

#include <memory>
#include <utility>

namespace pev {

PlayerData::PlayerData(const PlayerData& other)
    : IHasOnChangedEvent<PlayerData>(),
      _consumableData(other._consumableData.Copy()),
      _itemVersion(other._itemVersion),
      _paidWin(other._paidWin) {}

bool PaidWinRecord::Has(int level, std::string_view grant) const {
    // Levels of 0 and below match nothing, so the empty record, whose level is 0, never counts as
    // paid.
    if (level <= 0 || level != _level) return false;
    for (const auto& name : _grants)
        if (name == grant) return true;
    return false;
}

void PlayerData::NotePaidWinGrant(int level, std::string_view grant) {
    // Only one level is kept: with grants noted for level 7, a note for level 8 drops them and
    // starts a new list.
    if (_paidWin._level != level) {
        _paidWin = PaidWinRecord{};
        _paidWin._level = level;
    }
    if (!_paidWin.Has(level, grant)) _paidWin._grants.emplace_back(grant);
}

void PlayerData::NotePaidWinStep(int level, std::string_view step) {
    if (_paidWin.Has(level, step)) return;
    const PlayerData old = Copy();
    NotePaidWinGrant(level, step);
    onChanged_.Invoke(*this, old);
}

void PlayerData::ClearPaidWin() {
    if (_paidWin == PaidWinRecord{}) return;
    const PlayerData old = Copy();
    _paidWin = PaidWinRecord{};
    onChanged_.Invoke(*this, old);
}

Subscription PlayerData::OnChanged(OnChangeHandler handler) {
    return onChanged_.Subscribe(std::move(handler));
}

void PlayerData::SetConsumableData(pev::ConsumableData consumableData) {
    const PlayerData old = Copy();
    _consumableData = std::move(consumableData);
    onChanged_.Invoke(*this, old);
}

void PlayerData::SetItemVersion(int itemVersion) {
    const PlayerData old = Copy();
    _itemVersion = itemVersion;
    onChanged_.Invoke(*this, old);
}

void PlayerData::CopyInto(PlayerData& target) const {
    // SetConsumableData raises the target's event itself, hence the return before the second one
    // below.
    if (target._consumableData.ConsumableItems.size() != _consumableData.ConsumableItems.size()) {
        target.SetConsumableData(_consumableData.Copy());
        return;
    }
    // Has to precede CopyValuesInto, which overwrites the target's amounts in place.
    const PlayerData old = target.Copy();
    CopyValuesInto(target);
    target.onChanged_.Invoke(target, old);
}

void PlayerData::CopyValuesInto(PlayerData& target) const {
    // Walk by index over a snapshot of the handles: the target may be this model.
    const auto sources = _consumableData.ConsumableItems;
    auto& targets = target._consumableData.ConsumableItems;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const auto& source = sources[i];
        if (!source) continue;
        // The same index is tried first, then the name. With source a=5, b=3 and target b=1, a=2,
        // both go through the lookup, and the target ends as b=3, a=5 in its own order.
        if (i < targets.size() && targets[i] && targets[i]->Name() == source->Name()) {
            targets[i]->SetAmount(source->Amount());
        } else if (const auto item = target._consumableData.Item(source->Name())) {
            item->SetAmount(source->Amount());
        } else {
            // A new item rather than the shared handle, so later changes to one model do not show
            // in the other.
            targets.push_back(std::make_shared<ConsumableItem>(source->Copy()));
        }
    }
}

}  // namespace pev
