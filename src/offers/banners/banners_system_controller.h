#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "levelend/hard_levels/hard_levels_base_so.h"
#include "levelend/play_on/play_on_banner_state.h"
#include "offers/banners/banners_records.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"

namespace pev {

// One per map and level scene: which play-on banner the current level gets, the pair the
// test panel forces, the banner countdown's end and the banner views' analytics events.
class BannersSystemController : public IPlayOnBannerViewLimit {
  public:
    static constexpr std::int64_t Duration = 60;
    static constexpr int MaxShowCount = 2;

    using Interfaces = di::TypeList<IPlayOnBannerViewLimit>;

    using BannerEventHandler = std::function<void(const std::string&, const BannerTypeModel&)>;

    PEV_INJECT(BannersSystemController, std::shared_ptr<BannersDataModel> bannersDataModel,
               std::shared_ptr<HardLevelsBaseSO> hardLevelsBaseSo)
        : _bannersDataModel(std::move(bannersDataModel)),
          _hardLevelsBaseSo(std::move(hardLevelsBaseSo)) {}

    // The forced pair while the test flag is set; else the level's type, high price until
    // two views were counted, and for good after a purchase.
    BannerTypeModel GetCurrentBannerTypeModel() const;
    // Hard wins for a level in both sets.
    BannersType GetLevelType() const;

    void ChangeCurrentTypeForTestUser(const BannerTypeModel& model);
    void CloseTestUserSettings() { _isGetCurrentBannerTypeModelRequestComesFromTestUser = false; }
    bool IsTestPairForced() const { return _isGetCurrentBannerTypeModelRequestComesFromTestUser; }

    void OnTimerFinish() { onBannerTimerFinish_.Invoke(); }
    void SendPopupOpenEvent(const std::string& source, const BannerTypeModel& model);
    void SendPopupClickEvent(const std::string& source, const BannerTypeModel& model);
    void SetEventAnalyticAdditionalParameters(const std::string& source,
                                              const BannerTypeModel& model);

    // Not used by the game: the play-on bar counts the views itself.
    void ControlAndSetNumberOfView();

    int BannerMaxShowCount() const override { return MaxShowCount; }

    [[nodiscard]] Subscription OnChangeCurrentTypeForTestUserAction(
        std::function<void(const BannerTypeModel&)> handler) {
        return onChangeCurrentTypeForTestUser_.Subscribe(std::move(handler));
    }
    [[nodiscard]] Subscription OnBannerTimerFinishAction(std::function<void()> handler) {
        return onBannerTimerFinish_.Subscribe(std::move(handler));
    }
    [[nodiscard]] Subscription OnBannerPopupOpenAction(BannerEventHandler handler) {
        return onBannerPopupOpen_.Subscribe(std::move(handler));
    }
    [[nodiscard]] Subscription OnBannerPopupClickAction(BannerEventHandler handler) {
        return onBannerPopupClick_.Subscribe(std::move(handler));
    }
    [[nodiscard]] Subscription OnBannerSetEventAnalyticAdditionalParametersAction(
        BannerEventHandler handler) {
        return onBannerSetAdditionalParameters_.Subscribe(std::move(handler));
    }

  private:
    std::shared_ptr<BannersDataModel> _bannersDataModel;
    std::shared_ptr<HardLevelsBaseSO> _hardLevelsBaseSo;
    BannerTypeModel _testUserBannerTypeModel;
    bool _isGetCurrentBannerTypeModelRequestComesFromTestUser = false;
    Event<const BannerTypeModel&> onChangeCurrentTypeForTestUser_;
    Event<> onBannerTimerFinish_;
    Event<const std::string&, const BannerTypeModel&> onBannerPopupOpen_;
    Event<const std::string&, const BannerTypeModel&> onBannerPopupClick_;
    Event<const std::string&, const BannerTypeModel&> onBannerSetAdditionalParameters_;
};

}  // namespace pev
