#pragma once

#include <memory>

#include "platform/di/injection.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace pev {

class MenuPlayRocketController;
class MenuPlayHourglassController;

// An intro item of the overlay: once its clip has played through, outside a transition, it
// fires its power-up's effect and removes itself.
class MenuPlayIntroItem : public engine::Behaviour {
  public:
    engine::Ref<engine::Animator> animator;

  protected:
    void Update() override;
    virtual void Fire() = 0;

  private:
    bool HasPlayed() const;
    bool _fired = false;
};

class MenuPlayRocketUI : public MenuPlayIntroItem {
  public:
    static constexpr const char* kTypeName = "MenuPlayRocketUI";
    static constexpr const char* kMissingRocketTransform =
        "MenuPlayRocketUI | RocketTransform is missing!";

    // The world position of the launch anchor; the origin when it is missing.
    engine::Vector3 GetRocketTransform() const;

    engine::Ref<engine::Transform> rocketTransform;

  protected:
    void Fire() override;

  private:
    friend struct pev::di::InjectAccess;
    void Constructor(di::Optional<MenuPlayRocketController> menuPlayRocketController);

    std::shared_ptr<MenuPlayRocketController> _menuPlayRocketController;
};

class MenuPlayHourglassUI : public MenuPlayIntroItem {
  public:
    static constexpr const char* kTypeName = "MenuPlayHourglassUI";

  protected:
    void Fire() override;

  private:
    friend struct pev::di::InjectAccess;
    void Constructor(di::Optional<MenuPlayHourglassController> menuPlayHourglassController);

    std::shared_ptr<MenuPlayHourglassController> _menuPlayHourglassController;
};

}  // namespace pev
