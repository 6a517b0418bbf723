/*
 * Declares the two effect controllers and the numbers they use. Each keeps its injected services,
 * the template for its intro item and the subscription that leads to creating it. These members
 * stay empty until Constructor has run, so no effect can be made before injection.
 */
#pragma once

#include <memory>

#include "boosters/hourglass/hourglass_controller.h"
#include "boosters/pre_level/menu_play_intro_items.h"
#include "gameplay/board/ui_holder.h"
#include "gameplay/powerups/i_rocket_controller.h"
#include "platform/base/event.h"
#include "platform/di/container.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"

namespace pev {

// The pre-level rocket's effect: two volleys of 3 started together.
class MenuPlayRocketController : public di::IDisposable {
  public:
    // Counted per volley, so one launch makes twice this many rockets.
    static constexpr int RocketCount = 3;
    // Handed to the rocket controller with each volley; it does not space the two volleys apart.
    static constexpr int SpawnWaitMilliSeconds = 100;
    // Passed to the UI-to-world conversion of the launch anchor; the fallback origin gets no
    // offset.
    static constexpr float kLaunchWorldOffset = 3.0f;

    // Called by the intro item when its clip ends; does nothing without a rocket controller.
    void CreateRockets();
    // An intro item of this controller's own under the windows layer; its launch anchor then
    // becomes the launch point.
    void CreateMenuPlayRocketUI();
    void Dispose() override;

  private:
    friend struct pev::di::InjectAccess;
    void Constructor(di::Optional<IRocketController> rocketController,
                     di::Optional<UIHolder> uiHolder,
                     std::shared_ptr<di::IInstantiator> instantiator,
                     di::Optional<di::SignalBus> signalBus,
                     engine::Ref<const engine::ObjectTemplate> menuPlayRocketUIPrefab);
    engine::Vector3 LaunchPoint() const;

    std::shared_ptr<IRocketController> _rocketController;
    std::shared_ptr<UIHolder> _uiHolder;
    std::shared_ptr<di::IInstantiator> _instantiator;
    std::shared_ptr<di::SignalBus> _signalBus;
    engine::Ref<const engine::ObjectTemplate> _menuPlayRocketUIPrefab;
    // Set only by CreateMenuPlayRocketUI; while it is empty, LaunchPoint gives the origin.
    engine::Ref<MenuPlayRocketUI> _menuPlayRocketUI;
    // Its handler holds a bare this, so it must be reset before the controller goes away.
    Subscription _uiStart;
};

// The pre-level hourglass's effect: two hourglasses from the world origin.
class MenuPlayHourglassController : public di::IDisposable {
  public:
    // A total, unlike RocketCount: a single call asks for both hourglasses.
    static constexpr int HourglassCount = 2;

    void CreateHourglass();
    void CreateMenuPlayHourglassUI();
    void Dispose() override;

  private:
    friend struct pev::di::InjectAccess;
    void Constructor(di::Optional<HourglassController> hourglassController,
                     di::Optional<UIHolder> uiHolder,
                     std::shared_ptr<di::IInstantiator> instantiator,
                     di::Optional<di::SignalBus> signalBus,
                     engine::Ref<const engine::ObjectTemplate> menuPlayHourglassUIPrefab);

    std::shared_ptr<HourglassController> _hourglassController;
    std::shared_ptr<UIHolder> _uiHolder;
    std::shared_ptr<di::IInstantiator> _instantiator;
    std::shared_ptr<di::SignalBus> _signalBus;
    engine::Ref<const engine::ObjectTemplate> _menuPlayHourglassUIPrefab;
    Subscription _uiStart;
};

}  // namespace pev
