/*
 * Applies change sets to a list of named balances and tells listeners about the result. Add,
 * Remove and Set take a snapshot with Copy, match entries by name through Item, let each item do
 * its own arithmetic, then pass the snapshot to InvokeOnChanged. WriteBack follows a stricter path
 * for staged data: it plans the amounts, writes them together and then raises the events. The
 * re-entrancy flag is shared by these paths, so nested operations stay quiet at list level. The
 * codec at the end turns the item list into a JSON array and back.
 */
#include "foundation/player_data/consumable_data.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace pev {
namespace {

// Clears the re-entrancy flag also when a handler throws, so that one failing listener
// cannot silence the list for good.
class EventInProgressScope {
  public:
    explicit EventInProgressScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~EventInProgressScope() { flag_ = false; }
    // A copy would clear the flag in its own destructor while the handlers are still running, so
    // copying is ruled out.
    EventInProgressScope(const EventInProgressScope&) = delete;
    EventInProgressScope& operator=(const EventInProgressScope&) = delete;

  private:
    bool& flag_;
};

}  // namespace

// Elements of an initializer list are const, so each item is copied into a new shared item and
// brings no subscribers with it.
ConsumableData::ConsumableData(std::initializer_list<ConsumableItem> items) {
    ConsumableItems.reserve(items.size());
    for (const auto& item : items)
        ConsumableItems.push_back(std::make_shared<ConsumableItem>(item));
}

// The moved-from list keeps a fresh, empty event so that it stays safe to use.
ConsumableData::ConsumableData(ConsumableData&& other)
    : IConsumableData<ConsumableData>(),
      IHasOnChangedEvent<ConsumableData>(),
      ConsumableItems(std::move(other.ConsumableItems)),
      onChanged_(std::exchange(other.onChanged_, Event<ConsumableData&, const ConsumableData&>{})),
      _isEventInProgress(other._isEventInProgress) {}

ConsumableData& ConsumableData::operator=(ConsumableData&& other) {
    // Moving a vector onto itself leaves its contents unspecified, so self-assignment must stop
    // here. Otherwise this list gives up its own items and subscribers and takes over those of
    // `other`.
    if (this == &other) return *this;
    ConsumableItems = std::move(other.ConsumableItems);
    onChanged_ = std::exchange(other.onChanged_, Event<ConsumableData&, const ConsumableData&>{});
    _isEventInProgress = other._isEventInProgress;
    return *this;
}

std::string ConsumableData::ToString() const {
    std::string text = "[";
    bool first = true;
    for (const auto& item : ConsumableItems) {
        // Empty slots are skipped before the separator is written, and `first` changes only after
        // an item is printed, so a leading empty slot leaves no stray comma. Two items give
        // "[Energy: 5, RemoveAds: 1]".
        if (!item) continue;
        if (!first) text += ", ";
        text += item->ToString();
        first = false;
    }
    return text + "]";
}

ConsumableData::ItemPtr ConsumableData::Item(std::string_view name) const {
    for (const auto& item : ConsumableItems) {
        if (item && item->Name() == name) return item;
    }
    return nullptr;
}

Subscription ConsumableData::OnChanged(OnChangeHandler handler) {
    return onChanged_.Subscribe(std::move(handler));
}

void ConsumableData::InvokeOnChanged(const ConsumableData& oldData) {
    // A handler that changes this list would otherwise bring itself back here without end.
    if (_isEventInProgress) return;
    EventInProgressScope scope(_isEventInProgress);
    if (!onChanged_.Empty()) onChanged_.Invoke(*this, oldData);
}

// The change operations walk `other` by index and hold each item while using it: an item
// handler may change either list (even when `other` is this list) while the walk goes on.
void ConsumableData::Add(const ConsumableData& other) {
    // The snapshot must come before the first change. It holds items of its own, so the edits
    // below do not alter what listeners receive as old data.
    const ConsumableData old = Copy();
    for (std::size_t i = 0; i < other.ConsumableItems.size(); ++i) {
        const ItemPtr change = other.ConsumableItems[i];
        if (!change) continue;
        if (const ItemPtr item = Item(change->Name())) {
            item->Add(change->Amount());
        } else {
            // Only the name and amount carry over; the new item is a plain count without a cap. If
            // `other` names a missing item twice, with 1 and 2, the first entry appends 1 and the
            // second finds that item and raises it to 3.
            ConsumableItems.push_back(
                std::make_shared<ConsumableItem>(change->Name(), change->Amount()));
        }
    }
    InvokeOnChanged(old);
}

void ConsumableData::Remove(const ConsumableData& other) {
    const ConsumableData old = Copy();
    for (std::size_t i = 0; i < other.ConsumableItems.size(); ++i) {
        const ItemPtr change = other.ConsumableItems[i];
        if (!change) continue;
        // The amount may drop below zero here: removing 5 from 3 leaves -2, which IsValid then
        // reports.
        if (const ItemPtr item = Item(change->Name())) item->Remove(change->Amount());
    }
    InvokeOnChanged(old);
}

void ConsumableData::Set(const ConsumableData& other) {
    const ConsumableData old = Copy();
    for (std::size_t i = 0; i < other.ConsumableItems.size(); ++i) {
        const ItemPtr change = other.ConsumableItems[i];
        if (!change) continue;
        if (const ItemPtr item = Item(change->Name())) item->Set(change->Amount());
    }
    InvokeOnChanged(old);
}

// Empty slots are left out, so the copy can be shorter than the original and positions in the two
// lists need not match.
ConsumableData ConsumableData::Copy() const {
    ConsumableData copy;
    copy.ConsumableItems.reserve(ConsumableItems.size());
    for (const auto& item : ConsumableItems) {
        if (item) copy.ConsumableItems.push_back(std::make_shared<ConsumableItem>(item->Copy()));
    }
    return copy;
}

// Only the sign is tested: empty slots are ignored, and an amount above its cap still counts as
// valid.
bool ConsumableData::IsValid() const {
    return std::none_of(ConsumableItems.begin(), ConsumableItems.end(),
                        [](const ItemPtr& item) { return item && item->Amount() < 0; });
}

void ConsumableData::WriteBack(const ConsumableData& staged,
                               const ListenerFailureHandler& onListenerFailure) {
    // Everything that can fail (copies, allocations) happens before the first write.
    struct Change {
        // The shared handle keeps the item alive through the events, even if a handler drops it
        // from the list.
        ItemPtr item;
        // State before the write, handed to the item's listeners as the old data.
        ConsumableItem before;
        std::int64_t amount;
    };
    const ConsumableData old = Copy();
    std::vector<Change> changes;
    std::vector<ItemPtr> appended;
    changes.reserve(staged.ConsumableItems.size());

    for (const auto& stagedItem : staged.ConsumableItems) {
        if (!stagedItem) continue;
        if (const ItemPtr target = Item(stagedItem->Name())) {
            // The rules of ConsumableItem::Set, against the amount planned so far.
            auto change = std::find_if(changes.begin(), changes.end(),
                                       [&](const Change& c) { return c.item == target; });
            // A repeated name must be compared with the planned amount, as nothing is written yet.
            // With a real amount of 5 and staged entries 8 and 5, the second entry is checked
            // against 8 and the plan ends at 5; checked against the real 5 it would be skipped,
            // leaving 8.
            const std::int64_t current =
                change != changes.end() ? change->amount : target->Amount();
            if (stagedItem->Amount() == current) continue;
            std::int64_t amount = stagedItem->Amount();
            // The cap is that of the real item: a staged 14 against a cap of 10 becomes 10. The
            // no-cap value is -1 and has to be excluded, or the minimum would turn positive
            // amounts into -1.
            if (target->MaxCount() != ConsumableItem::kNoCap)
                amount = std::min(amount, target->MaxCount());
            if (change != changes.end()) {
                change->amount = amount;
            } else {
                changes.push_back(Change{target, target->Copy(), amount});
            }
            continue;
        }
        // A name the staged Add created: it joins the real list as ConsumableData::Add would
        // have appended it, instead of being lost while the commit reports success.
        auto pending = std::find_if(appended.begin(), appended.end(), [&](const ItemPtr& a) {
            return a->Name() == stagedItem->Name();
        });
        // For a repeated new name the last staged amount wins, so one item is appended instead of
        // two.
        if (pending != appended.end()) {
            (*pending)->_amount = stagedItem->Amount();
        } else {
            // The copy keeps the staged cap and flags, but is a separate item, so the two lists
            // share none.
            appended.push_back(std::make_shared<ConsumableItem>(stagedItem->Copy()));
        }
    }
    // With the room reserved now, the appends below need no allocation and cannot fail halfway
    // through the write.
    ConsumableItems.reserve(ConsumableItems.size() + appended.size());

    // From here on nothing throws: the whole change lands at once.
    for (auto& change : changes) change.item->_amount = change.amount;
    for (auto& item : appended) ConsumableItems.push_back(std::move(item));

    auto raise = [&](auto&& invoke) {
        try {
            invoke();
        } catch (...) {
            // Without a failure handler the exception is dropped. The handler itself must not
            // throw, since that would end the remaining events.
            if (onListenerFailure) onListenerFailure(std::current_exception());
        }
    };
    // Walks the local plan, not the list, so handlers may change the list meanwhile. Appended
    // items have no entry here; the list event below covers them.
    for (auto& change : changes) raise([&] { change.item->RaiseOnChanged(change.before); });
    raise([&] { InvokeOnChanged(old); });
}

}  // namespace pev

namespace pev::json {

void Codec<std::vector<std::shared_ptr<ConsumableItem>>>::Write(
    Json& out, const std::vector<std::shared_ptr<ConsumableItem>>& items) {
    // Starting from an array makes an empty list save as an array too, the only kind Read accepts.
    out = Json::array();
    for (const auto& item : items) {
        if (item) out.push_back(ToJson(*item));
    }
}

bool Codec<std::vector<std::shared_ptr<ConsumableItem>>>::Read(
    const Json& in, std::vector<std::shared_ptr<ConsumableItem>>& items, ReadContext& ctx) {
    if (!in.is_array()) return detail::WrongKind(in, "an array", ctx);
    // Entries are gathered aside and moved into `items` at the end, so input that is not an array
    // leaves the caller's list as it was.
    std::vector<std::shared_ptr<ConsumableItem>> result;
    result.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        // Must be paired with the Pop below on both branches, or later entries would be read with
        // this index still pushed.
        ctx.PushIndex(i);
        if (in[i].is_object()) {
            // The item starts with amount 0 and no cap, and is kept whatever ReadValue returns.
            auto item = std::make_shared<ConsumableItem>(std::string(), 0);
            detail::ReadValue(in[i], *item, ctx);
            result.push_back(std::move(item));
        } else {
            ctx.Warn(std::string("expected an item object, found ") + KindName(in[i]) +
                     "; the entry is skipped");
        }
        ctx.Pop();
    }
    items = std::move(result);
    return true;
}

}  // namespace pev::json
