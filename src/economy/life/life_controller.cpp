/*
 * Regenerates, spends, caps and banks lives on the saved model, with a display copy that follows
 * separately. Time is kept as one stored period start per copy: the catch-up turns elapsed periods
 * into lives, and a marker far in the future stands for "full, nothing running". Additions,
 * whether regenerated or granted, go through one shared routine that commits a transaction, stamps
 * the start inside it, then updates the display copy and catches up again. Spending and the timed
 * queries catch up first, so they see current lives. A rise of the saved unlimited item also fills
 * lives, through a subscription made at construction.
 */
#include "economy/life/life_controller.h"

#include <algorithm>
#include <utility>

#include "economy/life/argument_out_of_range_error.h"
#include "foundation/lifecycle/signal_application_pause.h"
#include "foundation/player_data/consumable_names.h"
#include "foundation/player_data/transaction.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/debug.h"

namespace pev {
namespace {

ConsumableData LivesChange(std::int64_t amount) {
    return ConsumableData{ConsumableItem(ConsumableNames::Energy, amount)};
}

// Null data gives a null item, so callers test one pointer for both a missing model and a missing
// item.
ConsumableData::ItemPtr ItemOf(const std::shared_ptr<PlayerData>& data, const char* name) {
    return data ? data->ConsumableData().Item(name) : nullptr;
}

}  // namespace

LifeController::LifeController(std::shared_ptr<IDataProvider<PlayerData>> dataProvider,
                               std::shared_ptr<IDateTimeNowProvider> dateTimeProvider,
                               std::shared_ptr<di::SignalBus> signalBus)
    : _signalBus(std::move(signalBus)),
      _dateTimeProvider(std::move(dateTimeProvider)),
      _dataProvider(std::move(dataProvider)) {
    // The clock and data provider must be set by now, because this already runs a catch-up.
    // Virtual calls made during construction reach this class's own version, so an overridden
    // clock takes effect only afterwards.
    Initialize();
    if (_signalBus) {
        // Pause and resume alike: leaving and coming back both close the elapsed periods.
        pauseSubscription_ = _signalBus->Subscribe<SignalApplicationPause>(
            [this](const SignalApplicationPause&) { ProcessSpendTime(); });
    }
}

LifeController::LifeController(std::shared_ptr<IDataProvider<PlayerData>> dataProvider,
                               std::shared_ptr<IDateTimeNowProvider> dateTimeProvider)
    : _dateTimeProvider(std::move(dateTimeProvider)), _dataProvider(std::move(dataProvider)) {
    Initialize();
}

// Members are destroyed in reverse order of declaration, so the two subscriptions, whose callbacks
// capture this, go before the clock, the models and the bus.
LifeController::~LifeController() = default;

void LifeController::Initialize() {
    // Both copies are fetched once and kept. A provider that later returned another object would
    // not be noticed.
    _model = _dataProvider->Fetch();
    _uiModel = _dataProvider->FetchUI();
    ProcessSpendTime();
    if (auto unlimited = ItemOf(_model, ConsumableNames::UnlimitedEnergy)) {
        unlimitedSubscription_ =
            unlimited->OnChanged([this](ConsumableItem& updated, const ConsumableItem& old) {
                CheckUnlimitedAdded(updated, old);
            });
    } else {
        engine::Debug::LogWarning(kNoUnlimitedItem);
    }
}

DateTime LifeController::UtcNow() const {
    return _dateTimeProvider->UtcNow();
}

// Every time rule below reads this method and not UtcNow, so a subclass that shifts time has to
// override this one.
std::int64_t LifeController::UtcNowLong() const {
    return _dateTimeProvider->UtcNowTimestamp();
}

ConsumableData::ItemPtr LifeController::Energy() const {
    return ItemOf(_model, ConsumableNames::Energy);
}

ConsumableData::ItemPtr LifeController::UIEnergy() const {
    return ItemOf(_uiModel, ConsumableNames::Energy);
}

// The cap is stored on the saved energy item itself. Without that item it reads as 0.
std::int64_t LifeController::LifeLimit() const {
    const auto energy = Energy();
    return energy ? energy->MaxCount() : 0;
}

std::int64_t LifeController::LifeBank() const {
    const auto bank = ItemOf(_model, ConsumableNames::EnergyBank);
    return bank ? bank->Amount() : 0;
}

// Closes one period per pass and returns once nothing is due. AddLifeCore ends by calling back
// here, so a backlog is mostly worked off in nested calls. With a cap of 5, 2 lives, start 0 and
// now 2000, the start moves to 900 and then 1800, lives reach 4, and the remaining 200 seconds
// count toward the next one.
void LifeController::ProcessSpendTime() {
    while (true) {
        const auto energy = Energy();
        if (!energy) {
            engine::Debug::LogError(kNoEnergyItem);
            return;
        }
        const auto uiEnergy = UIEnergy();
        // At or above the cap no time accumulates: both copies get the marker, written only where
        // it differs.
        if (energy->Amount() >= LifeLimit()) {
            if (energy->LastConsumeTime() != kFullMarker) energy->SetLastConsumeTime(kFullMarker);
            if (uiEnergy && uiEnergy->LastConsumeTime() != kFullMarker)
                uiEnergy->SetLastConsumeTime(kFullMarker);
            return;
        }
        const std::int64_t now = UtcNowLong();
        const std::int64_t start = energy->LastConsumeTime();
        // A start ahead of the clock (the clock went back) waits until the clock passes it.
        if (start >= now) return;
        // 899 elapsed seconds give nothing, 900 close the period.
        if (now - start < kLifeCooldown) return;

        // The period is closed only together with its life: the new start rides on the
        // life's transaction, so a refused life leaves the period to the next catch-up and
        // the saved file gets the start with the life.
        const auto advance = [this, start] { StampStart(start + kLifeCooldown); };
        // A refused life must end the loop. The start has not moved, so another pass would try the
        // same period again.
        if (!AddLifeCore(1, true, std::string(), true, advance)) return;
    }
}

void LifeController::StampStart(std::int64_t start) {
    if (const auto energy = Energy()) energy->SetLastConsumeTime(start);
    if (const auto uiEnergy = UIEnergy()) uiEnergy->SetLastConsumeTime(start);
}

// Commits the change set through the given transaction method and undoes only the period starts on
// failure.
bool LifeController::CommitWithStamp(
    Transaction<ConsumableData>& transaction,
    bool (Transaction<ConsumableData>::*stageAndCommit)(const ConsumableData&),
    const ConsumableData& changeSet) {
    // Read before the commit, because the callback overwrites them. Each copy keeps its own value,
    // since the two starts may differ.
    const auto energy = Energy();
    const auto uiEnergy = UIEnergy();
    const std::int64_t start = energy ? energy->LastConsumeTime() : 0;
    const std::int64_t uiStart = uiEnergy ? uiEnergy->LastConsumeTime() : 0;
    if ((transaction.*stageAndCommit)(changeSet)) return true;
    // A commit can still fail after its callback stamped the copies: put the starts back.
    if (energy) energy->SetLastConsumeTime(start);
    if (uiEnergy) uiEnergy->SetLastConsumeTime(uiStart);
    return false;
}

// Drops the result, so a caller learns of a refused transaction only from the log.
void LifeController::AddLife(std::int64_t amount, bool updateUI, const std::string& source,
                             bool triggerEarnEvent) {
    AddLifeCore(amount, updateUI, source, triggerEarnEvent, nullptr);
}

// Clips the amount to the free room, commits it, then raises the event, updates the display copy
// and catches up.
bool LifeController::AddLifeCore(std::int64_t amount, bool updateUI, const std::string& source,
                                 bool triggerEarnEvent, std::function<void()> onCommit) {
    if (amount < 0) throw ArgumentOutOfRangeError("amount", kAddLifeNegative);
    if (amount == 0) throw ArgumentOutOfRangeError("amount", kAddLifeZero);
    const auto energy = Energy();
    if (!energy) {
        engine::Debug::LogError(kNoEnergyItem);
        return false;
    }
    const std::int64_t limit = LifeLimit();
    // Being at the cap counts as success, but nothing is committed and onCommit does not run.
    if (energy->Amount() >= limit) return true;

    // With 3 lives, a cap of 5 and an amount of 10, this gives 2. The event and the display copy
    // get the clipped 2 as well.
    const std::int64_t added = std::min(amount, limit - energy->Amount());
    const ConsumableData changeSet = LivesChange(added);
    const bool fills = energy->Amount() + added >= limit;
    // Reaching the cap stamps the full marker within the same saved change.
    Transaction<ConsumableData> transaction(_model->ConsumableData(),
                                            [this, fills, onCommit = std::move(onCommit)] {
                                                // The order matters: onCommit may set an ordinary
                                                // start, and the full marker has to overwrite it
                                                // when this life reaches the cap.
                                                if (onCommit) onCommit();
                                                if (fills) StampStart(kFullMarker);
                                            });
    if (!CommitWithStamp(transaction, &Transaction<ConsumableData>::AddThenCommit, changeSet)) {
        engine::Debug::LogError(kAddLifeFailed);
        return false;
    }
    // Raised after the commit but before the display copy gets its lives. Callers that pass
    // updateUI as false leave the display copy's amount to someone else.
    if (triggerEarnEvent) onLifeAdded_.Invoke(source, changeSet);
    if (updateUI && _uiModel) _uiModel->ConsumableData().Add(changeSet);
    ProcessSpendTime();
    return true;
}

bool LifeController::TrySpendLife(bool updateUI) {
    // Lives that came due since the last call must be counted before the zero test, or a player
    // could be refused a life already earned.
    ProcessSpendTime();
    const auto energy = Energy();
    if (!energy || energy->Amount() <= 0) return false;
    // Unlimited time returns before any transaction, so neither the lives nor the running period
    // change.
    if (HasUnlimitedLife()) return true;

    const ConsumableData changeSet = LivesChange(1);
    Transaction<ConsumableData> transaction(_model->ConsumableData(),
                                            [this] { UpdateSpendTime(); });
    if (!transaction.RemoveThenCommit(changeSet)) {
        engine::Debug::LogError(kSpendLifeFailed);
        return false;
    }
    if (updateUI && _uiModel) {
        _uiModel->ConsumableData().Remove(changeSet);
        // Taking from a full item stamps the device clock; the period runs on the game clock.
        if (const auto uiEnergy = UIEnergy())
            uiEnergy->SetLastConsumeTime(energy->LastConsumeTime());
    }
    return true;
}

// Starts a period only when none is running. A start ahead of now, such as the full marker,
// becomes now; an earlier one stays. With a start of 1000, a spend at 1500 keeps it, so the next
// life is still due at 1900.
void LifeController::UpdateSpendTime() {
    const auto energy = Energy();
    if (!energy) return;
    const std::int64_t now = UtcNowLong();
    if (now >= energy->LastConsumeTime()) return;
    energy->SetLastConsumeTime(now);
    if (const auto uiEnergy = UIEnergy()) uiEnergy->SetLastConsumeTime(now);
}

void LifeController::SetMaxLife(std::int32_t maxLife, bool updateUI) {
    if (maxLife < 0) throw ArgumentOutOfRangeError("maxLife", kMaxLifeNegative);
    if (maxLife == 0) throw ArgumentOutOfRangeError("maxLife", kMaxLifeZero);
    const auto energy = Energy();
    if (!energy) {
        engine::Debug::LogError(kNoEnergyItem);
        return;
    }
    // The cap is set on the item before the commit, so the catch-up at the end already compares
    // against the new value.
    energy->SetMaxCount(maxLife);
    const auto uiEnergy = UIEnergy();
    std::int64_t uiFill = 0;
    if (uiEnergy) {
        uiEnergy->SetMaxCount(maxLife);
        // Measured against the new cap: with a cap of 8 and 3 lives shown the fill is 5. With 10
        // shown the difference is -2, which becomes 0, and the display add is skipped.
        uiFill = std::clamp<std::int64_t>(uiEnergy->MaxCount() - uiEnergy->Amount(), 0,
                                          uiEnergy->MaxCount());
    }
    Transaction<ConsumableData> transaction(_model->ConsumableData(),
                                            [this] { StampStart(kFullMarker); });
    if (!CommitWithStamp(transaction, &Transaction<ConsumableData>::AddThenCommit,
                         LivesChange(maxLife))) {
        engine::Debug::LogError(kSetMaxLifeFailed);
        return;
    }
    if (updateUI && uiEnergy && uiFill > 0) _uiModel->ConsumableData().Add(LivesChange(uiFill));
    ProcessSpendTime();
}

void LifeController::AddUnlimitedLife(std::int64_t seconds, bool updateUI) {
    if (seconds < 0) throw ArgumentOutOfRangeError("seconds", kUnlimitedNegative);
    if (seconds == 0) throw ArgumentOutOfRangeError("seconds", kUnlimitedZero);
    // Both grants share one change set, so lives and unlimited time are committed by a single
    // transaction.
    const ConsumableData changeSet{ConsumableItem(ConsumableNames::Energy, LifeLimit()),
                                   ConsumableItem(ConsumableNames::UnlimitedEnergy, seconds)};
    Transaction<ConsumableData> transaction(_model->ConsumableData(),
                                            [this] { StampStart(kFullMarker); });
    if (!CommitWithStamp(transaction, &Transaction<ConsumableData>::AddThenCommit, changeSet)) {
        engine::Debug::LogError(kAddUnlimitedFailed);
        return;
    }
    if (updateUI && _uiModel) {
        // The display copy has its own transaction. If it fails, the saved grant stands and only
        // the log tells.
        Transaction<ConsumableData> uiTransaction(_uiModel->ConsumableData());
        if (!uiTransaction.AddThenCommit(changeSet)) engine::Debug::LogError(kAddUnlimitedFailed);
    }
    ProcessSpendTime();
}

// Runs on changes of the saved unlimited item, so grants made outside AddUnlimitedLife fill lives
// too. A falling or equal amount is ignored.
void LifeController::CheckUnlimitedAdded(const ConsumableItem& updated, const ConsumableItem& old) {
    if (updated.Amount() <= old.Amount()) return;
    const std::int64_t limit = LifeLimit();
    // A cap of 0 would make AddLife throw for a zero amount.
    if (limit < 1) return;
    AddLife(limit, false, std::string(), true);
}

bool LifeController::HasUnlimitedLife() const {
    const auto unlimited = ItemOf(_model, ConsumableNames::UnlimitedEnergy);
    // The amount is an end time, not a length. An end of 5000 still counts as running at 5000 and
    // is over at 5001.
    return unlimited && unlimited->Amount() >= UtcNowLong();
}

bool LifeController::HasLife() {
    ProcessSpendTime();
    const auto energy = Energy();
    return (energy && energy->Amount() >= 1) || HasUnlimitedLife();
}

void LifeController::ResetUnlimitedLife(bool updateUI) {
    // Edits a copy, so the live data changes only through the transaction. On success the display
    // copy is given this whole copy, not just the one item.
    ConsumableData copy = _model->ConsumableData().Copy();
    const auto unlimited = copy.Item(ConsumableNames::UnlimitedEnergy);
    if (!unlimited) return;
    // One second before now is the latest end that HasUnlimitedLife treats as over.
    unlimited->SetAmount(UtcNowLong() - 1);
    Transaction<ConsumableData> transaction(_model->ConsumableData());
    if (transaction.SetThenCommit(copy) && updateUI && _uiModel)
        _uiModel->ConsumableData().Set(copy);
}

std::int64_t LifeController::LifeCooldownDuration() {
    ProcessSpendTime();
    const auto energy = Energy();
    if (!energy || energy->LastConsumeTime() == kFullMarker) return kNoDuration;
    // With a start of 1000 and now 1300, this is 1000 + 900 - 1300 = 600 seconds.
    return energy->LastConsumeTime() + kLifeCooldown - UtcNowLong();
}

// The argument is ignored; the answer comes from the controller's own saved model.
std::int64_t LifeController::GetLifeCooldownDuration(const PlayerData&) {
    return LifeCooldownDuration();
}

std::int64_t LifeController::UnlimitedLifeDuration() {
    ProcessSpendTime();
    const auto unlimited = ItemOf(_model, ConsumableNames::UnlimitedEnergy);
    const std::int64_t now = UtcNowLong();
    if (!unlimited || unlimited->Amount() < now) return kNoDuration;
    // In the last running second this is 0, which is different from kNoDuration.
    return unlimited->Amount() - now;
}

void LifeController::AddLifeToBank(std::int32_t amount) {
    // Zero is accepted here, unlike in AddLife. The cap plays no part, and the display copy is not
    // touched.
    if (amount < 0) throw ArgumentOutOfRangeError("amount", kBankNegative);
    Transaction<ConsumableData> transaction(_model->ConsumableData());
    if (!transaction.AddThenCommit(
            ConsumableData{ConsumableItem(ConsumableNames::EnergyBank, amount)}))
        engine::Debug::LogError(kAddToBankFailed);
}

// Moves only what fits. With 3 lives, a cap of 5 and 4 in the bank, the room is 2, so 2 move and 2
// stay banked. The bank is debited first; a refused debit ends the transfer before lives are
// added.
void LifeController::TransferLivesFromBank() {
    const auto energy = Energy();
    if (!energy) return;
    const std::int64_t room = LifeLimit() - energy->Amount();
    if (room <= 0) return;
    const std::int64_t moved = std::min(LifeBank(), room);
    // An empty bank moves nothing (adding zero lives is an argument error).
    if (moved <= 0) return;
    Transaction<ConsumableData> transaction(_model->ConsumableData());
    if (!transaction.RemoveThenCommit(
            ConsumableData{ConsumableItem(ConsumableNames::EnergyBank, moved)})) {
        engine::Debug::LogError(kTransferFailed);
        return;
    }
    AddLife(moved, true, std::string(), true);
}

}  // namespace pev
