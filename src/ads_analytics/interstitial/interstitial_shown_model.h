#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/player_data/i_has_on_changed_event.h"
#include "foundation/save/data_handler.h"
#include "foundation/save/data_provider.h"
#include "foundation/save/save_file_names.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"
#include "platform/di/injection.h"
#include "startup/ads/i_ads_controller.h"

namespace pev {

// The count of closed interstitials, file "isw"; the remove-ads offers read it. Each closed
// interstitial adds two: the ad service one, OnInterstitialShownActions one more.
class InterstitialShownModel : public IHasOnChangedEvent<InterstitialShownModel> {
  public:
    InterstitialShownModel() = default;
    // Copies the count; listeners stay with the original.
    InterstitialShownModel(const InterstitialShownModel& other)
        : IHasOnChangedEvent<InterstitialShownModel>(),
          _shownInterstitialCount(other._shownInterstitialCount) {}
    InterstitialShownModel& operator=(const InterstitialShownModel&) = delete;
    ~InterstitialShownModel() override = default;

    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override {
        return onChanged_.Subscribe(std::move(handler));
    }

    int ShownInterstitialCount() const { return _shownInterstitialCount; }
    // Raises OnChanged(this, copy before), so the file is written on every assignment.
    void SetShownInterstitialCount(int value) {
        const InterstitialShownModel old = Copy();
        _shownInterstitialCount = value;
        onChanged_.Invoke(*this, old);
    }

    InterstitialShownModel Copy() const { return InterstitialShownModel(*this); }

  private:
    int _shownInterstitialCount = 0;
    Event<InterstitialShownModel&, const InterstitialShownModel&> onChanged_;

  public:
    PEV_JSON_FIELDS(InterstitialShownModel, _shownInterstitialCount)
};

// A new player has watched none; nothing is written until the first change.
class InterstitialShownDataHandler : public DataHandler<InterstitialShownModel> {
  public:
    static constexpr const char* kName = "InterstitialShownDataHandler";

    explicit InterstitialShownDataHandler(std::string_view fileName) : DataHandler(fileName) {}

    std::string_view Name() const override { return kName; }

  protected:
    std::shared_ptr<InterstitialShownModel> CreateDefaultData() override {
        return std::make_shared<InterstitialShownModel>();
    }
};

class InterstitialShownDataProvider : public DataProvider<InterstitialShownModel> {
  public:
    static constexpr const char* FILE_NAME = SaveFileNames::InterstitialShownData;

    explicit InterstitialShownDataProvider(std::string fileName = FILE_NAME)
        : _fileName(std::move(fileName)) {
        PrepareDataHandler();
    }

  protected:
    void PrepareDataHandler() override {
        InitData(std::make_unique<InterstitialShownDataHandler>(_fileName));
    }

  private:
    std::string _fileName;
};

// Adds one more to the count for each closed interstitial; lives as long as the app.
class OnInterstitialShownActions {
  public:
    PEV_INJECT(OnInterstitialShownActions,
               std::shared_ptr<InterstitialShownModel> interstitialShownModel,
               std::shared_ptr<IAdsController> adsController)
        : _interstitialShownModel(std::move(interstitialShownModel)) {
        if (!adsController || !_interstitialShownModel) return;
        std::weak_ptr<InterstitialShownModel> model = _interstitialShownModel;
        _shown = adsController->OnInterstitialAdShown().Subscribe([model] {
            if (auto m = model.lock())
                m->SetShownInterstitialCount(m->ShownInterstitialCount() + 1);
        });
    }

  private:
    std::shared_ptr<InterstitialShownModel> _interstitialShownModel;
    Subscription _shown;
};

}  // namespace pev
