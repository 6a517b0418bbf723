#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/player_data/i_has_on_changed_event.h"
#include "foundation/save/data_handler.h"
#include "foundation/save/data_provider.h"
#include "foundation/save/save_file_names.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"

namespace pev {

// The remove-ads campaign's progress, file "rva": which stage runs, until when, and whether
// the campaign popup has been shown by the level-flow step. Every setter raises OnChanged, so
// each step of the campaign is written at once.
class RemoveAdsDataModel : public IHasOnChangedEvent<RemoveAdsDataModel> {
  public:
    RemoveAdsDataModel() = default;
    // Copies the values; listeners stay with the original.
    RemoveAdsDataModel(const RemoveAdsDataModel& other);
    RemoveAdsDataModel& operator=(const RemoveAdsDataModel&) = delete;
    ~RemoveAdsDataModel() override = default;

    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override {
        return onChanged_.Subscribe(std::move(handler));
    }

    bool IsFinalRemoveAdsPopup() const { return _isFinalRemoveAdsPopup; }
    void SetIsFinalRemoveAdsPopup(bool value);
    bool IsCurrentTimerStarted() const { return _isCurrentTimerStarted; }
    void SetIsCurrentTimerStarted(bool value);
    bool IsDateTimeCreated() const { return _isDateTimeCreated; }
    void SetIsDateTimeCreated(bool value);
    // Unix seconds (UTC) in decimal digits.
    const std::string& NextRemoveAdsPopupTime() const { return _nextRemoveAdsPopupTime; }
    void SetNextRemoveAdsPopupTime(std::string value);
    const std::string& FirstTimeRemoveAdsInit() const { return _firstTimeRemoveAdsInit; }
    void SetFirstTimeRemoveAdsInit(std::string value);
    bool FirstTimePopupShown() const { return _firstTimePopupShown; }
    void SetFirstTimePopupShown(bool value);
    // -1 once started and before the first stage, then 0..3.
    std::int32_t CampaignIndex() const { return _campaignIndex; }
    void SetCampaignIndex(std::int32_t value);

    RemoveAdsDataModel Copy() const { return RemoveAdsDataModel(*this); }

  private:
    template <class F>
    void Change(F&& assign);

    bool _isFinalRemoveAdsPopup = false;
    bool _isCurrentTimerStarted = false;
    bool _isDateTimeCreated = false;
    std::string _nextRemoveAdsPopupTime;
    std::string _firstTimeRemoveAdsInit;
    bool _firstTimePopupShown = false;
    std::int32_t _campaignIndex = 0;
    Event<RemoveAdsDataModel&, const RemoveAdsDataModel&> onChanged_;

  public:
    PEV_JSON_FIELDS(RemoveAdsDataModel, _isFinalRemoveAdsPopup, _isCurrentTimerStarted,
                    _isDateTimeCreated, _nextRemoveAdsPopupTime, _firstTimeRemoveAdsInit,
                    _firstTimePopupShown, _campaignIndex)
};

// A player without a file has not met the campaign; nothing is written until it starts.
class RemoveAdsDataHandler : public DataHandler<RemoveAdsDataModel> {
  public:
    static constexpr const char* kName = "RemoveAdsDataHandler";

    explicit RemoveAdsDataHandler(std::string_view fileName) : DataHandler(fileName) {}

    std::string_view Name() const override { return kName; }

  protected:
    std::shared_ptr<RemoveAdsDataModel> CreateDefaultData() override {
        return std::make_shared<RemoveAdsDataModel>();
    }
};

class RemoveAdsDataProvider : public DataProvider<RemoveAdsDataModel> {
  public:
    static constexpr const char* FILE_NAME = SaveFileNames::RemoveAdsData;

    explicit RemoveAdsDataProvider(std::string fileName = FILE_NAME)
        : _fileName(std::move(fileName)) {
        PrepareDataHandler();
    }

  protected:
    void PrepareDataHandler() override {
        InitData(std::make_unique<RemoveAdsDataHandler>(_fileName));
    }

  private:
    std::string _fileName;
};

}  // namespace pev
