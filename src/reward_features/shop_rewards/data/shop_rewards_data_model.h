#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/player_data/consumable_data.h"
#include "foundation/player_data/i_has_on_changed_event.h"
#include "foundation/save/data_handler.h"
#include "foundation/save/data_provider.h"
#include "foundation/save/save_file_names.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"

namespace pev {

// One drawn step of the day.
struct ShopRewardsStepData {
    // 1-based.
    std::int32_t StepIndex = 0;
    // The draws made for it (its group's RewardAmount).
    std::int32_t RewardCount = 0;
    // Each drawn entry's 0-based position in its pool as loaded, in draw order.
    std::vector<std::int32_t> RewardIndexes;
    // One item per draw, in draw order, unmerged.
    ConsumableData ConsumableItemData;

    ShopRewardsStepData() = default;
    ShopRewardsStepData(const ShopRewardsStepData& other)
        : StepIndex(other.StepIndex),
          RewardCount(other.RewardCount),
          RewardIndexes(other.RewardIndexes),
          ConsumableItemData(other.ConsumableItemData.Copy()) {}
    ShopRewardsStepData& operator=(const ShopRewardsStepData& other) {
        if (this != &other) {
            StepIndex = other.StepIndex;
            RewardCount = other.RewardCount;
            RewardIndexes = other.RewardIndexes;
            ConsumableItemData = other.ConsumableItemData.Copy();
        }
        return *this;
    }
    ShopRewardsStepData(ShopRewardsStepData&&) = default;
    ShopRewardsStepData& operator=(ShopRewardsStepData&&) = default;

    PEV_JSON_FIELDS(ShopRewardsStepData, StepIndex, RewardCount, RewardIndexes, ConsumableItemData)
};

// The player's shop rewards track, file "srdm": when the steps were drawn, the next step to
// claim, the day's steps and the segment they were drawn for. Every setter raises OnChanged
// (the file is written again), also for an unchanged value.
class ShopRewardsDataModel : public IHasOnChangedEvent<ShopRewardsDataModel> {
  public:
    ShopRewardsDataModel() = default;
    ShopRewardsDataModel(const ShopRewardsDataModel&) = delete;
    ShopRewardsDataModel& operator=(const ShopRewardsDataModel&) = delete;

    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override {
        return onChanged_.Subscribe(std::move(handler));
    }

    // Unix seconds of the last draw; 0: the next load draws anew.
    std::int64_t RewardSetDate() const { return _rewardSetDate; }
    void SetRewardSetDate(std::int64_t value) {
        SetField(&ShopRewardsDataModel::_rewardSetDate, value);
    }
    // 1-based number of the step claimable next.
    std::int32_t CurrentStep() const { return _currentStep; }
    void SetCurrentStep(std::int32_t value) {
        SetField(&ShopRewardsDataModel::_currentStep, value);
    }
    const std::vector<ShopRewardsStepData>& RewardStepsData() const { return rewardStepsData; }
    void SetRewardStepsData(std::vector<ShopRewardsStepData> value) {
        SetField(&ShopRewardsDataModel::rewardStepsData, std::move(value));
    }
    const std::string& DeeplinkLabel() const { return _deeplinkLabel; }
    void SetDeeplinkLabel(std::string value) {
        SetField(&ShopRewardsDataModel::_deeplinkLabel, std::move(value));
    }

    // The four values, steps copied. No listeners.
    std::unique_ptr<ShopRewardsDataModel> Copy() const {
        auto copy = std::make_unique<ShopRewardsDataModel>();
        copy->_rewardSetDate = _rewardSetDate;
        copy->_currentStep = _currentStep;
        copy->rewardStepsData = rewardStepsData;
        copy->_deeplinkLabel = _deeplinkLabel;
        return copy;
    }

  private:
    template <class V>
    void SetField(V ShopRewardsDataModel::*member, V value) {
        const auto old = Copy();
        this->*member = std::move(value);
        onChanged_.Invoke(*this, *old);
    }

    std::int64_t _rewardSetDate = 0;
    std::int32_t _currentStep = 1;
    std::vector<ShopRewardsStepData> rewardStepsData;
    std::string _deeplinkLabel;
    Event<ShopRewardsDataModel&, const ShopRewardsDataModel&> onChanged_;

  public:
    PEV_JSON_FIELDS(ShopRewardsDataModel, _rewardSetDate, _currentStep, rewardStepsData,
                    _deeplinkLabel)
};

// "srdm": a new player's model (step 1, nothing drawn) is not written until its first change.
class ShopRewardsDataHandler : public DataHandler<ShopRewardsDataModel> {
  public:
    static constexpr const char* kName = "ShopRewardsDataHandler";

    explicit ShopRewardsDataHandler(std::string_view fileName) : DataHandler(fileName) {}

    std::string_view Name() const override { return kName; }

  protected:
    std::shared_ptr<ShopRewardsDataModel> CreateDefaultData() override {
        return std::make_shared<ShopRewardsDataModel>();
    }
};

class ShopRewardsDataProvider : public DataProvider<ShopRewardsDataModel> {
  public:
    static constexpr const char* FILE_NAME = SaveFileNames::ShopRewardsData;

    explicit ShopRewardsDataProvider(std::string fileName = FILE_NAME)
        : _fileName(std::move(fileName)) {
        PrepareDataHandler();
    }

  protected:
    void PrepareDataHandler() override {
        InitData(std::make_unique<ShopRewardsDataHandler>(_fileName));
    }

  private:
    std::string _fileName;
};

}  // namespace pev
