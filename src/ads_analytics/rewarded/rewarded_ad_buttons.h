#pragma once

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "ads_analytics/rewarded/rewarded_ad_game_win_coin.h"
#include "ads_analytics/rewarded/rewarded_ad_play_on_step1.h"
#include "platform/di/injection.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/tween/tween.h"
#include "startup/ads/i_ads_controller.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// The log lines of every placement button.
struct RewardedAdButtonTexts {
    static constexpr const char* kCreated = "RewardedAdButtonBase | Created: ";
    static constexpr const char* kEnabled = "RewardedAdButtonBase | Enabled: ";
    static constexpr const char* kFailed = "RewardedAdButtonBase | Watching rewarded ad failed!";
    static constexpr const char* kSomethingNull =
        "Exception (RewardedAdButtonBase) | Something is null but what? : ";
    static constexpr const char* kNoPlacement = "RewardedAdButtonBase | The placement is missing.";
    static constexpr const char* kNoSceneObject =
        "RewardedAdButtonBase | The button's scene object is gone.";
    static constexpr const char* kButtonGone =
        "RewardedAdButtonBase | The button was destroyed before the ad answered.";
};

// A button bound to one placement T: shown only while T may offer its video. Its visibility
// is decided when it is created, after a click that finds T unavailable and after each
// outcome, never on enable. A click shows the ad under the button's tag; the reward runs the
// placement first, so a capped placement grants and then hides the button.
template <class T>
class RewardedAdButtonBase : public AbstractButtonListener {
  public:
    // Shown now, or not (the placement's answer).
    bool IsShown() const { return _sceneObjectCache && _sceneObjectCache->activeSelf(); }

  protected:
    void Awake() override {
        _sceneObjectCache = engine::Ref<engine::GameObject>(gameObject());
        AbstractButtonListener::Awake();
        engine::Debug::Log(std::string(RewardedAdButtonTexts::kCreated) + gameObject()->name(),
                           this);
        gameObject()->SetActive(_rewardedAd && _rewardedAd->CanWatchAd());
    }
    void OnEnable() override {
        engine::Debug::Log(std::string(RewardedAdButtonTexts::kEnabled) + gameObject()->name(),
                           this);
    }
    void OnClickListener() override {
        if (!_rewardedAd || !_rewardedAd->CanWatchAd() || !_adsController) {
            gameObject()->SetActive(false);
            return;
        }
        // The ad answers later; the button may be gone by then, the placement is not.
        engine::Ref<RewardedAdButtonBase> self(this);
        std::shared_ptr<T> placement = _rewardedAd;
        _adsController->ShowRewardedAds(
            [self, placement] {
                if (self) {
                    self->OnSuccessCallback();
                    return;
                }
                engine::Debug::LogException(std::runtime_error(RewardedAdButtonTexts::kButtonGone));
                if (placement) placement->RewardedAdSuccessActions();
            },
            [self, placement] {
                if (self) {
                    self->OnFailedCallback();
                    return;
                }
                engine::Debug::LogException(std::runtime_error(RewardedAdButtonTexts::kButtonGone));
                if (placement) placement->RewardedAdFailActions();
            },
            "", _rewardedAdTag());
    }

    virtual std::string _rewardedAdTag() const = 0;

    virtual void OnSuccessCallback() {
        try {
            if (!_rewardedAd) {
                engine::Debug::LogException(std::runtime_error(RewardedAdButtonTexts::kNoPlacement),
                                            this);
                return;
            }
            _rewardedAd->RewardedAdSuccessActions();
            if (!_sceneObjectCache) {
                engine::Debug::LogException(
                    std::runtime_error(RewardedAdButtonTexts::kNoSceneObject), this);
                return;
            }
            _sceneObjectCache->SetActive(_rewardedAd->CanWatchAd());
        } catch (const std::exception& e) {
            engine::Debug::LogException(
                std::runtime_error(std::string(RewardedAdButtonTexts::kSomethingNull) + e.what()),
                this);
        }
    }

    virtual void OnFailedCallback() {
        engine::Debug::Log(RewardedAdButtonTexts::kFailed, this);
        if (!_sceneObjectCache) {
            engine::Debug::LogException(std::runtime_error(RewardedAdButtonTexts::kNoSceneObject),
                                        this);
            return;
        }
        _sceneObjectCache->SetActive(_rewardedAd && _rewardedAd->CanWatchAd());
        if (_rewardedAd) _rewardedAd->RewardedAdFailActions();
    }

    std::shared_ptr<IAdsController> _adsController;
    std::shared_ptr<T> _rewardedAd;
    engine::Ref<engine::GameObject> _sceneObjectCache;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<IAdsController> adsController, std::shared_ptr<T> rewardedAd) {
        _adsController = std::move(adsController);
        _rewardedAd = std::move(rewardedAd);
    }
};

// The win screen's double-coin button. Its badge fills over videoLifeTime seconds; then the
// offer is gone, used or not.
class RewardedAdGameWinCoinButton : public RewardedAdButtonBase<RewardedAdGameWinCoin> {
  public:
    static constexpr const char* kTag = "LevelWin";
    static constexpr const char* kNoTimerImage =
        "RewardedAdGameWinCoinButton | No badge image: the offer stays until the screen closes.";

    float videoLifeTime = 5.0f;
    engine::Ref<engine::Image> timerImage;

  protected:
    void Awake() override;
    std::string _rewardedAdTag() const override { return kTag; }

  private:
    tween::Tween badge_;
};

// The free continue of a lost level.
class RewardedAdPlayOnStep1Button : public RewardedAdButtonBase<RewardedAdPlayOnStep1> {
  public:
    static constexpr const char* kTag = "PlayOn";

  protected:
    std::string _rewardedAdTag() const override { return kTag; }
};

void RegisterRewardedButtonTypes();

}  // namespace pev
