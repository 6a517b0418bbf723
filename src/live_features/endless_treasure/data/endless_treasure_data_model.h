#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/player_data/i_has_on_changed_event.h"
#include "foundation/save/data_handler.h"
#include "foundation/save/data_provider.h"
#include "foundation/save/save_file_names.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"

namespace pev {

// The treasure's saved progress, file "etdm": which treasure it belongs to (a custom key and
// finish, or a weekly key and finish), the claimable position, the current rewarded step's
// wait and the introduction flag. Every property set raises OnChanged, also for an unchanged
// value, and so writes the file.
class EndlessTreasureDataModel : public IHasOnChangedEvent<EndlessTreasureDataModel> {
  public:
    EndlessTreasureDataModel() = default;
    EndlessTreasureDataModel(const EndlessTreasureDataModel&) = delete;
    EndlessTreasureDataModel& operator=(const EndlessTreasureDataModel&) = delete;
    ~EndlessTreasureDataModel() override = default;

    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override;

    const std::string& CurrentCustomKey() const { return _currentCustomKey; }
    void SetCurrentCustomKey(const std::string& value);
    const std::string& CurrentDefaultKey() const { return _currentDefaultKey; }
    void SetCurrentDefaultKey(const std::string& value);
    std::int32_t CurrentStepProgress() const { return _currentStepProgress; }
    void SetCurrentStepProgress(std::int32_t value);
    std::int64_t CurrentCustomFinishUtcUnixSeconds() const {
        return _currentCustomFinishUtcUnixSeconds;
    }
    void SetCurrentCustomFinishUtcUnixSeconds(std::int64_t value);
    std::int64_t CurrentDefaultFinishUtcUnixSeconds() const {
        return _currentDefaultFinishUtcUnixSeconds;
    }
    void SetCurrentDefaultFinishUtcUnixSeconds(std::int64_t value);
    std::int64_t CurrentRewardedStepFinishUtcUnixSeconds() const {
        return _currentRewardedStepFinishUtcUnixSeconds;
    }
    void SetCurrentRewardedStepFinishUtcUnixSeconds(std::int64_t value);
    bool CurrentRewardedStepWatched() const { return _currentRewardedStepWatched; }
    void SetCurrentRewardedStepWatched(bool value);
    bool IsEndlessTreasureTutorialPopupShown() const {
        return _isEndlessTreasureTutorialPopupShown;
    }
    void SetIsEndlessTreasureTutorialPopupShown(bool value);

    // A new custom treasure: key, progress 0, weekly finish 0, custom finish (four events).
    void SetNewCustomData(const std::string& currentKey, std::int64_t finishUnixSeconds);
    // A new weekly treasure: key, progress 0, custom finish 0, weekly finish (four events).
    void SetNewDefaultData(const std::string& currentKey, std::int64_t finishUnixSeconds);

    // All eight fields; listeners stay with the original.
    std::unique_ptr<EndlessTreasureDataModel> Copy() const;
    // Takes all eight fields of `other` and raises OnChanged once.
    void Set(const EndlessTreasureDataModel& other);

  private:
    void AssignFields(const EndlessTreasureDataModel& other);

    template <class V>
    void SetField(V EndlessTreasureDataModel::*member, V value) {
        const auto old = Copy();
        this->*member = std::move(value);
        onChanged_.Invoke(*this, *old);
    }

    std::string _currentCustomKey;
    std::string _currentDefaultKey;
    std::int32_t _currentStepProgress = 0;
    std::int64_t _currentCustomFinishUtcUnixSeconds = 0;
    std::int64_t _currentDefaultFinishUtcUnixSeconds = 0;
    std::int64_t _currentRewardedStepFinishUtcUnixSeconds = 0;
    bool _currentRewardedStepWatched = true;
    bool _isEndlessTreasureTutorialPopupShown = false;
    Event<EndlessTreasureDataModel&, const EndlessTreasureDataModel&> onChanged_;

  public:
    PEV_JSON_FIELDS(EndlessTreasureDataModel, _currentCustomKey, _currentDefaultKey,
                    _currentStepProgress, _currentCustomFinishUtcUnixSeconds,
                    _currentDefaultFinishUtcUnixSeconds, _currentRewardedStepFinishUtcUnixSeconds,
                    _currentRewardedStepWatched, _isEndlessTreasureTutorialPopupShown)
};

// A new player's progress is not written until its first change.
class EndlessTreasureDataHandler : public DataHandler<EndlessTreasureDataModel> {
  public:
    static constexpr const char* kName = "EndlessTreasureDataHandler";

    explicit EndlessTreasureDataHandler(std::string_view fileName) : DataHandler(fileName) {}

    std::string_view Name() const override { return kName; }

  protected:
    std::shared_ptr<EndlessTreasureDataModel> CreateDefaultData() override {
        return std::make_shared<EndlessTreasureDataModel>();
    }
};

class EndlessTreasureDataProvider : public DataProvider<EndlessTreasureDataModel> {
  public:
    static constexpr const char* FILE_NAME = SaveFileNames::EndlessTreasureData;

    explicit EndlessTreasureDataProvider(std::string fileName = FILE_NAME);

  protected:
    void PrepareDataHandler() override;

  private:
    std::string _fileName;
};

}  // namespace pev
