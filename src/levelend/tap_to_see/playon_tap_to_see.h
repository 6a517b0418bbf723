#pragma once

#include <memory>

#include "levelend/play_on/play_on_common_data_model.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/material.h"
#include "platform/engine/ui/button.h"
#include "platform/tween/tween.h"
#include "ui/audio/audio_controller.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// The active popup's window parts that hide while the player looks at the board: its own
// view (the window's last child) and the window's second child.
struct TapToSeeWindow {
    static constexpr const char* kNoSecondChild =
        "TapToSee | The active popup's container has no second child; it is left as it is.";
    static void SetShown(PopupManager& popups, bool shown, const engine::Object* context);
};

// The tap-to-see button of a play-on bar: hides the bar so the player can look at the
// board. Offered once the free play-on was used.
class PlayonTapToSee : public engine::Behaviour {
  public:
    static constexpr const char* kSoundDictionary = "PlayOnSounds";
    static constexpr const char* kOpenSound = "TapToSeeBoardOpen";

    engine::Ref<engine::Button> _tapToseeButton;

    void SetTapToSee();

  protected:
    void Awake() override;
    void Start() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<PlayOnCommonDataModel> playOnCommonDataModel,
                   std::shared_ptr<AudioController> audioController);

    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<PlayOnCommonDataModel> _playOnCommonDataModel;
    std::shared_ptr<AudioController> _audioController;
    Subscription _click;
};

// The mask over the board: its circle closes to show the board on the tap-to-see signal and
// opens again when the player taps to return.
class PlayonTapToSeeAnimation : public engine::Behaviour {
  public:
    static constexpr const char* GRADIENTMASK = "_GradientMask";
    static constexpr const char* MASK = "_CircleScale";
    static constexpr float kShown = 100.0f;
    static constexpr float kHidden = 0.0f;
    static constexpr float kOpenSeconds = 0.35f;
    static constexpr float kCloseSeconds = 0.5f;
    static constexpr const char* kSoundDictionary = "PlayOnSounds";
    static constexpr const char* kCloseSound = "TapToSeeBoardClose";

    engine::Ref<engine::Button> tapToReturn;
    engine::Ref<engine::Material> customShaderMaterial;

    float MaskValue() const { return _maskInitValue; }
    void SetMaskValue();
    void SetReturn();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<AudioController> audioController);
    void TweenMask(float to, float seconds, bool showReturnAfter);
    void WriteMask();

    float _maskInitValue = kShown;
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<AudioController> _audioController;
    Subscription _tapToSee;
    Subscription _returnClick;
    tween::Tween _maskTween;
};

}  // namespace pev
