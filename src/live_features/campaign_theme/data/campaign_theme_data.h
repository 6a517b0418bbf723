/*
 * Holds the settings of the theme campaigns and the player's saved state for them. The assets
 * describe what can run: a list of campaigns, each with its window, looks and products. The model
 * keeps six values behind setters, and each set hands subscribers the changed model and a copy of
 * its former state. The provider creates the handler for its save file while it is being
 * constructed, and the handler supplies a fresh model when default data is needed.
 */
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
#include "foundation/save/save_file_names.h"
#include "platform/base/date_time.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "purchases/products/kestrova_products.h"

namespace pev {

// A calendar day of a campaign's window.
struct CustomDateTime {
    // Left unset, the three fields give 1 January of year 1, the same date an invalid day falls
    // back to.
    std::int32_t Year = 1;
    std::int32_t Month = 1;
    std::int32_t Day = 1;

    // 00:00 UTC of that day; a day that does not exist gives the earliest date.
    DateTime CreateDateTime() const;
};

// Holds keys and templates rather than finished text or objects, so whoever shows the popup has to
// look up and build them.
struct CampaignPopupDatas {
    std::string CampaignSloganLocalizationKey;
    std::string CampaignHeaderLocalizationKey;
    engine::Ref<const engine::ObjectTemplate> CampaignPopupBuyerBg;
    engine::Ref<const engine::ObjectTemplate> CampaignPopupNonBuyerBg;
    engine::Ref<const engine::ObjectTemplate> CampaignMapButtonBg;
    engine::Ref<const engine::ObjectTemplate> CampaignMapButtonSale;
};

// One theme campaign: its dated window, renew weekday (Sunday = 0), opening level, looks and
// the two packages it sells (big for buyers, small for the others).
class CampaignThemeDatas : public engine::DataAsset {
  public:
    CustomDateTime StartTimeData;
    CustomDateTime EndTimeData;
    std::int32_t RenewDay = 0;
    std::int32_t ValidLevel = 0;
    CampaignPopupDatas PopupDatas;
    engine::Ref<KestrovaIAPPackageProductSO> BigPackageProductSO;
    engine::Ref<KestrovaIAPPackageProductSO> SmallPackageProductSO;
    std::int32_t DiscountPerNonBuyer = 0;
    std::int32_t DiscountPerBuyer = 0;

    DateTime GetStartTime() const { return StartTimeData.CreateDateTime(); }
    // The end day is also taken at its first moment: an end of 10 May gives 10 May 00:00 UTC, not
    // the close of that day.
    DateTime GetEndTime() const { return EndTimeData.CreateDateTime(); }
};

// The campaigns in priority order.
class CampaignThemeDataSO : public engine::DataAsset {
  public:
    std::vector<engine::Ref<CampaignThemeDatas>> _datas;
};

// The player's theme-campaign state. Every setter saves, even when the value is the same.
class CampaignThemeDataModel : public IHasOnChangedEvent<CampaignThemeDataModel> {
  public:
    CampaignThemeDataModel() = default;
    CampaignThemeDataModel(const CampaignThemeDataModel& other);
    // With assignment deleted, a whole state cannot be overwritten without a notification; changes
    // have to go through the setters.
    CampaignThemeDataModel& operator=(const CampaignThemeDataModel&) = delete;
    ~CampaignThemeDataModel() override = default;

    // The returned Subscription is the caller's handle on its handler, so dropping it by mistake
    // draws a warning.
    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override {
        return onChanged_.Subscribe(std::move(handler));
    }

    bool CanPopupShow() const { return _canPopupShow; }
    // This refers into the model, so a later SetNextPopupDateTime changes what the caller reads.
    // Copy the string to keep the old value.
    const std::string& NextPopupDateTime() const { return _nextPopupDateTime; }
    bool IsFirstTime() const { return _isFirstTime; }
    bool HasPlayerBought() const { return _hasPlayerBought; }
    std::int32_t CurrentCampaignIndex() const { return _currentCampaignIndex; }
    bool IsActive() const { return _isActive; }

    void SetCanPopupShow(bool value);
    void SetNextPopupDateTime(std::string value);
    void SetIsFirstTime(bool value);
    void SetHasPlayerBought(bool value);
    void SetCurrentCampaignIndex(std::int32_t value);
    void SetIsActive(bool value);

    CampaignThemeDataModel Copy() const { return CampaignThemeDataModel(*this); }

  private:
    // The body is in the .cpp, so setters that use it must be defined there too; an inline one in
    // this header would fail to link elsewhere.
    template <class F>
    void Change(F&& assign);

    bool _canPopupShow = false;
    std::string _nextPopupDateTime;
    bool _isFirstTime = false;
    bool _hasPlayerBought = false;
    // -1 is not a valid list index, so a fresh state points at no campaign.
    std::int32_t _currentCampaignIndex = -1;
    bool _isActive = false;
    Event<CampaignThemeDataModel&, const CampaignThemeDataModel&> onChanged_;

  public:
    // Lists the values that go to the save file; the event is not one of them. A new saved field
    // belongs here as well as in the copy constructor.
    PEV_JSON_FIELDS(CampaignThemeDataModel, _canPopupShow, _nextPopupDateTime, _isFirstTime,
                    _hasPlayerBought, _currentCampaignIndex, _isActive)
};

// A missing file gives the defaults; nothing is written until the first change.
class CampaignThemeDataHandler : public DataHandler<CampaignThemeDataModel> {
  public:
    static constexpr const char* kName = "CampaignThemeDataHandler";
    explicit CampaignThemeDataHandler(std::string_view fileName) : DataHandler(fileName) {}
    std::string_view Name() const override { return kName; }

  protected:
    std::shared_ptr<CampaignThemeDataModel> CreateDefaultData() override {
        return std::make_shared<CampaignThemeDataModel>();
    }
};

class CampaignThemeDataProvider : public DataProvider<CampaignThemeDataModel> {
  public:
    static constexpr const char* FILE_NAME = SaveFileNames::CampaignThemeData;

    // Another file name gives the same kind of state a different save file.
    explicit CampaignThemeDataProvider(std::string fileName = FILE_NAME)
        : _fileName(std::move(fileName)) {
        // A virtual call in a constructor runs this class's version, even when a derived object is
        // being built. The initializer list has already set _fileName, which the call reads.
        PrepareDataHandler();
    }

  protected:
    void PrepareDataHandler() override {
        InitData(std::make_unique<CampaignThemeDataHandler>(_fileName));
    }

  private:
    std::string _fileName;
};

}  // namespace pev
