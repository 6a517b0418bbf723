#pragma once

#include "platform/engine/data_asset.h"
#include "platform/engine/transform.h"
#include "platform/tween/sequence.h"
#include "ui/popup/tween_data.h"

namespace pev {

// A pop-in or pop-out: tween steps aimed, at each play, at the popup view given.
class PopupAnimation : public engine::DataAsset {
  public:
    static constexpr const char* kNotBuilt = "Build animation first!";

    TweenDataList tweenAnimation;

    // A new paused sequence aimed at `popupTransform`; the one built before is let go.
    void BuildAnimation(engine::Transform* popupTransform);
    // Builds, restarts the new sequence and returns its full duration in seconds.
    float PlayAnimation(engine::Transform* popupTransform);
    // The full duration of the sequence built last; throws std::logic_error(kNotBuilt)
    // before the first build.
    float GetDuration() const;

  private:
    tween::Sequence _sequence;
    bool _built = false;
};

}  // namespace pev
