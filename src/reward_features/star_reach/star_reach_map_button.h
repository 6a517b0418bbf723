#pragma once

#include <functional>
#include <memory>

#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "reward_features/reach/reach_table.h"
#include "reward_features/star_reach/star_reach_controller.h"
#include "ui/buttons/map_buttons/map_button.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// The star track's map button: shown while the track runs, its bar at the progress the map
// scene started with. The in-out (asked by a map element) fills it on to the present count
// and shows the claim mark when the start already covered a whole chest.
class StarReachMapButtonController : public MapButton {
  public:
    static constexpr const char* kTypeName = "StarReachMapButtonController";
    static constexpr float kFillDuration = 1.0f;

    engine::Ref<engine::GameObject> _buttonParent;
    engine::Ref<engine::Image> _progressBar;
    engine::Ref<engine::GameObject> _claimGroup;

    void SetUI();
    void CheckAndOpenButton();
    void UpdateUI();
    void CloseButton();
    bool CheckInOut(std::function<void()> inoutFinished = {}) override;

    ReachProgress UiBarValues() const { return _uiBarValues; }

  protected:
    void OnEnable() override;

  private:
    friend struct di::InjectAccess;
    void Construct(di::Optional<StarReachController> starReachController) {
        _starReachController = std::move(starReachController).Get();
    }
    void OnLanded(std::function<void()> inoutFinished);

    std::shared_ptr<StarReachController> _starReachController;
    ReachProgress _previousProgress{0, 0};
    ReachProgress _currentProgress{0, 0};
    ReachProgress _uiBarValues{0, 0};
};

// Opens "Popup_StarReach" over the dark background.
class StarReachMapButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "StarReachMapButtonListener";

  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(di::Optional<StarReachController> starReachController,
                   std::shared_ptr<PopupManager> popupManager) {
        _starReachController = std::move(starReachController).Get();
        _popupManager = std::move(popupManager);
    }

    std::shared_ptr<StarReachController> _starReachController;
    std::shared_ptr<PopupManager> _popupManager;
};

// The star popup's bar: how far the present count is toward the next chest, "p/R".
class StarReachPopupUI : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "StarReachPopupUI";

    engine::Ref<engine::Slider> progressBar;
    engine::Ref<engine::Text> progressText;

  protected:
    void OnEnable() override;

  private:
    friend struct di::InjectAccess;
    void Construct(di::Optional<StarReachController> starReachController) {
        _starReachController = std::move(starReachController).Get();
    }

    std::shared_ptr<StarReachController> _starReachController;
};

}  // namespace pev
