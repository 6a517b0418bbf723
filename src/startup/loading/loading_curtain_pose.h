#pragma once

#include "platform/engine/animation/animator.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"

namespace pev {

// Shows the loading curtain as its animator's state says: hidden while opened, faded in
// over the closing clip, shown while closed and faded out over the opening clip. The clips
// carry no poses, so without this the curtain would stay as the template left it.
class LoadingCurtainPose : public engine::Behaviour {
  public:
    static constexpr const char* kOpened = "Opened";
    static constexpr const char* kClosing = "Closing";
    static constexpr const char* kClosed = "Closed";
    static constexpr const char* kOpening = "Opening";

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::CanvasGroup> curtain;

    // The curtain's alpha for the animator's current state: 0 when opened (or unknown).
    float CurrentAlpha() const;

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    void Apply();
};

}  // namespace pev
