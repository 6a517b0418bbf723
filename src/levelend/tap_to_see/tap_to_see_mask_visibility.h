#pragma once

#include <memory>

#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/graphic.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// The level's tap-to-see mask darkens the board in place of the popup background, so it is
// drawn only while the popup on top is a bar with a tap-to-see button (also while that bar
// is hidden for the player to look at the board); the rest of the level is not darkened.
class TapToSeeMaskVisibility : public engine::Behaviour {
  public:
    engine::Ref<engine::Graphic> mask;

    // Whether the popup on top holds a tap-to-see button (shown or not).
    bool BarWithTapToSeeOnTop() const;

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager);
    void Apply();

    std::shared_ptr<PopupManager> _popupManager;
};

}  // namespace pev
