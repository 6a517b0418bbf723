#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/player_data/i_has_on_changed_event.h"
#include "foundation/save/data_handler.h"
#include "foundation/save/data_provider.h"
#include "foundation/save/save_file_names.h"
#include "platform/base/date_time.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"

namespace pev {

// The watch record of one rewarded placement: watches counted since the last reset and the
// UTC time of the last watch. The date is stored as Unix seconds; it is turned into seconds
// just before writing and back into a UTC date-time just after reading.
class RewardedAdDataModel : public IHasOnChangedEvent<RewardedAdDataModel> {
  public:
    static constexpr const char* kTextFormat = "DailyRewardModel: {0}   |  {1}";
    static constexpr const char* kBadDate =
        "RewardedAdDataModel | The stored watch date {0} is out of range; the earliest date "
        "stands in.";

    RewardedAdDataModel();
    // Copies the values; listeners stay with the original.
    RewardedAdDataModel(const RewardedAdDataModel& other);
    RewardedAdDataModel& operator=(const RewardedAdDataModel&) = delete;
    ~RewardedAdDataModel() override = default;

    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override {
        return onChanged_.Subscribe(std::move(handler));
    }

    const DateTime& GetLastRewardClaimDate() const { return LastRewardClaimDate; }
    std::int32_t GetWatchedRewardedAdsCount() const { return WatchedRewardedAdsCount; }

    // Each raises OnChanged(this, copy before), so the record is written on every change.
    void SetLastRewardClaimDate(const DateTime& date);
    void SetWatchedRewardedAds(std::int32_t count);
    void IncreaseWatchedRewardedAds();

    RewardedAdDataModel Copy() const { return RewardedAdDataModel(*this); }
    std::string ToString() const;

  private:
    void OnBeforeSerialize();
    void OnAfterDeserialize();

    // Kept in memory only; the file holds LastRewardClaimDateLong.
    DateTime LastRewardClaimDate;
    std::int32_t WatchedRewardedAdsCount = 0;
    std::int64_t LastRewardClaimDateLong = 0;
    Event<RewardedAdDataModel&, const RewardedAdDataModel&> onChanged_;

  public:
    PEV_JSON_FIELDS(RewardedAdDataModel, WatchedRewardedAdsCount, LastRewardClaimDateLong)
};

// A missing file gives the earliest date and no watches; nothing is written until the first
// change.
class RewardedAdDataHandler : public DataHandler<RewardedAdDataModel> {
  public:
    static constexpr const char* kName = "RewardedAdDataHandler";

    explicit RewardedAdDataHandler(std::string_view fileName) : DataHandler(fileName) {}

    std::string_view Name() const override { return kName; }

  protected:
    std::shared_ptr<RewardedAdDataModel> CreateDefaultData() override {
        return std::make_shared<RewardedAdDataModel>();
    }
};

// One placement's watch record, by its file.
class RewardedAdDataProvider : public DataProvider<RewardedAdDataModel> {
  protected:
    explicit RewardedAdDataProvider(std::string fileName) : _fileName(std::move(fileName)) {}

    void PrepareDataHandler() override {
        InitData(std::make_unique<RewardedAdDataHandler>(_fileName));
    }

  private:
    std::string _fileName;
};

class RewardedAdDataProviderPlayOn : public RewardedAdDataProvider {
  public:
    static constexpr const char* FILE_NAME = SaveFileNames::RewardedAdPlayOn;
    explicit RewardedAdDataProviderPlayOn(std::string fileName = FILE_NAME)
        : RewardedAdDataProvider(std::move(fileName)) {
        PrepareDataHandler();
    }
};

class RewardedAdDataProviderPrePlay : public RewardedAdDataProvider {
  public:
    static constexpr const char* FILE_NAME = SaveFileNames::RewardedAdPrePlay;
    explicit RewardedAdDataProviderPrePlay(std::string fileName = FILE_NAME)
        : RewardedAdDataProvider(std::move(fileName)) {
        PrepareDataHandler();
    }
};

class RewardedAdDataProviderLifeShop : public RewardedAdDataProvider {
  public:
    static constexpr const char* FILE_NAME = SaveFileNames::RewardedAdLifeShop;
    explicit RewardedAdDataProviderLifeShop(std::string fileName = FILE_NAME)
        : RewardedAdDataProvider(std::move(fileName)) {
        PrepareDataHandler();
    }
};

// When the rewarded life banner of the rewarded campaign may next be offered, as UTC Unix
// seconds (0 before any watch).
class RewardedBannerDataModel : public IHasOnChangedEvent<RewardedBannerDataModel> {
  public:
    RewardedBannerDataModel() = default;
    RewardedBannerDataModel(const RewardedBannerDataModel& other)
        : IHasOnChangedEvent<RewardedBannerDataModel>(),
          _lastUpdatedRewardedLifeBannerUnixTimeSeconds(
              other._lastUpdatedRewardedLifeBannerUnixTimeSeconds) {}
    RewardedBannerDataModel& operator=(const RewardedBannerDataModel&) = delete;
    ~RewardedBannerDataModel() override = default;

    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override {
        return onChanged_.Subscribe(std::move(handler));
    }

    std::int64_t LastUpdatedRewardedLifeBannerUnixTimeSeconds() const {
        return _lastUpdatedRewardedLifeBannerUnixTimeSeconds;
    }
    void SetLastUpdatedRewardedLifeBannerUnixTimeSeconds(std::int64_t value) {
        const RewardedBannerDataModel old = Copy();
        _lastUpdatedRewardedLifeBannerUnixTimeSeconds = value;
        onChanged_.Invoke(*this, old);
    }

    RewardedBannerDataModel Copy() const { return RewardedBannerDataModel(*this); }

  private:
    std::int64_t _lastUpdatedRewardedLifeBannerUnixTimeSeconds = 0;
    Event<RewardedBannerDataModel&, const RewardedBannerDataModel&> onChanged_;

  public:
    PEV_JSON_FIELDS(RewardedBannerDataModel, _lastUpdatedRewardedLifeBannerUnixTimeSeconds)
};

class RewardedBannerDataHandler : public DataHandler<RewardedBannerDataModel> {
  public:
    static constexpr const char* kName = "RewardedBannerDataHandler";

    explicit RewardedBannerDataHandler(std::string_view fileName) : DataHandler(fileName) {}

    std::string_view Name() const override { return kName; }

  protected:
    std::shared_ptr<RewardedBannerDataModel> CreateDefaultData() override {
        return std::make_shared<RewardedBannerDataModel>();
    }
};

class RewardedBannerDataProvider : public DataProvider<RewardedBannerDataModel> {
  public:
    static constexpr const char* FILE_NAME = SaveFileNames::RewardedBannerData;

    explicit RewardedBannerDataProvider(std::string fileName = FILE_NAME)
        : _fileName(std::move(fileName)) {
        PrepareDataHandler();
    }

  protected:
    void PrepareDataHandler() override {
        InitData(std::make_unique<RewardedBannerDataHandler>(_fileName));
    }

  private:
    std::string _fileName;
};

}  // namespace pev
