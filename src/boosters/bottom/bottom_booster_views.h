/*
 * Declares the scene components that show the freeze and mix boosters, with their tunable settings
 * as data assets whose defaults serve when none is set. FreezeView is driven through PlayAnimation
 * and, at a landing, makes or extends a FreezeBombTimer, which then counts down by itself. MixView
 * is driven through TurnItems instead and reports its end by callback. FreezeView gets its
 * services through the private Construct, which must run before a throw for a bomb to appear.
 */
#pragma once

#include <functional>
#include <vector>

#include "boosters/bottom/bottom_booster_view.h"
#include "gameplay/board/ui_holder.h"
#include "platform/di/container.h"
#include "platform/di/injection.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/tween/sequence.h"

namespace pev {

class IGameplayItem;
class UIHolder;
namespace di {
class Container;
}
namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine
namespace physics {
class PhysicMaterial;
}

class FreezeBombVisualSettings : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "FreezeBombVisualSettings";
    engine::Vector3 BombEndPosition{0.0f, 3.0f, 0.0f};
    float JumpDuration = 1.0f;
    int JumpPower = 5;
    int JumpCount = 1;
    engine::Vector3 RotationEndValue{0.0f, 3.0f, 0.0f};
    float RotationDuration = 1.0f;
    engine::Vector3 StartScale{0.0f, 0.0f, 0.0f};
    float ScaleDuration = 0.5f;
};

class MixViewVisualSettings : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "MixViewVisualSettings";
    float TurnDuration = 5.0f;
};

// The countdown widget beside the level timer; it destroys itself at 0.
class FreezeBombTimer : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "FreezeBombTimer";

    float freezeDuration = 0.0f;
    float currentFreezeTime = 0.0f;
    // False ends a counting widget at its next Update; _counting, not this, tells whether it still
    // runs.
    bool isFrozen = false;
    engine::Ref<engine::Slider> timerSlider;
    engine::Ref<engine::Text> timerText;

    void SetFreezeParameters(float duration, bool frozen);
    void AddFreezeTime(float seconds);

  protected:
    void Update() override;

  private:
    void Refresh();
    bool _counting = false;
};

// Throws the freeze bomb and, at its landing, shows the frost overlay and the widget.
class FreezeView : public BottomBoosterView {
  public:
    static constexpr const char* kTypeName = "FreezeView";

    engine::Ref<FreezeBombVisualSettings> _visualSettings;
    engine::Ref<const engine::ObjectTemplate> freezeBombPrefab;
    engine::Ref<const engine::ObjectTemplate> freezeBombParticlePrefab;
    engine::Ref<const engine::ObjectTemplate> freezeScreenEffectPrefab;
    engine::Ref<const engine::ObjectTemplate> freezeBombTimerPrefab;
    // Where the next bomb is created; PlayAnimation reads it at the throw, so it must be set
    // before.
    engine::Vector3 _bombCreatePosition;
    engine::Ref<FreezeBombTimer> _freezeBombTimer;
    engine::Ref<engine::GameObject> _freezeScreenEffectInstance;
    // Seconds added per landing. FreezeJob::FreezeTime is a separate constant with the same 10;
    // change both together, or the overlay and the level timer's stop will differ in length.
    const float freezeDuration = 10.0f;
    float remainingFreezeDuration = 0.0f;
    bool isFreezeActive = false;

    void PlayAnimation(std::function<void()> onAnimationDone) override;
    void SetBombCreatePosition(engine::Vector3 position) { _bombCreatePosition = position; }

  protected:
    void OnDestroy() override;

  private:
    friend struct pev::di::InjectAccess;
    void Construct(std::shared_ptr<di::Container> instantiator, std::shared_ptr<UIHolder> uiHolder);
    void OnBombLanded(engine::GameObject* bomb, const std::function<void()>& onAnimationDone);
    void StartScreenEffect();
    void StartOrExtendTimer();
    engine::Routine FreezeCountdown();

    std::shared_ptr<di::Container> _instantiator;
    std::shared_ptr<UIHolder> _uiHolder;
    bool _countdownRunning = false;
    std::vector<tween::Sequence> _flights;
};

// Stirs the free board items around its own position on frictionless material.
class MixView : public BottomBoosterView {
  public:
    static constexpr const char* kTypeName = "MixView";
    // One item joins every 0.05 s, so the default 5 s stir has room for about 100; with more items
    // the last ones do not join.
    static constexpr float kJoinInterval = 0.05f;
    // Slack for rounding in the clock, so an item due right now does not wait one more frame.
    static constexpr float kTimeEpsilon = 1e-4f;

    engine::Ref<physics::PhysicMaterial> noFriction;
    engine::Ref<MixViewVisualSettings> _visualSettings;

    // Does nothing and drops the callback: a mix is started through TurnItems, which needs the
    // item list.
    void PlayAnimation(std::function<void()>) override {}
    // `liveItems` is the registry's live list; it must outlive the stir (the scene's registry).
    void TurnItems(const std::vector<IGameplayItem*>& liveItems, std::function<void()> onDone);
    bool IsTurning() const { return _canTurn; }
    // The joined items in join order; the list grows during the stir and is emptied at its end.
    const std::vector<IGameplayItem*>& SortedItems() const { return _sortedItems; }

  protected:
    void FixedUpdate() override;

  private:
    engine::Routine Feed(std::vector<IGameplayItem*> order);
    engine::Routine End(std::function<void()> onDone);
    bool IsLive(IGameplayItem* item) const;

    bool _canTurn = false;
    std::vector<IGameplayItem*> _sortedItems;
    // Not owned. It stays set after a stir, so _canTurn, not this pointer, tells whether one runs.
    const std::vector<IGameplayItem*>* _liveItems = nullptr;
};

}  // namespace pev
