#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/player_data/consumable_data.h"
#include "foundation/player_data/i_has_on_changed_event.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"

namespace pev {

// The level whose win has been paid into the balances and which grants of that win landed,
// kept in the same write as each grant so a win replayed after a kill (the level advance is
// another file) pays nothing twice. Level 0: no win waiting for its level advance.
struct PaidWinRecord {
    int _level = 0;
    std::vector<std::string> _grants;

    bool Has(int level, std::string_view grant) const;
    bool operator==(const PaidWinRecord&) const = default;
    PEV_JSON_FIELDS(PaidWinRecord, _level, _grants)
};

// The player's balance sheet and the catalogue version already applied to it. Saved as
// {"_consumableData": {"ConsumableItems": [...]}, "_itemVersion": n, "_paidWin": {...}}.
//
// It exists twice at run time: the persisted model (the truth, file "pyr") and a
// memory-only display copy bound as "UIPlayerData", which bars and reward flights update
// at their own pace.
class PlayerData : public IHasOnChangedEvent<PlayerData> {
  public:
    PlayerData() = default;
    // A deep copy of the balances and the version; listeners stay with the original.
    PlayerData(const PlayerData& other);
    PlayerData& operator=(const PlayerData&) = delete;
    ~PlayerData() override = default;

    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override;

    // The live list: list operations and transactions on it raise the list's own event.
    pev::ConsumableData& ConsumableData() { return _consumableData; }
    const pev::ConsumableData& ConsumableData() const { return _consumableData; }
    // Replaces the whole list and raises OnChanged. Listeners of the previous list and its
    // items do not move to the new one.
    void SetConsumableData(pev::ConsumableData consumableData);

    int ItemVersion() const { return _itemVersion; }
    // Raises OnChanged also when the value is unchanged.
    void SetItemVersion(int itemVersion);

    const PaidWinRecord& PaidWin() const { return _paidWin; }
    // Notes a grant of the win of `level` without any event: called inside the grant's
    // transaction, whose list event saves it together with the balances.
    void NotePaidWinGrant(int level, std::string_view grant);
    // Notes a step of the win of `level` that another file records (the level result) and
    // raises OnChanged, so the note is saved in that step's group; nothing when noted already.
    void NotePaidWinStep(int level, std::string_view step);
    // Forgets the paid win once its level advance has been made; raises OnChanged when there
    // was one.
    void ClearPaidWin();
    // Puts back the note a refused grant had written, without any event.
    void RestorePaidWin(PaidWinRecord record) { _paidWin = std::move(record); }

    PlayerData Copy() const { return PlayerData(*this); }

    // Brings `target` to this model's balances. With a different item count the target's
    // list is replaced by a copy of this one (one OnChanged of the target); otherwise only
    // amounts are copied (CopyValuesInto) and the target raises one OnChanged.
    void CopyInto(PlayerData& target) const;
    // Copies amounts by name into `target` without any event: the item at the same index
    // when its name matches, else the first item of that name; a name the target lacks is
    // appended as a copy. Caps, flags and stamps of existing target items stay.
    void CopyValuesInto(PlayerData& target) const;

  private:
    pev::ConsumableData _consumableData;
    int _itemVersion = 0;
    PaidWinRecord _paidWin;
    Event<PlayerData&, const PlayerData&> onChanged_;

  public:
    PEV_JSON_FIELDS(PlayerData, _consumableData, _itemVersion, _paidWin)
};

}  // namespace pev
