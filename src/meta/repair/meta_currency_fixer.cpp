/*
 * Tops up the player's MetaCurrency balance at most once per stored preference flag, as a side
 * effect of being constructed. FixTheCurrency checks the version and the flag, has
 * CalculateCurrentSum price the quests already done, and passes that sum to AdjustCurrency, which
 * commits the shortfall as a transaction. Afterwards it sets the flag and synchronizes the two
 * player data objects.
 */
#include "meta/repair/meta_currency_fixer.h"

#include <utility>

#include "foundation/player_data/consumable_names.h"
#include "foundation/player_data/transaction.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"
#include "startup/version/version_helper.h"

namespace pev {
namespace {

// The price of every quest of rooms 1 to 25, in quest order.
std::map<std::int32_t, std::vector<std::int32_t>> QuestPrices() {
    // The row number is matched against CurrentConcept and the position in a row against the
    // completed-quest flags, so reordering prices changes which quest they count for.
    return {
        {1, {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2}},  {2, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {3, {1, 2, 3, 3, 2, 2, 2, 3, 2}},        {4, {1, 1, 2, 1, 2, 1, 1, 2, 1, 2, 2, 2, 2}},
        {5, {1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2}},  {6, {2, 2, 2, 2, 3, 3, 2, 2, 2}},
        {7, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},     {8, {1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1}},
        {9, {1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2}},  {10, {2, 2, 2, 2, 3, 2, 3, 2, 2}},
        {11, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},    {12, {2, 2, 3, 3, 3, 3, 2, 3, 3, 3, 3}},
        {13, {3, 4, 4, 4, 3, 3, 3, 3, 3}},       {14, {2, 2, 3, 3, 3, 3, 3, 2, 2, 3, 2, 2}},
        {15, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},    {16, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
        {17, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},    {18, {3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4}},
        {19, {3, 3, 3, 4, 4, 3, 4, 4, 4, 4, 4}}, {20, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4}},
        {21, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4}},    {22, {4, 4, 5, 5, 4, 5, 4, 5, 4}},
        {23, {4, 4, 3, 3, 6, 4, 5, 2, 5, 4}},    {24, {4, 4, 5, 5, 6, 6, 4, 3, 2, 1}},
        {25, {4, 4, 5, 4, 6, 2, 3, 4, 3, 5}},
    };
}

}  // namespace

// Both player data arguments have the same type; the UIPlayerData id tells them apart for
// injection.
MetaCurrencyFixer::MetaCurrencyFixer(
    std::shared_ptr<PlayerData> kestroPlayerData,
    di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> kestroUIPlayerData,
    std::shared_ptr<ConceptDataModel> conceptDataModel,
    std::shared_ptr<CoreDataModel> coreDataModel,
    std::shared_ptr<PlayerDataSynchronizer> playerDataSynchronizer)
    : _currencyValues(QuestPrices()),
      _kestroPlayerData(std::move(kestroPlayerData)),
      _kestroUIPlayerData(std::move(kestroUIPlayerData).Get()),
      _conceptDataModel(std::move(conceptDataModel)),
      _coreDataModel(std::move(coreDataModel)),
      _playerDataSynchronizer(std::move(playerDataSynchronizer)) {
    // Runs in the body, after the price table and the models it reads have been initialised.
    FixTheCurrency();
}

void MetaCurrencyFixer::FixTheCurrency() {
    // Returning here leaves the flag unset, so a later start with a changed version can still do
    // the repair.
    if (!VersionHelper::IsVersionChanged()) {
        engine::Debug::Log(kVersionNotChanged);
        return;
    }
    if (engine::Preferences::HasKey(kFixedPreference)) {
        engine::Debug::Log(kAlreadyFixed);
        return;
    }
    AdjustCurrency(CalculateCurrentSum());
    // Set after the adjustment, and also when no star was missing.
    engine::Preferences::SetInt(kFixedPreference, 1);
    engine::Debug::Log(kCurrencyFixed);
    if (_playerDataSynchronizer && _kestroPlayerData && _kestroUIPlayerData)
        _playerDataSynchronizer->Synchronize(*_kestroUIPlayerData, *_kestroPlayerData);
}

std::int32_t MetaCurrencyFixer::CalculateCurrentSum() const {
    if (!_conceptDataModel) return 0;
    const std::int32_t current = _conceptDataModel->CurrentConcept();
    std::int32_t sum = 0;
    // The map iterates in ascending room order, so the loop can stop at the current room. With
    // current 2 and flags {1, 0, 1}, room 1 gives 10 and room 2 gives 1 + 1, in total 12.
    for (const auto& [room, prices] : _currencyValues) {
        if (room >= current) break;
        for (std::int32_t price : prices) sum += price;
    }
    auto row = _currencyValues.find(current);
    // Beyond room 25 there is no row, and the sum covers the whole table.
    if (row == _currencyValues.end()) return sum;
    const auto& progress = _conceptDataModel->CurrentCompletedQuests();
    for (std::size_t p = 0; p < progress.size() && p < row->second.size(); ++p) {
        if (progress[p] != 0) sum += row->second[p];
    }
    return sum;
}

// At level 15 with 12 spent, 15 - 1 - 12 = 2 stars are expected; owning none, the player gets 2.
// The unsigned arithmetic avoids signed overflow.
void MetaCurrencyFixer::AdjustCurrency(std::int32_t sum) {
    if (!_kestroPlayerData || !_coreDataModel) return;
    // The expected balance is 32-bit, as the level count is; the owned amount is 64-bit.
    const std::int32_t expected =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(_coreDataModel->CurrentLevel()) - 1u -
                                  static_cast<std::uint32_t>(sum));
    auto owned = _kestroPlayerData->ConsumableData().Item(ConsumableNames::MetaCurrency);
    const std::int64_t missing =
        static_cast<std::int64_t>(expected) - (owned ? owned->Amount() : 0);
    // A balance at or above the expected one is left alone; stars are never taken away.
    if (missing < 1) return;
    const ConsumableData changeSet{ConsumableItem(ConsumableNames::MetaCurrency, missing, -1)};
    static_cast<void>(
        Transaction<ConsumableData>(_kestroPlayerData->ConsumableData()).AddThenCommit(changeSet));
    engine::Debug::Log(Format(kStarsAdded, missing));
}

}  // namespace pev
