#pragma once

#include <cstdint>
#include <memory>

#include "foundation/time/i_date_time_now_provider.h"
#include "levelend/hard_levels/hard_levels_base_so.h"
#include "offers/banners/banners_system_controller.h"
#include "offers/views/common/offers_system_timer_base.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/text.h"

namespace pev {

class BannersSystemTimerBase : public OffersSystemTimerBase {
  protected:
    std::shared_ptr<BannersSystemController> bannersSystemController;
    std::shared_ptr<IDateTimeNowProvider> _dateTimeNowProvider;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<BannersSystemController> controller,
                   std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider);
};

// The play-on banner's 60 s from its creation, on the game clock: a pause does not stop it.
class NormalBannerDurationTimer : public BannersSystemTimerBase {
  public:
    engine::Ref<engine::Text> timerText;

    std::int64_t FinishUnixTime() const { return _finishUnixTime; }

  protected:
    void Awake() override;
    void Start() override;
    // Only recomputes: the finish test runs after creation and on resume.
    void OnEnable() override;
    void GetValues() override;
    void UpdateText(std::int64_t remainingSeconds) override;
    void OnTimerFinishActions() override;

  private:
    std::int64_t Now() const;

    std::int64_t _finishUnixTime = 0;
};

// On a normal level: removes the banner when its countdown ends. Off on hard levels.
class PlayOnBannerTimerManager : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> _banner;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<HardLevelsBaseSO> hardLevelsBaseSo,
                   std::shared_ptr<BannersSystemController> bannersSystemController);
    bool IsNormalLevel() const;
    void RemoveBanner();

    std::shared_ptr<HardLevelsBaseSO> _hardLevelsBaseSo;
    std::shared_ptr<BannersSystemController> _bannersSystemController;
    Subscription _timerFinish;
};

}  // namespace pev
