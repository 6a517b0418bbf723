#pragma once

#include <cstdint>
#include <memory>

#include "gameplay/board/item_interfaces.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/math/color.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/renderer.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween.h"
#include "ui/audio/audio_controller.h"

namespace pev {

// A slot's state. Nothing sets Merging: a slot whose item starts merging is Empty at once;
// the warning counts it like Empty.
enum class PlatformState : std::int32_t { Empty = 0, Rented = 1, Full = 2, Merging = 3 };

// The tint, dip and warning tunings of a slot.
class PlatformPieceVisualSettings : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "PlatformPieceVisualSettings";

    engine::Color ChangeColor{1.0f, 1.0f, 1.0f, 1.0f};
    float ColorChangeDuration = 0.2f;
    float StepJumpPower = 0.5f;
    int JumpCount = 1;
    float JumpDuration = 0.2f;
    float MergeDoneDuration = 0.25f;
    float LastSpaceColorChangeDuration = 1.0f;
    engine::Color LastSpaceChangeColor{1.0f, 0.0f, 0.0f, 1.0f};
};

// One slot of the holder bar.
class PlatformPiece : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "PlatformPiece";
    static constexpr const char* MaterialColorVectorStr = "_TintColor";
    static int TintColor();

    // The slot's rank within merges; rises from left to right.
    std::int32_t OrderID = 0;
    IPlatformableItem* Item = nullptr;
    // The item that last started merging from here (kept for inspection).
    IPlatformableItem* SecondaryItem = nullptr;
    PlatformState State = PlatformState::Empty;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::Ref<engine::Transform> _itemStopTransform;
    engine::Ref<PlatformPieceVisualSettings> _visualSettings;

    // Leaves the stale item reference; the reservation that follows overwrites it.
    void ResetPiece() { State = PlatformState::Empty; }
    void Undo() {
        Item = nullptr;
        State = PlatformState::Empty;
    }
    void StepTween();
    void StartLastEmptyPlatformTween();
    void StopLastEmptyPlatformTween();
    bool IsLastEmptyPlatformTweenPlaying() const { return _lastEmptySpaceTween.IsActive(); }
    bool IsStepTweenPlaying() const { return _stepSequence.IsActive(); }
    engine::Transform* GetTransform() const;
    engine::Color GetCurrentColor() const;
    void SetStartColor(engine::Color color) { _startColor = color; }
    engine::Color StartColor() const { return _startColor; }

  protected:
    void Awake() override;

  private:
    friend struct pev::di::InjectAccess;
    void Construct(di::Optional<pev::AudioController> audioController);

    const PlatformPieceVisualSettings& Settings() const;
    engine::Material* TintMaterial() const;

    engine::Color _startColor{1.0f, 1.0f, 1.0f, 1.0f};
    tween::Tween _stepSequence;
    tween::Tween _lastEmptySpaceTween;
    std::shared_ptr<AudioController> _audioController;
};

}  // namespace pev
