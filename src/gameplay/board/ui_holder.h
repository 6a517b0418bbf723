#pragma once

#include "platform/engine/math/vector3.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ref.h"

namespace pev {

class GameTopBar;

// The UI anchors that board effects fly to or from. Scene data, handed over by its installer
// in constructor order.
class UIHolder {
  public:
    UIHolder(GameTopBar* gameTopBar, engine::Ref<engine::RectTransform> levelTimerTransform,
             engine::Ref<engine::RectTransform> specialItemCounterTransform,
             engine::Ref<engine::RectTransform> freezeBottomBoosterTransform,
             engine::Ref<engine::RectTransform> magnetBottomBoosterTransform,
             engine::Ref<engine::RectTransform> windowsTransform,
             engine::Ref<engine::RectTransform> bottomBoosterEndTransform,
             engine::Ref<engine::RectTransform> levelTimerIconTransform);

    // World positions of the anchors; the origin for an anchor the scene lacks.
    engine::Vector3 GetLevelTimerPosition() const;
    engine::Vector3 GetSpecialItemCounterPosition() const;
    engine::Vector3 GetFreezeBottomBoosterPosition() const;
    engine::Vector3 GetMagnetBottomBoosterPosition() const;
    engine::Vector3 GetBottomBoosterEndPosition() const;

    // The timer anchor's parent, or null when it is not a UI node.
    engine::RectTransform* GetLevelTimerParentTransform() const;
    engine::RectTransform* GetTimerIconTransform() const;
    engine::RectTransform* GetWindowsTransform() const;

  private:
    [[maybe_unused]] GameTopBar* _gameTopBar;  // kept, not read
    engine::Ref<engine::RectTransform> _levelTimerTransform;
    engine::Ref<engine::RectTransform> _specialItemCounterTransform;
    engine::Ref<engine::RectTransform> _freezeBottomBoosterTransform;
    engine::Ref<engine::RectTransform> _magnetBottomBoosterTransform;
    engine::Ref<engine::RectTransform> _windowsTransform;
    engine::Ref<engine::RectTransform> _bottomBoosterEndTransform;
    engine::Ref<engine::RectTransform> _levelTimerIconTransform;
};

}  // namespace pev
