/*
 * Changes one balance and reports the change to the item's own subscribers. Add, Remove and Set
 * copy the old state, work out the new amount and pass both to RaiseOnChanged. Unlimited items
 * leave this path in Add, where AddUnlimited moves an end time instead.
 */
#include "foundation/player_data/consumable_item.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/player_data/saturating_amount.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "foundation/time/unix_time.h"

namespace pev {
namespace {

std::int64_t NowSeconds() {
    return Extensions::ToUnixTimeSeconds(DefaultDateTimeNowProvider::Instance()->UtcNow());
}

}  // namespace

ConsumableItem::ConsumableItem(std::string name, std::int64_t amount, std::int64_t maxCount)
    : _name(std::move(name)), _amount(amount), _maxCount(maxCount) {}

ConsumableItem::ConsumableItem(const ConsumableItem& other)
    : IHasOnChangedEvent<ConsumableItem>(),
      _name(other._name),
      _amount(other._amount),
      _isUnlimited(other._isUnlimited),
      _lastConsumeTime(other._lastConsumeTime),
      _maxCount(other._maxCount) {}

std::string ConsumableItem::ToString() const {
    std::string text = fmt::format("{}: {}", _name, _amount);
    if (_isUnlimited) text += " (unlimited)";
    if (_maxCount != kNoCap) text += fmt::format(" (max {})", _maxCount);
    return text;
}

Subscription ConsumableItem::OnChanged(OnChangeHandler handler) {
    return onChanged_.Subscribe(std::move(handler));
}

void ConsumableItem::RaiseOnChanged(const ConsumableItem& oldData) {
    onChanged_.Invoke(*this, oldData);
}

void ConsumableItem::Add(std::int64_t amount) {
    const ConsumableItem old = Copy();
    if (_isUnlimited) {
        AddUnlimited(amount);
        return;
    }
    if (_maxCount >= 0) {
        // An amount already above the cap is kept, not cut: 12 with a cap of 10 stays 12. Below
        // the cap the sum is limited, so 8 plus 5 gives 10.
        if (_amount >= _maxCount) return;
        _amount = std::min(SaturatingAdd(_amount, amount), _maxCount);
    } else {
        _amount = SaturatingAdd(_amount, amount);
    }
    RaiseOnChanged(old);
}

void ConsumableItem::AddUnlimited(std::int64_t amount) {
    if (amount < 1) return;
    // An expired or never used period restarts from now; a running one is extended.
    _amount = SaturatingAdd(std::max(_amount, NowSeconds()), amount);
}

void ConsumableItem::Remove(std::int64_t amount) {
    const ConsumableItem old = Copy();
    // Only a spend from a full (or uncapped) item starts a new regeneration period; taking
    // from below the cap keeps the period already running.
    if (_amount == _maxCount || _maxCount == kNoCap) _lastConsumeTime = NowSeconds();
    _amount = SaturatingSubtract(_amount, amount);
    RaiseOnChanged(old);
}

void ConsumableItem::Set(std::int64_t amount) {
    const ConsumableItem old = Copy();
    // Compared before clamping, so setting 12 on an item that already holds 12 over a cap of 10
    // leaves it at 12.
    if (amount == _amount) return;
    if (_maxCount != kNoCap) amount = std::min(amount, _maxCount);
    _amount = amount;
    RaiseOnChanged(old);
}

}  // namespace pev
