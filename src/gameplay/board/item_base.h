#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "gameplay/board/i_clickable.h"
#include "gameplay/board/item_holder.h"
#include "gameplay/board/item_interfaces.h"
#include "gameplay/board/item_visual_settings.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/renderer.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween.h"
#include "ui/audio/audio_controller.h"
#include "ui/haptics/gameplay_haptic_controller.h"
#include "ui/haptics/haptic_constant_asset.h"

namespace pev {

// The component on the root of every item template. The level data provider stamps `ID` and
// `IsInGoal` on the template itself, so every item spawned from it carries them. The naming
// rule of item templates: file name = content key's last part = root object's name, unique
// under assets/, because the spawner finds a template by its name.
class ItemBase : public engine::Behaviour, public IClickable, public IGameplayItem {
  public:
    static constexpr const char* kTypeName = "ItemBase";
    static constexpr const char* kSoundBank = "GamePlaySounds";
    static constexpr const char* kMissingCollider = "Collider must not be null!";

    // The item kind's id: the index of its entry in the level's item list.
    std::int32_t ID = 0;
    // Taken from the item's object when not set in the template.
    engine::Ref<physics::Rigidbody> Rigidbody;
    engine::Ref<physics::Collider> Collider;
    engine::Ref<engine::Outline> Outline;
    // The icon of the goal and mission views.
    engine::Ref<engine::Sprite> MissionSprite;
    engine::Ref<engine::MeshRenderer> MeshRenderer;
    // The view that shows the item in result and mission screens.
    engine::Ref<engine::ObjectTemplate> itemViewPrefab;
    // This kind is a goal of the current level.
    bool IsInGoal = false;
    engine::Ref<ItemBaseVisualSettings> _itemBaseVisualSettingsvisualSettings;

    bool IsClickable() const override { return _isClickable; }
    void SetClickable(bool clickable) { _isClickable = clickable; }

    std::int32_t GetID() const override { return ID; }
    void Turn(engine::Transform* pivotPoint) override;
    void SetPhysicMaterial(physics::PhysicMaterial* material) override;
    void PrepareToHit() override;
    engine::Vector3 GetPosition() const override;
    // The editor's check of a template: the error, or null when the item is sound.
    const char* Validate() const;

    void OnSelect() override {}
    void OnFingerEnter() override;
    void OnFingerOut() override;
    void Move(engine::Vector3 position, std::function<void()> onMoveDone) override;
    void Hit() override;

    engine::Vector3 StartScale() const { return _startScale; }

  protected:
    void OnEnable() override;
    void OnDisable() override {}

    const ItemBaseVisualSettings& BaseSettings() const;
    void PlaySound(const char* name) const;
    void PlayHaptic(const char* name) const;
    void JoinItemHolder();
    void LeaveItemHolder();

    engine::Vector3 _startScale{1.0f, 1.0f, 1.0f};
    ItemHolder* _itemHolder = nullptr;
    std::shared_ptr<pev::AudioController> _audioController;
    std::shared_ptr<pev::GameplayHapticController> _gameplayHapticController;
    std::shared_ptr<pev::GamePlayHapticDataHolder> _gamePlayHapticDataHolder;

  private:
    friend struct pev::di::InjectAccess;
    void Construct(di::Optional<pev::AudioController> audio,
                   di::Optional<pev::GameplayHapticController> haptics,
                   di::Optional<pev::GamePlayHapticDataHolder> hapticData);

    bool _isClickable = true;
    tween::Tween _fingerScaleTween;
};

}  // namespace pev
