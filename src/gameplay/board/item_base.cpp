/*
 * Gives a board item its shared behaviour: finger feedback, the mix force, its place in the item
 * registry and the shrinking exit. Enabling fills in missing component references and records the
 * scale that the finger tweens start from and return to. A hit is split in two: PrepareToHit takes
 * the item out of play at once, and Hit runs the animation that ends by deactivating the object.
 * Audio, haptics, settings and registry are optional, and each use checks for them or falls back
 * to defaults.
 */
#include "gameplay/board/item_base.h"

#include <typeindex>

#include "gameplay/board/item_holder.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/quaternion.h"
#include "platform/engine/rendering/material.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics_types.h"
#include "platform/tween/sequence.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "ui/audio/audio_controller.h"
#include "ui/haptics/gameplay_haptic_controller.h"
#include "ui/haptics/haptic_constant_asset.h"

namespace pev {

namespace {
// Built on first use and kept for the program's life, so the returned reference stays valid.
const ItemBaseVisualSettings& DefaultBaseSettings() {
    static const ItemBaseVisualSettings settings;
    return settings;
}
}  // namespace

void ItemBase::Construct(di::Optional<pev::AudioController> audio,
                         di::Optional<pev::GameplayHapticController> haptics,
                         di::Optional<pev::GamePlayHapticDataHolder> hapticData) {
    _audioController = audio.Get();
    _gameplayHapticController = haptics.Get();
    _gamePlayHapticDataHolder = hapticData.Get();
}

// Callers need no null check, since an item without a settings asset gets the defaults.
const ItemBaseVisualSettings& ItemBase::BaseSettings() const {
    const ItemBaseVisualSettings* s = _itemBaseVisualSettingsvisualSettings.Get();
    return s ? *s : DefaultBaseSettings();
}

void ItemBase::PlaySound(const char* name) const {
    if (_audioController) _audioController->PlayOneShot(kSoundBank, name);
}

void ItemBase::PlayHaptic(const char* name) const {
    if (!_gameplayHapticController || !_gamePlayHapticDataHolder) return;
    GameHapticConstantAsset* preset = _gamePlayHapticDataHolder->GetGamePlayHapticData(name);
    // typeid of *this gives the runtime type, so a derived item starts its haptic under its own
    // type.
    if (preset) _gameplayHapticController->StartConstant(preset, std::type_index(typeid(*this)));
}

void ItemBase::JoinItemHolder() {
    if (!_itemHolder) return;
    if (IsInGoal) {
        _itemHolder->AddGoalItem(this);
    } else {
        _itemHolder->AddExtraItem(this);
    }
}

// IsInGoal and the ID must be the same as when the item joined; otherwise the search goes to the
// wrong list and the registry keeps the pointer.
void ItemBase::LeaveItemHolder() {
    if (!_itemHolder) return;
    if (IsInGoal) {
        _itemHolder->RemoveGoalItem(this);
    } else {
        _itemHolder->RemoveExtraItem(this);
    }
}

void ItemBase::OnEnable() {
    // Both finger tweens are computed from this scale, so the scale must be final before the item
    // is enabled.
    _startScale = transform()->localScale();
    if (!Rigidbody) Rigidbody = engine::Ref<physics::Rigidbody>(GetComponent<physics::Rigidbody>());
    if (!Collider) Collider = engine::Ref<physics::Collider>(GetComponent<physics::Collider>());
    if (!Outline) Outline = engine::Ref<engine::Outline>(GetComponent<engine::Outline>());
    if (engine::Outline* outline = Outline.Get()) outline->SetEnabled(false);
}

void ItemBase::OnFingerEnter() {
    PlaySound("ObjectClick");
    PlayHaptic("ItemClick");
    if (engine::Outline* outline = Outline.Get()) outline->SetEnabled(true);
    const ItemBaseVisualSettings& s = BaseSettings();
    if (physics::Rigidbody* body = Rigidbody.Get()) {
        // The threshold is compared with the squared speed: a setting of 4 lets the push through
        // below a speed of 2.
        if (body->velocity().sqrMagnitude() < s.FingerEnterForceMinVelocity) {
            body->AddForce(engine::Vector3::up() * s.ForceOffset, physics::ForceMode::Acceleration);
        }
    }
    // The running tween is killed first so that two tweens never drive the scale together. The
    // target comes from _startScale, not the current scale, so quick repeated touches don't add
    // up.
    _fingerScaleTween.Kill();
    _fingerScaleTween = tween::Scale(transform(), _startScale * s.FingerEnterScaleOffset,
                                     s.FingerEnterScaleDuration);
}

void ItemBase::OnFingerOut() {
    if (engine::Outline* outline = Outline.Get()) outline->SetEnabled(false);
    _fingerScaleTween.Kill();
    _fingerScaleTween =
        tween::Scale(transform(), _startScale, BaseSettings().FingerEnterScaleDuration);
}

// The base item jumps straight to the position and calls back before Move returns.
void ItemBase::Move(engine::Vector3 position, std::function<void()> onMoveDone) {
    transform()->SetPosition(position);
    if (onMoveDone) onMoveDone();
}

// Pushes the item sideways around the pivot, at right angles to both the direction to it and the
// forward axis. With forward as (0, 0, 1) and the pivot 3 units along +x, d becomes (1, 0, 0) and
// the push points to (0, -1, 0).
void ItemBase::Turn(engine::Transform* pivotPoint) {
    physics::Rigidbody* body = Rigidbody.Get();
    if (!body || !pivotPoint) return;
    engine::Vector3 d = pivotPoint->position() - body->position();
    const float length = d.magnitude();
    // An item sitting on the pivot has no direction; the zero vector avoids dividing by almost
    // nothing and gives no force.
    d = length > 1e-5f ? d / length : engine::Vector3::zero();
    const ItemBaseVisualSettings& s = BaseSettings();
    body->AddForce(engine::Vector3::Cross(d, engine::Vector3::forward()) * s.MixRotationSpeed *
                       s.MixForceMultiplier,
                   physics::ForceMode::Force);
}

void ItemBase::SetPhysicMaterial(physics::PhysicMaterial* material) {
    if (physics::Collider* collider = Collider.Get()) collider->SetSharedMaterial(material);
}

// Must run while the item is still registered under its kind. Afterwards InputManager passes over
// it and the registry no longer offers it to a booster.
void ItemBase::PrepareToHit() {
    _isClickable = false;
    LeaveItemHolder();
}

engine::Vector3 ItemBase::GetPosition() const {
    return transform()->position();
}

const char* ItemBase::Validate() const {
    // A template that was never enabled may have an empty Collider field, so the component itself
    // is looked up too.
    if (!Collider && !GetComponent<physics::Collider>()) return kMissingCollider;
    return nullptr;
}

void ItemBase::Hit() {
    const ItemBaseVisualSettings& s = BaseSettings();
    if (!MeshRenderer) {
        MeshRenderer = engine::Ref<engine::MeshRenderer>(GetComponent<engine::MeshRenderer>());
    }
    tween::Sequence sequence = tween::CreateSequence();
    sequence.Append(tween::Scale(transform(), engine::Vector3::zero(), s.ScaleDuration)
                        .SetEase(tween::Ease::InBack));
    if (engine::MeshRenderer* renderer = MeshRenderer.Get()) {
        engine::Material* material = renderer->material();
        static const int remapIn = engine::Shader::PropertyToID("_RemapIn");
        const engine::Vector4 from = material->GetVector(remapIn);
        // Only x and y move, by the configured offset; z and w keep their values. An x of 1 with
        // an offset of 0.4 ends at 0.6.
        const engine::Vector4 to{from.x - s.ShaderValueOffset.x, from.y - s.ShaderValueOffset.y,
                                 from.z, from.w};
        // Joined rather than appended, so the shader fade runs alongside the shrink.
        sequence.Join(tween::To(
            material, [](const engine::Material& m) { return m.GetVector(remapIn); },
            [](engine::Material& m, engine::Vector4 v) { m.SetVector(remapIn, v); }, to,
            s.ShaderValueDuration));
    }
    // The callback holds a weak reference because the object may be destroyed before the sequence
    // completes.
    engine::Ref<engine::GameObject> object(gameObject());
    sequence.OnComplete([object] {
        if (engine::GameObject* go = object.Get()) go->SetActive(false);
    });
}

}  // namespace pev
