#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/player_data/i_has_on_changed_event.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"
#include "ui/buttons/banners/banner_contracts.h"

namespace pev {

// The claim flags of one step: Item1 the free reward, Item2 the paid one.
struct ClaimedStep {
    bool Item1 = false;
    bool Item2 = false;

    bool operator==(const ClaimedStep&) const = default;

    PEV_JSON_FIELDS(ClaimedStep, Item1, Item2)
};

}  // namespace pev

namespace pev::json {

// The claimed steps are one array that a model and its copies share; a null or missing
// array stays without one (a pass was never started).
template <>
struct Codec<std::shared_ptr<std::vector<ClaimedStep>>> {
    static void Write(Json& out, const std::shared_ptr<std::vector<ClaimedStep>>& list);
    static bool Read(const Json& in, std::shared_ptr<std::vector<ClaimedStep>>& list,
                     ReadContext& ctx);
};

}  // namespace pev::json

namespace pev {

// The player's battle pass, file "bps": when the current pass started, whether its end was
// handled, the premium flags, the shown and earned keys, the bank flag and the claim flags
// per step. Every setter raises OnChanged (the file is written again), also for an unchanged
// value. Main thread only.
class BattlePassDataModel : public IHasOnChangedEvent<BattlePassDataModel>,
                            public IBattlePassOwnership {
  public:
    using ClaimedArray = std::shared_ptr<std::vector<ClaimedStep>>;
    using OnChangeHandler = IHasOnChangedEvent<BattlePassDataModel>::OnChangeHandler;

    BattlePassDataModel() = default;
    BattlePassDataModel(const BattlePassDataModel&) = delete;
    BattlePassDataModel& operator=(const BattlePassDataModel&) = delete;
    ~BattlePassDataModel() override = default;

    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override;
    // The banner's and the user properties' view of the same change.
    [[nodiscard]] Subscription OnChanged(IBattlePassOwnership::OnChangeHandler handler) override;

    std::int64_t PlayerStartingDate() const { return _playerStartingDate; }
    void SetPlayerStartingDate(std::int64_t value);
    bool SeeFinishedPopup() const { return _seeFinishedPopup; }
    void SetSeeFinishedPopup(bool value);
    bool IsOwned() const override { return _isOwned; }
    void SetIsOwned(bool value);
    bool IsBpBuyer() const override { return _isBpBuyer; }
    void SetIsBpBuyer(bool value);
    std::int32_t KeyCount() const { return _keyCount; }
    void SetKeyCount(std::int32_t value);
    std::int32_t TempKeyCount() const { return _tempKeyCount; }
    void SetTempKeyCount(std::int32_t value);
    bool BonusBankClaimed() const { return _bonusBankClaimed; }
    void SetBonusBankClaimed(bool value);
    // Null until a pass was started.
    const ClaimedArray& ClaimedList() const { return _claimedList; }
    void SetClaimedList(ClaimedArray value);

    // The entry of one step, or nullptr when there is no array or the index lies outside it.
    const ClaimedStep* ClaimedAt(int index) const;
    // Writes one entry into the existing array in place. Throws std::out_of_range when the
    // index lies outside the array (or there is none); nothing changes then.
    void SetClaimed(int index, ClaimedStep value);

    // The eight values; the claimed array is shared, not cloned. No listeners.
    std::unique_ptr<BattlePassDataModel> Copy() const;
    // Takes all eight values of `other` (the array by reference), one OnChanged.
    void Set(const BattlePassDataModel& other);

  private:
    void AssignFields(const BattlePassDataModel& other);
    void Raise(const BattlePassDataModel& old);

    template <class V>
    void SetField(V BattlePassDataModel::*member, V value) {
        const auto old = Copy();
        this->*member = std::move(value);
        Raise(*old);
    }

    std::int64_t _playerStartingDate = 0;
    bool _seeFinishedPopup = false;
    bool _isOwned = false;
    bool _isBpBuyer = false;
    std::int32_t _keyCount = 0;
    std::int32_t _tempKeyCount = 0;
    bool _bonusBankClaimed = false;
    ClaimedArray _claimedList;
    Event<BattlePassDataModel&, const BattlePassDataModel&> onChanged_;

  public:
    PEV_JSON_FIELDS(BattlePassDataModel, _playerStartingDate, _seeFinishedPopup, _isOwned,
                    _isBpBuyer, _keyCount, _tempKeyCount, _bonusBankClaimed, _claimedList)
};

}  // namespace pev
