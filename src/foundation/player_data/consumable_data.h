#pragma once

#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/player_data/consumable_item.h"
#include "foundation/player_data/i_consumable_data.h"
#include "foundation/player_data/i_has_on_changed_event.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"

namespace pev::json {

// The saved item list: an array of item objects. An entry that is not an object is skipped
// with a warning, so a damaged file never puts an empty slot into a balance sheet.
template <>
struct Codec<std::vector<std::shared_ptr<ConsumableItem>>> {
    static void Write(Json& out, const std::vector<std::shared_ptr<ConsumableItem>>& items);
    static bool Read(const Json& in, std::vector<std::shared_ptr<ConsumableItem>>& items,
                     ReadContext& ctx);
};

}  // namespace pev::json

namespace pev {

// A list of consumables looked up by name: the player's balance sheet, and equally a change
// set (a reward, a price, a purchase) applied to it by name. Every list operation raises
// exactly one OnChanged, after the item events of the items it touched.
//
// Items are shared handles so that a reference taken from the list stays valid while the
// list grows; Copy() makes new items. Lists are moved, never copied implicitly, so that two
// lists never share items by accident (serialise one through a non-const reference).
// Saved as {"ConsumableItems": [item, ...]}.
class ConsumableData : public IConsumableData<ConsumableData>,
                       public IHasOnChangedEvent<ConsumableData> {
  public:
    using ItemPtr = std::shared_ptr<ConsumableItem>;
    // Reports a listener that failed while a write-back raised its events.
    using ListenerFailureHandler = std::function<void(std::exception_ptr)>;

    ConsumableData() = default;
    // A change set built on the spot: each entry becomes a new item.
    ConsumableData(std::initializer_list<ConsumableItem> items);
    ConsumableData(const ConsumableData&) = delete;
    ConsumableData& operator=(const ConsumableData&) = delete;
    ConsumableData(ConsumableData&& other);
    ConsumableData& operator=(ConsumableData&& other);
    ~ConsumableData() override = default;

    // In insertion order. Names are meant to be unique; lookups take the first match.
    std::vector<ItemPtr> ConsumableItems;

    virtual std::string ToString() const;
    // Adds each item of `other` to the first item of its name, appending an uncapped item
    // for a name this list does not hold.
    void Add(const ConsumableData& other) override;
    // Removes (or sets) each item of `other` from the first item of its name; names this
    // list does not hold are ignored.
    void Remove(const ConsumableData& other) override;
    void Set(const ConsumableData& other) override;
    // New item copies, no subscribers.
    ConsumableData Copy() const override;
    // False as soon as one amount is negative; an empty list is valid.
    bool IsValid() const override;
    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override;

    // The first item with that name (ordinal comparison), or null.
    ItemPtr Item(std::string_view name) const;
    ItemPtr operator[](std::string_view name) const { return Item(name); }

    // Raises OnChanged unless a handler of this list is already running: a list operation
    // started from a handler changes the items but raises no second list event.
    void InvokeOnChanged(const ConsumableData& oldData);

    // Takes the amounts of a staged copy in one step (the commit of a transaction). Every
    // amount is written, and names the staged copy added are appended, before any event is
    // raised; if the write-back cannot be prepared it throws with this list untouched. Then
    // the item events of the changed items and one list event are raised. A failing listener
    // is reported to `onListenerFailure` and does not stop the other events: the balances
    // are already complete at that point.
    void WriteBack(const ConsumableData& staged, const ListenerFailureHandler& onListenerFailure);

  private:
    Event<ConsumableData&, const ConsumableData&> onChanged_;
    bool _isEventInProgress = false;

  public:
    PEV_JSON_FIELDS(ConsumableData, ConsumableItems)
};

}  // namespace pev
