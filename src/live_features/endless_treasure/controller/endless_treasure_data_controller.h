#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_data.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "live_features/endless_treasure/data/endless_treasure_data.h"
#include "live_features/endless_treasure/data/endless_treasure_data_model.h"
#include "live_features/endless_treasure/data/endless_treasure_live_event.h"
#include "platform/base/date_time.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "purchases/store/iap_controller.h"

namespace pev {

// Which treasure is active (the weekly pair in turn, or a scheduled custom one), whether its
// progress continues or starts again, and which step stands at any position of the endless
// chain: after the list it repeats its tail, from the third paid step counted from the end.
// Main thread only; lives for the app.
class EndlessTreasureDataController : public di::IDisposable {
  public:
    static constexpr const char* kClockException = "_dateTimeNowProvider.UtcNow Exception";
    static constexpr const char* kClockOutOfRange =
        "{0} _dateTimeNowProvider.UtcNow < 2010 or > 2077 Exception";
    static constexpr const char* kRestoreException =
        "Exception on EndlessTreasureDataController OnRestoreSuccess. {0}";
    static constexpr const char* kCustomEnded =
        "EndlessTreasureDataController | No scheduled live event holds now for the custom "
        "endless treasure '{0}' (remote key {1}); the treasure is off until the app starts "
        "again.";
    static constexpr const char* kUnusable =
        "EndlessTreasureDataController | The endless treasure '{0}' cannot be shown: {1}; there "
        "is no treasure.";
    static constexpr const char* kNoEntry =
        "EndlessTreasureDataController | The live event has no endless treasure '{0}'; there is "
        "no treasure.";
    static constexpr const char* kNoActiveTreasure = "there is no active endless treasure";
    static constexpr const char* kThree = "Three";
    static constexpr const char* kSix = "Six";

    using Step = EndlessTreasureStepDataModel;

    // The treasure chosen by the last initialisation.
    class ActiveEndlessTreasureModel {
      public:
        std::string Key;
        // Null when the live event has no usable entry of that key.
        const EndlessTreasureData* Data = nullptr;
        bool IsThisCustom = false;
        DateTime StartDate;
        DateTime FinishDate;
        std::shared_ptr<EndlessTreasureDataModel> _endlessTreasureDataModel;
        std::shared_ptr<EndlessTreasureLiveEvent> _endlessTreasureLiveEvent;
        std::int64_t _finishUnixSeconds = 0;

        void ResetDataModelForCustom() const;
        void ResetDataModelForDefault() const;
    };

    // Where the endless part begins: position 0 and no step when no paid step qualifies.
    class SecondToLastPaidStepModel {
      public:
        std::int32_t StepOrder = 0;
        std::optional<EndlessTreasureStepDataModel> Step;

        SecondToLastPaidStepModel Copy() const { return *this; }
    };

    PEV_INJECT(EndlessTreasureDataController,
               std::shared_ptr<EndlessTreasureLiveEvent> endlessTreasureLiveEvent,
               std::shared_ptr<EndlessTreasureDataModel> endlessTreasureDataModel,
               std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider,
               std::shared_ptr<IAPController<PlayerData>> iapController);
    // From given treasure data, without schedule and store: only the weekly mode works.
    EndlessTreasureDataController(
        EndlessTreasure liveEventData,
        std::shared_ptr<EndlessTreasureDataModel> endlessTreasureDataModel,
        std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider);
    ~EndlessTreasureDataController() override;
    EndlessTreasureDataController(const EndlessTreasureDataController&) = delete;
    EndlessTreasureDataController& operator=(const EndlessTreasureDataController&) = delete;

    // Chooses the active treasure again and, when there may be one, rebuilds its tail.
    void InitEndlessTreasureEndlessPart();
    // The weekly mode for exactly two entries, else the custom one; CanTreasureSystemActivate.
    bool InitActiveTreasure();
    void FindAndSetThirdFromLastPaidStep();
    void InitEndlessPartDictionary();

    // The step queries throw std::logic_error without an active treasure and
    // std::out_of_range for a negative position.
    const std::vector<Step>& GetAllSteps() const;
    const Step& GetStepViaStepsOrder(std::int32_t stepProgress) const;
    // The layout's number of steps from that position on.
    std::vector<Step> GetStepsViaStepsOrder(std::int32_t stepProgress) const;
    const ConsumableData& GetConsumableDataViaStepOrder(std::int32_t stepProgress) const;
    const std::vector<ConsumableData::ItemPtr>& GetConsumableItemListViaStepOrder(
        std::int32_t stepProgress) const;
    EndlessTreasureStepType GetEndlessTreasureStepType(std::int32_t stepProgress) const;
    std::int64_t GetBeforeItBeginsDuration(std::int32_t stepProgress) const;
    const ProductID& EndlessTreasureProductID(std::int32_t stepProgress) const;
    bool IsItCovered(std::int32_t stepProgress) const;
    bool DontShowTheCloseButton(std::int32_t stepProgress) const;

    bool IsThereAnActiveTreasure() const { return _activeEndlessTreasure.Data != nullptr; }
    // Null without an active treasure.
    const EndlessTreasureData* GetActiveTreasureData() const { return _activeEndlessTreasure.Data; }
    const ActiveEndlessTreasureModel& ActiveTreasure() const { return _activeEndlessTreasure; }
    const std::string& GetActiveTreasureKey() const { return _activeEndlessTreasure.Key; }
    // Texts and layout of the active treasure; empty texts and Three without one.
    const std::string& GetHeaderLocalizationKey() const;
    const std::string& GetSloganLocalizationKey() const;
    EndlessTreasureLayOutTypeEnum GetLayoutType() const;
    const std::vector<engine::Color>& GetActiveEndlessTreasureStepBgColorsList() const;
    bool IsThisCustom() const { return _activeEndlessTreasure.IsThisCustom; }
    DateTime GetStartTime() const { return _activeEndlessTreasure.StartDate; }
    DateTime GetFinishTime() const { return _activeEndlessTreasure.FinishDate; }
    const SecondToLastPaidStepModel& SecondToLastPaidStep() const { return _secondToLastPaidStep; }

    // What the treasure sells a purchase step under: "<key>|<finish>|<position>", the finish
    // being the stored one of the active treasure.
    std::string SaleKey(std::int32_t stepProgress) const;
    // Whether a delivery of the product moves the chain on from the current step: a sale of
    // this treasure names that step; a delivery without a saved sale sells the current step's
    // product.
    bool IsDeliveryOfCurrentStep(const std::string& productId, const IAPSaleRecord* sale) const;

    // Unix(now) < value.
    bool IsStillRemaining(std::int64_t value) const;

    void OnRestoreSucceeded(const ConsumableData& consumableData, const std::string& productId,
                            bool autoRestore);
    void Dispose() override;

    // False for the rest of the run once the clock failed or a custom treasure ended.
    bool CanTreasureSystemActivate = true;

  private:
    void SetDefaultEndlessTreasure();
    void SetCustomEndlessTreasure();
    // The clock's time, or empty (logged) when it cannot be used.
    std::optional<DateTime> ReadNow() const;
    // The entry when it can be shown; null (logged once per entry) otherwise.
    const EndlessTreasureData* Usable(const EndlessTreasureData* entry, const std::string& key);
    const EndlessTreasureData& RequireData() const;
    ActiveEndlessTreasureModel NewActive(std::string key, const EndlessTreasureData* data,
                                         bool custom, DateTime start, DateTime finish) const;

    std::shared_ptr<EndlessTreasureDataModel> _endlessTreasureDataModel;
    ActiveEndlessTreasureModel _activeEndlessTreasure;
    SecondToLastPaidStepModel _secondToLastPaidStep;
    std::map<std::int32_t, Step> _endlessPartDictionary;
    std::shared_ptr<IDateTimeNowProvider> _dateTimeNowProvider;
    std::shared_ptr<EndlessTreasureLiveEvent> _endlessTreasureLiveEvent;
    std::shared_ptr<const EndlessTreasure> _liveEventData;
    std::shared_ptr<IAPController<PlayerData>> _iapController;
    Subscription restored_;
    // The entries whose fault was logged, so each is reported once.
    std::set<std::string> reported_;
};

}  // namespace pev
