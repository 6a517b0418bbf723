#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace pev {

// The editor parts the level-play and retry crown panels share: the stage crown, the three
// stage segments, the texts, the lock and the info button, and the chained segment tweens.
class CrownPanelBase : public engine::Behaviour {
  public:
    static constexpr const char* kLockDescriptionKey = "Description_Menuplay_Crown_Lock";
    static constexpr const char* kOpenDescriptionKey = "Squirrel's Gift";
    static constexpr float kScaleDuration = 0.5f;
    static constexpr float kSegmentDuration = 0.5f;
    static constexpr float kLockedAlpha = 0.5f;

    engine::Ref<engine::Image> stageImage;
    // Index = stage 0..3.
    std::vector<engine::Ref<engine::Sprite>> crownStageSprites;
    // The three stage segments, in order.
    std::vector<engine::Ref<engine::Image>> fillImages;
    engine::Ref<engine::GameObject> infoButton;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> progressText;

    void ResetCrownFillImages();

  protected:
    void OnDisable() override;

    // The look before the opening level: stage 0, no segment, half alpha, the lock, "0/3".
    void ShowLocked(const char* descriptionKey);
    // Alpha 1, the info button, no lock, the open description.
    void ShowOpen();
    void ScaleStageImageIn();
    void SetStageSprite(int stage);
    void SetProgressText(const std::string& text);
    // Tweens the segments of `order` one after another to `fill`, each starting when the
    // previous one ends.
    void ChainSegments(std::vector<std::size_t> order, float fill);
    void SetSegment(std::size_t index, float fill);

  private:
    void TweenSegment(std::vector<std::size_t> order, std::size_t step, float fill);
};

}  // namespace pev
