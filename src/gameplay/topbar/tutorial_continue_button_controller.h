#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"

namespace pev {

// A tutorial's continue button: grey and inactive until the tutorial's animation has played
// once (an animation event calls EnableContinueButton), green and active from then on.
class TutorialContinueButtonController : public engine::Behaviour {
  public:
    static constexpr const char* kEnabledLog = "Animasyonun ilk turu tamamlandı, buton aktif!";
    static constexpr const char* kClickedLog = "Continue button clicked!";

    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Image> continueButtonImage;
    engine::Ref<engine::Sprite> continueButtonGreenImage;
    engine::Ref<engine::Sprite> continueButtonGreyImage;

    void EnableContinueButton();
    void OnContinueButtonClicked();

  protected:
    void Start() override;
};

}  // namespace pev
