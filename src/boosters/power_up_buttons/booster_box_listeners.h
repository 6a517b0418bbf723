#pragma once

#include <memory>
#include <string>

#include "boosters/power_up_buttons/power_up_ui_state.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

class FlyTextProvider;
class Popup;
class PopupManager;

// A tap on a level-play power-up button: one step, then the buy popup when it shows Plus.
class BoosterBoxButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "BoosterBoxButtonListener";
    engine::Ref<Popup> buyBoosterPopup;
    PowerUpUIStateContext* Context() const { return _context; }

  protected:
    // After every creation handler of the popup: the button's first step.
    void Start() override;
    void OnClickListener() override;

  private:
    friend struct pev::di::InjectAccess;
    void Construct(di::Optional<PopupManager> popupManager) { _popupManager = popupManager.Get(); }
    std::shared_ptr<PopupManager> _popupManager;
    PowerUpUIStateContext* _context = nullptr;
};

// Tutorial gift: one unit straight into the saved model, whose change steps every button.
class BoosterBoxTutorialGiftListener : public AbstractButtonListener {
  protected:
    void OnClickListener() override;
    virtual const char* ConsumableName() const = 0;

  private:
    friend struct pev::di::InjectAccess;
    void Construct(std::shared_ptr<PlayerData> playerData) { _playerData = std::move(playerData); }
    std::shared_ptr<PlayerData> _playerData;
};

#define PEV_GIFT_LISTENER(Name, Consumable)                                \
    class Name : public BoosterBoxTutorialGiftListener {                   \
      public:                                                              \
        static constexpr const char* kTypeName = #Name;                    \
                                                                           \
      protected:                                                           \
        const char* ConsumableName() const override { return Consumable; } \
    };
PEV_GIFT_LISTENER(BoosterBoxRocketTutorialButtonListener, "MPPowerUp1")
PEV_GIFT_LISTENER(BoosterBoxCrossRocketTutorialButtonListener, "MPPowerUp2")
PEV_GIFT_LISTENER(BoosterBoxBombTutorialButtonListener, "MPPowerUp3")
#undef PEV_GIFT_LISTENER

// Tutorial select: one step of the given button, as a tap without the buy popup.
class BoosterBoxTutorialSelectListener : public AbstractButtonListener {
  public:
    engine::Ref<PowerUpUIStateContext> powerUpUIStateContext;

  protected:
    void OnClickListener() override {
        if (powerUpUIStateContext) powerUpUIStateContext->Tap();
    }
};
class BoosterBoxTutorialSelectRocketButtonListener : public BoosterBoxTutorialSelectListener {
  public:
    static constexpr const char* kTypeName = "BoosterBoxTutorialSelectRocketButtonListener";
};
class BoosterBoxTutorialSelectCrossRocketButtonListener : public BoosterBoxTutorialSelectListener {
  public:
    static constexpr const char* kTypeName = "BoosterBoxTutorialSelectCrossRocketButtonListener";
};
class BoosterBoxTutorialSelectBombButtonListener : public BoosterBoxTutorialSelectListener {
  public:
    static constexpr const char* kTypeName = "BoosterBoxTutorialSelectBombButtonListener";
};

// Time-limited buttons: the tap has no action of its own; the fly text and its place are
// kept for the buttons' layout.
class BoosterBoxTimeLimitedListener : public AbstractButtonListener {
  public:
    engine::Ref<engine::Transform> animationTextPosition;
    FlyTextProvider* AnimationTextProvider() const { return _animationTextProvider.get(); }

  protected:
    void OnClickListener() override {}

  private:
    friend struct pev::di::InjectAccess;
    void Construct(di::Optional<FlyTextProvider> animationTextProvider) {
        _animationTextProvider = animationTextProvider.Get();
    }
    std::shared_ptr<FlyTextProvider> _animationTextProvider;
};
class BoosterBoxTimeLimitedRocketButtonListener : public BoosterBoxTimeLimitedListener {
  public:
    static constexpr const char* kTypeName = "BoosterBoxTimeLimitedRocketButtonListener";
};
class BoosterBoxTimeLimitedCrossRocketButtonListener : public BoosterBoxTimeLimitedListener {
  public:
    static constexpr const char* kTypeName = "BoosterBoxTimeLimitedCrossRocketButtonListener";
};
class BoosterBoxTimeLimitedBombButtonListener : public BoosterBoxTimeLimitedListener {
  public:
    static constexpr const char* kTypeName = "BoosterBoxTimeLimitedBombButtonListener";
};

}  // namespace pev
