#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/models/core_data_model.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "platform/base/date_time.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "reward_features/cross_promo/data/cross_promo_data.h"

namespace pev {

// The cross promotion's rules over its two documents: the promotion entry current when the
// controller is made, the level questions, and the game (name and link) the popup shows.
// The entry and the two range counters are fixed at construction, from the clock and the
// level then; the level lists are read from their initializer at every query, so a remote
// document that arrives later changes the answers but not the counters.
class CrossPromoDataController {
  public:
    static constexpr const char* kPopupName = "Popup_CrossPromo";

    PEV_INJECT(CrossPromoDataController, engine::Ref<CrossPromoInGameDataSo> inGameData,
               std::shared_ptr<CrossPromoLevelInitializer> levelInitializer,
               std::shared_ptr<CrossPromoDataInitializer> dataInitializer,
               std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider,
               std::shared_ptr<CoreDataModel> coreDataModel);

    bool IsCurrentPromoDataNull() const { return !_currentPromoData.has_value(); }
    bool IsCurrentLevelWinLevel(std::int32_t level) const;
    bool IsCurrentLevelInLoseLevelRange(std::int32_t level) const;
    bool IsCurrentLevelInNormalRange(std::int32_t level) const;
    bool IsFirstGameAvailable() const;
    bool IsSecondGameAvailable() const;
    std::string GetCurrentGamePopupName() const { return kPopupName; }

    void SetGameNameAndLinkForMapButton();
    void SetGameNameAndLinkForLoseSequence();
    void SetGameNameAndLinkForWinSequence(std::int32_t level);
    void SetGameNameAndLinkForFirstGame();
    void SetGameNameAndLinkForSecondGame();

    std::string GetCurrentMapButtonGameName() const;
    std::string GetCurrentMapGameLink() const;
    std::string GetCurrentLoseSequenceGameName() const;
    std::string GetCurrentLoseSequenceGameLink() const;
    std::string GetCurrentWinSequenceGameName(std::int32_t level) const;
    std::string GetCurrentWinSequenceGameLink(std::int32_t level) const;
    // The current game; empty until a SetGameNameAndLink... ran.
    const std::string& GetCurrentGameName() const { return _gameName; }
    const std::string& GetCurrentGameLink() const { return _gameLink; }

    const engine::ObjectTemplate* GetPopupBg() const;
    const std::string* GetCurrentGameHeaderLocalizationKey() const;
    const std::string* GetCurrentGameSloganLocalizationKey() const;
    const engine::ObjectTemplate* GetMapButtonBg() const;
    const std::string* GetFirstGameHeaderLocalizationKey() const;
    const std::string* GetSecondGameHeaderLocalizationKey() const;
    const engine::ObjectTemplate* GetFirstGameButtonBg() const;
    const engine::ObjectTemplate* GetSecondGameButtonBg() const;
    const std::string* GetNewLevelsHeaderLocalizationKey() const;
    // The last level of the lose range the level was in when the controller was made; none
    // (a warning logged) when it was in none, or the list no longer has that range.
    std::optional<std::int32_t> GetCurrentLoseLevelRangeEndLevel() const;

    std::int32_t LevelRangeCounter() const { return _levelRangeCounter; }
    std::int32_t LoseLevelRangeCounter() const { return _loseLevelRangeCounter; }
    // The clock, logged and still returned when outside [2010, 2077]; the Unix epoch when it
    // cannot be read.
    DateTime GetNow() const;

  private:
    struct Game {
        std::string name;
        std::string link;
    };

    void SetCurrentPromoGame();
    void SetLevelRangeCounter();
    std::shared_ptr<const CrossPromoLevel> Levels() const;
    bool IsCurrentLevelInRange(const std::vector<CrossPromoLevelRangeModel>& list,
                               std::int32_t level) const;
    Game CounterChoice(std::int32_t counter) const;
    Game WinChoice(std::int32_t level) const;
    void Store(Game game);
    const CrossPromoInGameDataSo* InGameData() const { return _crossPromoInGameDataSo.Get(); }

    engine::Ref<CrossPromoInGameDataSo> _crossPromoInGameDataSo;
    std::shared_ptr<CrossPromoLevelInitializer> _crossPromoLevelInitializer;
    std::shared_ptr<CrossPromoDataInitializer> _crossPromoDataInitializer;
    std::shared_ptr<IDateTimeNowProvider> _dateTimeNowProvider;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::optional<CrossPromoModel> _currentPromoData;
    std::int32_t _levelRangeCounter = 0;
    std::int32_t _loseLevelRangeCounter = 0;
    std::string _gameName;
    std::string _gameLink;
};

}  // namespace pev
