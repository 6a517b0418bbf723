#pragma once

#include <functional>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/tween/tween.h"

namespace pev {

// The dimmed background of a claim screen: it fades in when enabled, takes the taps on the
// background through its button and shows a prompt line.
class InOutBackgroundController : public engine::Behaviour {
  public:
    static constexpr float kTextScaleDuration = 0.3f;

    engine::Ref<engine::Button> backgroundButton;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Text> actionText;
    float fadeInDuration = 1.0f;
    float opacity = 0.7f;
    float fadeOutDuration = 1.0f;

    void BackgroundImageFadeIn();
    // Ends when the background has faded out; the object stays active.
    engine::Routine BackgroundImageFadeOut();
    void SetActionText(const std::string& text);
    engine::Routine SetTextAndScaleAnimation(std::string text);
    void SetActionTextObject(bool status);
    void BackgroundButtonAddListener(std::function<void()> onclick);
    void BackGroundButtonRemoveListener();

  protected:
    void OnEnable() override;

  private:
    tween::Tween fade_;
};

}  // namespace pev
