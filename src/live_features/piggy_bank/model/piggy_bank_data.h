#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
#include "purchases/products/product_id.h"
#include "startup/remote_data/remote_service_data_initializer.h"

namespace pev {

// One rung of a bank: its coin thresholds in ascending order (the first makes it claimable,
// the last fills it), whether it is bought rather than claimed, and the product that buys it.
struct PiggyBankStep {
    std::vector<std::int32_t> CheckPoints;
    bool PaidStep = false;
    ProductID PiggyBankStepProductID;

    std::int32_t First() const { return CheckPoints.empty() ? 0 : CheckPoints.front(); }
    std::int32_t Last() const { return CheckPoints.empty() ? 0 : CheckPoints.back(); }

    PEV_JSON_FIELDS(PiggyBankStep, CheckPoints, PaidStep, PiggyBankStepProductID)
};

// The remote document "PiggyBank": the bank's ladder, step n being entry n - 1.
class PiggyBankData : public IHasVersion {
  public:
    int Version() const override { return _version; }

    std::int32_t _version = 0;
    std::int32_t StepCount = 0;
    std::vector<PiggyBankStep> PiggyBankSteps;

    PEV_JSON_FIELDS(PiggyBankData, _version, StepCount, PiggyBankSteps)
};

// The cache file "pb", else the shipped "PiggyBank"; a remote copy under "PiggyBank" replaces
// it only with a higher version.
class PiggyBankInitializer : public RemoteServiceDataInitializer<PiggyBankData> {
  public:
    static constexpr const char* kPersistentFileName = "pb";
    static constexpr const char* kRemoteConfigKey = "PiggyBank";
    static constexpr const char* kResourcesFilePath = "PiggyBank";

    PEV_INJECT(PiggyBankInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}
};

// The bank's saved state, file "pgbk": when it started (Unix seconds, 0 = never), the current
// step (StepCount + 1 once every step was paid), the coins the popup has shown and the coins
// the step holds, and the level the step began at. Every property set raises OnChanged, also
// for an unchanged value, and so writes the file.
class PiggyBankDataModel : public IHasOnChangedEvent<PiggyBankDataModel> {
  public:
    PiggyBankDataModel() = default;
    PiggyBankDataModel(const PiggyBankDataModel&) = delete;
    PiggyBankDataModel& operator=(const PiggyBankDataModel&) = delete;
    ~PiggyBankDataModel() override = default;

    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override;

    std::int64_t PlayerStartingDate() const { return _playerStartingDate; }
    void SetPlayerStartingDate(std::int64_t value);
    std::int32_t CurrentStep() const { return _currentStep; }
    void SetCurrentStep(std::int32_t value);
    std::int32_t CurrentStepProgress() const { return _currentStepProgress; }
    void SetCurrentStepProgress(std::int32_t value);
    std::int32_t CurrentStepTempProgress() const { return _currentStepTempProgress; }
    void SetCurrentStepTempProgress(std::int32_t value);
    std::int32_t StepStartLevel() const { return _stepStartLevel; }
    void SetStepStartLevel(std::int32_t value);

    // All five fields; listeners stay with the original.
    std::unique_ptr<PiggyBankDataModel> Copy() const;

  private:
    template <class V>
    void SetField(V PiggyBankDataModel::*member, V value) {
        const auto old = Copy();
        this->*member = value;
        onChanged_.Invoke(*this, *old);
    }

    std::int64_t _playerStartingDate = 0;
    std::int32_t _currentStep = 1;
    std::int32_t _currentStepProgress = 0;
    std::int32_t _currentStepTempProgress = 0;
    std::int32_t _stepStartLevel = 0;
    Event<PiggyBankDataModel&, const PiggyBankDataModel&> onChanged_;

  public:
    PEV_JSON_FIELDS(PiggyBankDataModel, _playerStartingDate, _currentStep, _currentStepProgress,
                    _currentStepTempProgress, _stepStartLevel)
};

// A player who never met the bank has no file until its first change.
class PiggyBankDataHandler : public DataHandler<PiggyBankDataModel> {
  public:
    static constexpr const char* kName = "PiggyBankDataHandler";

    explicit PiggyBankDataHandler(std::string_view fileName) : DataHandler(fileName) {}

    std::string_view Name() const override { return kName; }

  protected:
    std::shared_ptr<PiggyBankDataModel> CreateDefaultData() override {
        return std::make_shared<PiggyBankDataModel>();
    }
};

class PiggyBankDataProvider : public DataProvider<PiggyBankDataModel> {
  public:
    static constexpr const char* FILE_NAME = SaveFileNames::PiggyBankData;

    explicit PiggyBankDataProvider(std::string fileName = FILE_NAME);

  protected:
    void PrepareDataHandler() override;

  private:
    std::string _fileName;
};

// The bank's looks: one piggy template per step (step n uses entry n - 1) and the break
// effects by piggy kind.
class PiggyBankConfig : public engine::DataAsset {
  public:
    static constexpr const char* kAssetKey = "PiggyBankConfig";

    std::vector<engine::Ref<const engine::ObjectTemplate>> PiggyBanks;
    std::vector<engine::Ref<const engine::ObjectTemplate>> PiggyBankParticles;

    // Null for a step or kind outside the lists.
    const engine::ObjectTemplate* PiggyFor(std::int32_t step) const;
    const engine::ObjectTemplate* ParticleFor(std::int32_t kind) const;
};

}  // namespace pev
