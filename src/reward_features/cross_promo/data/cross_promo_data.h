#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/date/date_time_utc_range.h"
#include "foundation/player_data/i_has_on_changed_event.h"
#include "foundation/save/data_handler.h"
#include "foundation/save/data_provider.h"
#include "foundation/save/i_has_version.h"
#include "foundation/save/save_file_names.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"
#include "platform/di/injection.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "startup/remote_data/remote_service_data_initializer.h"

namespace pev {

// One promotion window and the pair of games it promotes (the second may be empty). Only the
// window's start (inclusive) and end (exclusive) are read; it never repeats.
struct CrossPromoModel {
    DateTimeUtcRange UtcDateRange;
    std::string FirstGameName;
    std::string SecondGameName;
    std::string FirstGameCrossPromoLink;
    std::string SecondGameCrossPromoLink;

    CrossPromoModel Copy() const { return *this; }

    PEV_JSON_FIELDS(CrossPromoModel, UtcDateRange, FirstGameName, SecondGameName,
                    FirstGameCrossPromoLink, SecondGameCrossPromoLink)
};

// The promotion list; where windows overlap the earlier one wins.
class CrossPromoData : public IHasVersion {
  public:
    std::int32_t version = 0;
    std::vector<CrossPromoModel> DataList;

    int Version() const override { return version; }

    PEV_JSON_FIELDS(CrossPromoData, version, DataList)
};

// Both ends inclusive.
struct CrossPromoLevelRangeModel {
    std::int32_t StartLevel = 0;
    std::int32_t EndLevel = 0;

    bool Holds(std::int32_t level) const { return StartLevel <= level && level <= EndLevel; }

    PEV_JSON_FIELDS(CrossPromoLevelRangeModel, StartLevel, EndLevel)
};

// The level rules: wins that open the popup, ranges where one failed attempt opens it, ranges
// where the map button shows. Odd positions (1st, 3rd ...) promote the first game.
class CrossPromoLevel : public IHasVersion {
  public:
    std::int32_t version = 0;
    std::vector<std::int32_t> WinLevelList;
    std::vector<CrossPromoLevelRangeModel> LoseLevelRangeList;
    std::vector<CrossPromoLevelRangeModel> LevelRangeList;

    int Version() const override { return version; }

    PEV_JSON_FIELDS(CrossPromoLevel, version, WinLevelList, LoseLevelRangeList, LevelRangeList)
};

class CrossPromoDataInitializer : public RemoteServiceDataInitializer<CrossPromoData> {
  public:
    static constexpr const char* kPersistentFileName = "cpddj";
    static constexpr const char* kRemoteConfigKey = "CrossPromoData";
    static constexpr const char* kResourcesFilePath = "CrossPromo/CrossPromoData";

    PEV_INJECT(CrossPromoDataInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}
};

class CrossPromoLevelInitializer : public RemoteServiceDataInitializer<CrossPromoLevel> {
  public:
    static constexpr const char* kPersistentFileName = "cpldj";
    static constexpr const char* kRemoteConfigKey = "CrossPromoLevelData";
    static constexpr const char* kResourcesFilePath = "CrossPromo/CrossPromoLevelData";

    PEV_INJECT(CrossPromoLevelInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}
};

// A game this build can show: its art and its texts' keys.
struct CrossPromoInGameDataModel {
    std::string GameName;
    engine::Ref<const engine::ObjectTemplate> MapButtonBg;
    engine::Ref<const engine::ObjectTemplate> PopupBg;
    engine::Ref<const engine::ObjectTemplate> NewLevelsButtonBg;
    std::string HeaderLocalizationKey;
    std::string SloganLocalizationKey;
};

// The games the build knows, looked up by name (exact, case-sensitive); a name it does not
// list gives null art and no key.
class CrossPromoInGameDataSo : public engine::DataAsset {
  public:
    std::string _crossPromoNewLevelsHeaderLocalizationKey;
    std::vector<CrossPromoInGameDataModel> _crossPromoInGameDataList;

    const engine::ObjectTemplate* GetMapButtonBg(const std::string& game) const;
    const engine::ObjectTemplate* GetPopupBg(const std::string& game) const;
    const engine::ObjectTemplate* GetNewLevelsButtonBg(const std::string& game) const;
    const std::string* GetHeaderLocalizationKey(const std::string& game) const;
    const std::string* GetSloganLocalizationKey(const std::string& game) const;
    const std::string& GetNewLevelsHeaderLocalizationKey() const {
        return _crossPromoNewLevelsHeaderLocalizationKey;
    }

  private:
    const CrossPromoInGameDataModel* Find(const std::string& game) const;
};

// The player's cross-promotion state, file "cpdm". Every change raises OnChanged once (the
// file is written again), also for an unchanged value.
class CrossPromoDataModel : public IHasOnChangedEvent<CrossPromoDataModel> {
  public:
    CrossPromoDataModel() = default;
    CrossPromoDataModel(const CrossPromoDataModel&) = delete;
    CrossPromoDataModel& operator=(const CrossPromoDataModel&) = delete;

    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override {
        return onChanged_.Subscribe(std::move(handler));
    }

    bool DoNotShowAgain() const { return _doNotShowAgain; }
    void SetDoNotShowAgain(bool value) {
        Change([&] { _doNotShowAgain = value; });
    }
    bool IsLosePopupShown() const { return _isLosePopupShown; }
    void SetIsLosePopupShown(bool value) {
        Change([&] { _isLosePopupShown = value; });
    }
    std::int32_t LoseRangeEndLevel() const { return _loseRangeEndLevel; }
    void SetLoseRangeEndLevel(std::int32_t value) {
        Change([&] { _loseRangeEndLevel = value; });
    }

    // Shown in the lose range ending at `loseRangeEndLevel`: one change.
    void SetLosePopupShown(std::int32_t loseRangeEndLevel) {
        Change([&] {
            _isLosePopupShown = true;
            _loseRangeEndLevel = loseRangeEndLevel;
        });
    }
    // All three values of `other`: one change.
    void Set(const CrossPromoDataModel& other) {
        Change([&] {
            _doNotShowAgain = other._doNotShowAgain;
            _isLosePopupShown = other._isLosePopupShown;
            _loseRangeEndLevel = other._loseRangeEndLevel;
        });
    }

    // The three values; no listeners.
    std::unique_ptr<CrossPromoDataModel> Copy() const {
        auto copy = std::make_unique<CrossPromoDataModel>();
        copy->_doNotShowAgain = _doNotShowAgain;
        copy->_isLosePopupShown = _isLosePopupShown;
        copy->_loseRangeEndLevel = _loseRangeEndLevel;
        return copy;
    }

  private:
    template <class F>
    void Change(F assign) {
        const auto old = Copy();
        assign();
        onChanged_.Invoke(*this, *old);
    }

    bool _doNotShowAgain = false;
    bool _isLosePopupShown = false;
    std::int32_t _loseRangeEndLevel = 0;
    Event<CrossPromoDataModel&, const CrossPromoDataModel&> onChanged_;

  public:
    PEV_JSON_FIELDS(CrossPromoDataModel, _doNotShowAgain, _isLosePopupShown, _loseRangeEndLevel)
};

// "cpdm": a new player's model is not written until its first change.
class CrossPromoDataHandler : public DataHandler<CrossPromoDataModel> {
  public:
    static constexpr const char* kName = "CrossPromoDataHandler";

    explicit CrossPromoDataHandler(std::string_view fileName) : DataHandler(fileName) {}

    std::string_view Name() const override { return kName; }

  protected:
    std::shared_ptr<CrossPromoDataModel> CreateDefaultData() override {
        return std::make_shared<CrossPromoDataModel>();
    }
};

class CrossPromoDataProvider : public DataProvider<CrossPromoDataModel> {
  public:
    static constexpr const char* FILE_NAME = SaveFileNames::CrossPromoData;

    explicit CrossPromoDataProvider(std::string fileName = FILE_NAME)
        : _fileName(std::move(fileName)) {
        PrepareDataHandler();
    }

  protected:
    void PrepareDataHandler() override {
        InitData(std::make_unique<CrossPromoDataHandler>(_fileName));
    }

  private:
    std::string _fileName;
};

}  // namespace pev
