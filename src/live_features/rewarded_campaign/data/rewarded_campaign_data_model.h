/*
 * Holds the saved state of the current campaign and ties it to its save file. The provider builds
 * a handler for its file name, and the handler supplies a default model when there is no saved
 * one. Code then reads through the getters and writes through the setters, which raise the change
 * event that saving relies on.
 */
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

// The saved state of the current rewarded campaign. Every setter raises OnChanged(this, copy
// before), so the state is written on every change.
class RewardedCampaignDataModel : public IHasOnChangedEvent<RewardedCampaignDataModel> {
  public:
    RewardedCampaignDataModel() = default;
    // Copies the values; listeners stay with the original.
    RewardedCampaignDataModel(const RewardedCampaignDataModel& other);
    // Without assignment, a whole state cannot be written over this one behind the listeners'
    // backs; changes go through the setters.
    RewardedCampaignDataModel& operator=(const RewardedCampaignDataModel&) = delete;
    ~RewardedCampaignDataModel() override = default;

    // The caller must keep the returned Subscription, since it is the handle by which the handler
    // is released.
    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override {
        return onChanged_.Subscribe(std::move(handler));
    }

    std::int32_t GenericRewardedCampaignPopupCloseCounter() const {
        return _genericRewardedCampaignPopupCloseCounter;
    }
    bool IsCurrentCampaignPopupShown() const { return _isCurrentCampaignPopupShown; }
    bool IsCurrentRewardedCampaignWatched() const { return _isCurrentRewardedCampaignWatched; }
    std::int64_t LastUpdatedRewardedCampaignUnixSeconds() const {
        return _lastUpdatedRewardedCampaignUnixSeconds;
    }
    // Refers to the member itself, so a reference kept across SetCurrentCampaignDescription shows
    // the new text.
    const std::string& CurrentCampaignDescription() const { return _currentCampaignDescription; }

    void SetGenericRewardedCampaignPopupCloseCounter(std::int32_t value);
    void SetIsCurrentCampaignPopupShown(bool value);
    // Also writes the popup counter back to 0, and that change is raised first.
    void SetIsCurrentRewardedCampaignWatched(bool value);
    void SetLastUpdatedRewardedCampaignUnixSeconds(std::int64_t value);
    void SetCurrentCampaignDescription(std::string value);

    // Setting values on the copy does not reach the original's listeners.
    RewardedCampaignDataModel Copy() const { return RewardedCampaignDataModel(*this); }

  private:
    // The body is in the .cpp file, so setters that use it must be defined there and not inline
    // here.
    template <class F>
    void Change(F&& assign);

    // The initial values of these fields are the state of a player without a save file, because
    // CreateDefaultData builds the model from them.
    std::int32_t _genericRewardedCampaignPopupCloseCounter = 0;
    bool _isCurrentCampaignPopupShown = false;
    bool _isCurrentRewardedCampaignWatched = false;
    std::int64_t _lastUpdatedRewardedCampaignUnixSeconds = 0;
    std::string _currentCampaignDescription;
    // Left out of both the JSON fields and the copy constructor: listeners belong to one live
    // object.
    Event<RewardedCampaignDataModel&, const RewardedCampaignDataModel&> onChanged_;

  public:
    // A new field must be listed here to be saved and loaded, and in the copy constructor to
    // appear in the old state.
    PEV_JSON_FIELDS(RewardedCampaignDataModel, _genericRewardedCampaignPopupCloseCounter,
                    _isCurrentCampaignPopupShown, _isCurrentRewardedCampaignWatched,
                    _lastUpdatedRewardedCampaignUnixSeconds, _currentCampaignDescription)
};

// A missing file gives the defaults; nothing is written until the first change.
class RewardedCampaignDataHandler : public DataHandler<RewardedCampaignDataModel> {
  public:
    static constexpr const char* kName = "RewardedCampaignDataHandler";

    explicit RewardedCampaignDataHandler(std::string_view fileName) : DataHandler(fileName) {}

    std::string_view Name() const override { return kName; }

  protected:
    std::shared_ptr<RewardedCampaignDataModel> CreateDefaultData() override {
        return std::make_shared<RewardedCampaignDataModel>();
    }
};

class RewardedCampaignDataProvider : public DataProvider<RewardedCampaignDataModel> {
  public:
    static constexpr const char* FILE_NAME = SaveFileNames::RewardedCampaignData;

    // Another file name can be passed to keep the state in a separate file.
    explicit RewardedCampaignDataProvider(std::string fileName = FILE_NAME)
        : _fileName(std::move(fileName)) {
        // Called here, after _fileName is set, because the handler needs the name. During
        // construction a virtual call runs this class's version, so an override in a derived class
        // would not be used.
        PrepareDataHandler();
    }

  protected:
    void PrepareDataHandler() override {
        InitData(std::make_unique<RewardedCampaignDataHandler>(_fileName));
    }

  private:
    std::string _fileName;
};

}  // namespace pev
