/*
 * Picks the promotion whose time window holds the present moment, then answers which of its two
 * games to show for a level or a position in the level ranges. The constructor fixes the entry and
 * both range counters; queries combine them with the level lists as they stand at the call. The
 * SetGameNameAndLink methods store a chosen name and link, and the popup's background, header and
 * slogan are looked up by that stored name. With no current entry, level questions answer false
 * and the chosen games are empty.
 */
#include "reward_features/cross_promo/cross_promo_data_controller.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "foundation/time/checked_utc_now.h"
#include "platform/engine/debug.h"

namespace pev {
CrossPromoDataController::CrossPromoDataController(
    engine::Ref<CrossPromoInGameDataSo> inGameData,
    std::shared_ptr<CrossPromoLevelInitializer> levelInitializer,
    std::shared_ptr<CrossPromoDataInitializer> dataInitializer,
    std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider,
    std::shared_ptr<CoreDataModel> coreDataModel)
    : _crossPromoInGameDataSo(std::move(inGameData)),
      _crossPromoLevelInitializer(std::move(levelInitializer)),
      _crossPromoDataInitializer(std::move(dataInitializer)),
      _dateTimeNowProvider(std::move(dateTimeNowProvider)),
      _coreDataModel(std::move(coreDataModel)) {
    // The order matters: SetLevelRangeCounter returns early while there is no current entry, which
    // would leave both counters at 0.
    SetCurrentPromoGame();
    SetLevelRangeCounter();
}

DateTime CrossPromoDataController::GetNow() const {
    return CheckedUtcNow::Read(_dateTimeNowProvider.get()).now;
}

void CrossPromoDataController::SetCurrentPromoGame() {
    auto data = _crossPromoDataInitializer ? _crossPromoDataInitializer->CurrentData() : nullptr;
    if (!data) {
        engine::Debug::LogError(
            "CrossPromoDataController | no promotion list: nothing is promoted");
        return;
    }
    // The first window that holds the time wins, so list order decides between overlapping
    // entries. If none does, _currentPromoData stays empty, without a log line.
    for (const auto& entry : data->DataList) {
        // Half-open and never repeating, whatever the document says.
        const DateTimeUtcRange window(entry.UtcDateRange.Start(), entry.UtcDateRange.End(), false);
        // SpecifyKind labels the clock's reading as UTC without shifting it, so it can be compared
        // with the UTC window.
        if (window.ContainsUtc(DateTime::SpecifyKind(GetNow(), DateTimeKind::Utc))) {
            _currentPromoData = entry.Copy();
            return;
        }
    }
}

void CrossPromoDataController::SetLevelRangeCounter() {
    if (!_currentPromoData || !_coreDataModel) return;
    const auto levels = Levels();
    if (!levels) return;
    const std::int32_t level = _coreDataModel->CurrentLevel();
    // Gives the 1-based position of the first range that holds the level, keeping 0 for "in no
    // range". With ranges 5 to 10 and 20 to 30, level 25 gives 2 and level 15 gives 0.
    const auto counter = [level](const std::vector<CrossPromoLevelRangeModel>& list) {
        const auto found = std::find_if(list.begin(), list.end(),
                                        [level](const auto& range) { return range.Holds(level); });
        return found == list.end() ? 0 : static_cast<std::int32_t>(found - list.begin()) + 1;
    };
    _levelRangeCounter = counter(levels->LevelRangeList);
    _loseLevelRangeCounter = counter(levels->LoseLevelRangeList);
}

// Callers keep the returned pointer in a local, so the document they read stays alive until they
// are done, and they treat null as having no lists.
std::shared_ptr<const CrossPromoLevel> CrossPromoDataController::Levels() const {
    return _crossPromoLevelInitializer ? _crossPromoLevelInitializer->CurrentData() : nullptr;
}

bool CrossPromoDataController::IsCurrentLevelWinLevel(std::int32_t level) const {
    const auto levels = Levels();
    // A listed level counts only while something is promoted.
    if (!_currentPromoData || !levels) return false;
    const auto& wins = levels->WinLevelList;
    return std::find(wins.begin(), wins.end(), level) != wins.end();
}

bool CrossPromoDataController::IsCurrentLevelInRange(
    const std::vector<CrossPromoLevelRangeModel>& list, std::int32_t level) const {
    if (!_currentPromoData) return false;
    for (const auto& range : list) {
        if (range.Holds(level)) return true;
        // The lists ascend: the first range past the level ends the search.
        if (range.EndLevel > level) return false;
    }
    return false;
}

bool CrossPromoDataController::IsCurrentLevelInLoseLevelRange(std::int32_t level) const {
    const auto levels = Levels();
    return levels && IsCurrentLevelInRange(levels->LoseLevelRangeList, level);
}

bool CrossPromoDataController::IsCurrentLevelInNormalRange(std::int32_t level) const {
    const auto levels = Levels();
    return levels && IsCurrentLevelInRange(levels->LevelRangeList, level);
}

bool CrossPromoDataController::IsFirstGameAvailable() const {
    return _currentPromoData && !_currentPromoData->FirstGameCrossPromoLink.empty();
}

bool CrossPromoDataController::IsSecondGameAvailable() const {
    return _currentPromoData && !_currentPromoData->SecondGameCrossPromoLink.empty();
}

// Alternates the two games by the parity of a range's position: counter 1 gives the first game,
// counter 2 the second, counter 3 the first again. Name and link each fall back to the first game
// when their own second-game field is empty.
CrossPromoDataController::Game CrossPromoDataController::CounterChoice(std::int32_t counter) const {
    if (!_currentPromoData) return {};
    const auto& entry = *_currentPromoData;
    // Even positions (0 among them) promote the second game where there is one.
    const bool even = counter % 2 == 0;
    return {even && !entry.SecondGameName.empty() ? entry.SecondGameName : entry.FirstGameName,
            even && !entry.SecondGameCrossPromoLink.empty() ? entry.SecondGameCrossPromoLink
                                                            : entry.FirstGameCrossPromoLink};
}

// Alternates by the level's place in the win list, not by the level number. In a list of 10, 20,
// 30, level 20 is second and gets the second game, while level 30 is third and gets the first. A
// level listed twice counts by its first place, and an unlisted one gives an empty game.
CrossPromoDataController::Game CrossPromoDataController::WinChoice(std::int32_t level) const {
    const auto levels = Levels();
    if (!_currentPromoData || !levels) return {};
    const auto& wins = levels->WinLevelList;
    const auto found = std::find(wins.begin(), wins.end(), level);
    if (found == wins.end()) return {};
    const auto& entry = *_currentPromoData;
    // The index is zero-based, so 1 is added before the parity test to match the 1-based range
    // counters.
    const bool even = (found - wins.begin() + 1) % 2 == 0;
    // The link follows the second game's name, not its link.
    const bool second = even && !entry.SecondGameName.empty();
    return {second ? entry.SecondGameName : entry.FirstGameName,
            second ? entry.SecondGameCrossPromoLink : entry.FirstGameCrossPromoLink};
}

// Name and link are replaced together, so the stored pair comes from one choice; an empty Game
// clears the previous one.
void CrossPromoDataController::Store(Game game) {
    _gameName = std::move(game.name);
    _gameLink = std::move(game.link);
}

void CrossPromoDataController::SetGameNameAndLinkForMapButton() {
    // The counter dates from construction, so moving to another level does not change this choice
    // by itself.
    Store(CounterChoice(_levelRangeCounter));
}

void CrossPromoDataController::SetGameNameAndLinkForLoseSequence() {
    Store(CounterChoice(_loseLevelRangeCounter));
}

void CrossPromoDataController::SetGameNameAndLinkForWinSequence(std::int32_t level) {
    // A level outside the win list clears the stored game.
    Store(WinChoice(level));
}

void CrossPromoDataController::SetGameNameAndLinkForFirstGame() {
    if (!_currentPromoData) return Store({});
    Store({_currentPromoData->FirstGameName, _currentPromoData->FirstGameCrossPromoLink});
}

// Takes the second game's fields as they are, with no fall back to the first game, unlike
// CounterChoice.
void CrossPromoDataController::SetGameNameAndLinkForSecondGame() {
    if (!_currentPromoData) return Store({});
    Store({_currentPromoData->SecondGameName, _currentPromoData->SecondGameCrossPromoLink});
}

// This and the getters after it work out the choice anew and leave the stored game alone, so they
// can be asked without changing what the popup shows.
std::string CrossPromoDataController::GetCurrentMapButtonGameName() const {
    return CounterChoice(_levelRangeCounter).name;
}
std::string CrossPromoDataController::GetCurrentMapGameLink() const {
    return CounterChoice(_levelRangeCounter).link;
}
std::string CrossPromoDataController::GetCurrentLoseSequenceGameName() const {
    return CounterChoice(_loseLevelRangeCounter).name;
}
std::string CrossPromoDataController::GetCurrentLoseSequenceGameLink() const {
    return CounterChoice(_loseLevelRangeCounter).link;
}
std::string CrossPromoDataController::GetCurrentWinSequenceGameName(std::int32_t level) const {
    return WinChoice(level).name;
}
std::string CrossPromoDataController::GetCurrentWinSequenceGameLink(std::int32_t level) const {
    return WinChoice(level).link;
}

const engine::ObjectTemplate* CrossPromoDataController::GetPopupBg() const {
    // The lookup uses the stored name, so one of the SetGameNameAndLink methods has to run before
    // this and the two lookups below.
    return InGameData() ? InGameData()->GetPopupBg(_gameName) : nullptr;
}
const std::string* CrossPromoDataController::GetCurrentGameHeaderLocalizationKey() const {
    return InGameData() ? InGameData()->GetHeaderLocalizationKey(_gameName) : nullptr;
}
const std::string* CrossPromoDataController::GetCurrentGameSloganLocalizationKey() const {
    return InGameData() ? InGameData()->GetSloganLocalizationKey(_gameName) : nullptr;
}
const engine::ObjectTemplate* CrossPromoDataController::GetMapButtonBg() const {
    // Uses the map button's own choice, not the stored name, so setting a game for a win or lose
    // popup does not change the button.
    return InGameData() ? InGameData()->GetMapButtonBg(GetCurrentMapButtonGameName()) : nullptr;
}
const std::string* CrossPromoDataController::GetFirstGameHeaderLocalizationKey() const {
    // Needs both the in-game data and a current entry, because the key comes from the entry's game
    // name whatever game is stored.
    if (!InGameData() || !_currentPromoData) return nullptr;
    return InGameData()->GetHeaderLocalizationKey(_currentPromoData->FirstGameName);
}
const std::string* CrossPromoDataController::GetSecondGameHeaderLocalizationKey() const {
    if (!InGameData() || !_currentPromoData) return nullptr;
    return InGameData()->GetHeaderLocalizationKey(_currentPromoData->SecondGameName);
}
const engine::ObjectTemplate* CrossPromoDataController::GetFirstGameButtonBg() const {
    if (!InGameData() || !_currentPromoData) return nullptr;
    return InGameData()->GetNewLevelsButtonBg(_currentPromoData->FirstGameName);
}
const engine::ObjectTemplate* CrossPromoDataController::GetSecondGameButtonBg() const {
    if (!InGameData() || !_currentPromoData) return nullptr;
    return InGameData()->GetNewLevelsButtonBg(_currentPromoData->SecondGameName);
}
const std::string* CrossPromoDataController::GetNewLevelsHeaderLocalizationKey() const {
    // The address of the asset's key is handed out, not a copy; null means the asset is missing.
    return InGameData() ? &InGameData()->GetNewLevelsHeaderLocalizationKey() : nullptr;
}

std::optional<std::int32_t> CrossPromoDataController::GetCurrentLoseLevelRangeEndLevel() const {
    const auto levels = Levels();
    // Both branches produce a temporary vector, a copy of the list or an empty one, and the const
    // reference keeps it alive until the method returns. A missing document thus takes the same
    // path as an empty list.
    const auto& list =
        levels ? levels->LoseLevelRangeList : std::vector<CrossPromoLevelRangeModel>{};
    // The counter is 0 when the level was in no range as the controller was made, and a later
    // document may hold fewer ranges: neither names a range.
    if (_loseLevelRangeCounter < 1 ||
        static_cast<std::size_t>(_loseLevelRangeCounter) > list.size()) {
        engine::Debug::LogWarning(fmt::format(
            "CrossPromoDataController | no lose range at position {0} (of {1}): no lose popup",
            _loseLevelRangeCounter, list.size()));
        return std::nullopt;
    }
    // The position is 1-based, hence the subtraction: counter 2 with ranges ending at 10 and 30
    // reads index 1 and returns 30. The check above keeps the index within the list.
    return list[static_cast<std::size_t>(_loseLevelRangeCounter) - 1].EndLevel;
}

}  // namespace pev
