#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "foundation/player_data/i_has_on_changed_event.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"

namespace pev {

class ConsumableData;

// One balance: a named signed 64-bit amount, optionally capped. For an unlimited item the
// amount is the end of its active period in Unix seconds (UTC), not a count.
// "Now" is always the device clock (DefaultDateTimeNowProvider), in whole Unix seconds.
// Saved as {"_name", "_amount", "_isUnlimited", "_lastConsumeTime", "_maxCount"}.
class ConsumableItem : public IHasOnChangedEvent<ConsumableItem> {
  public:
    static constexpr std::int64_t kNoCap = -1;

    ConsumableItem(std::string name, std::int64_t amount, std::int64_t maxCount = kNoCap);
    // Copies the five stored fields; the subscribers stay with the original.
    ConsumableItem(const ConsumableItem& other);
    ConsumableItem& operator=(const ConsumableItem&) = delete;
    ~ConsumableItem() override = default;

    virtual std::string ToString() const;
    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override;

    // Adds up to the cap (nothing at or above it); an unlimited item extends its end time
    // instead, without an event.
    virtual void Add(std::int64_t amount);
    // Subtracts without a lower bound; stamps the consume time when taken from a full or an
    // uncapped item.
    virtual void Remove(std::int64_t amount);
    // Stores the amount, clamped to the cap; an unchanged amount raises nothing.
    virtual void Set(std::int64_t amount);
    // Extends the end time of an unlimited period by `amount` seconds from the later of the
    // stored end and now. Amounts below 1 do nothing. Raises no event.
    void AddUnlimited(std::int64_t amount);
    ConsumableItem Copy() const { return ConsumableItem(*this); }

    // Plain field access; none of these raises an event.
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    std::int64_t Amount() const { return _amount; }
    void SetAmount(std::int64_t amount) { _amount = amount; }
    bool IsUnlimited() const { return _isUnlimited; }
    void SetIsUnlimited(bool isUnlimited) { _isUnlimited = isUnlimited; }
    std::int64_t LastConsumeTime() const { return _lastConsumeTime; }
    void SetLastConsumeTime(std::int64_t lastConsumeTime) { _lastConsumeTime = lastConsumeTime; }
    std::int64_t MaxCount() const { return _maxCount; }
    void SetMaxCount(std::int64_t maxCount) { _maxCount = maxCount; }

  private:
    // The list write-back applies amounts first and raises the item events afterwards.
    friend class ConsumableData;
    void RaiseOnChanged(const ConsumableItem& oldData);

    std::string _name;
    std::int64_t _amount;
    bool _isUnlimited = false;
    std::int64_t _lastConsumeTime = 0;
    std::int64_t _maxCount = kNoCap;
    Event<ConsumableItem&, const ConsumableItem&> onChanged_;

  public:
    PEV_JSON_FIELDS(ConsumableItem, _name, _amount, _isUnlimited, _lastConsumeTime, _maxCount)
};

}  // namespace pev
