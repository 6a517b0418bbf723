/*
 * Gives a slot its visual feedback: a dip with a colour flash when an item lands or shifts in, and
 * a looping tint while one space is left. Both tween the same tint property and return to
 * _startColor, which Awake reads from the material. The settings fall back to defaults when no
 * asset is set.
 */
#include "gameplay/board/platform_piece.h"

#include "platform/engine/rendering/material.h"
#include "platform/tween/sequence.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "ui/audio/audio_controller.h"

namespace pev {

namespace {
// A function static lives until the program ends, so Settings can return a reference to it.
const PlatformPieceVisualSettings& DefaultSettings() {
    static const PlatformPieceVisualSettings settings;
    return settings;
}

engine::Color ReadTint(const engine::Material& m) {
    return m.GetColor(PlatformPiece::TintColor());
}
void WriteTint(engine::Material& m, engine::Color c) {
    m.SetColor(PlatformPiece::TintColor(), c);
}
}  // namespace

int PlatformPiece::TintColor() {
    static const int id = engine::Shader::PropertyToID(MaterialColorVectorStr);
    return id;
}

void PlatformPiece::Construct(di::Optional<pev::AudioController> audioController) {
    _audioController = audioController.Get();
}

void PlatformPiece::Awake() {
    // The renderer and its resting tint must be set by now. Without a material, GetCurrentColor
    // returns _startColor itself, which leaves it unchanged.
    _startColor = GetCurrentColor();
}

const PlatformPieceVisualSettings& PlatformPiece::Settings() const {
    const PlatformPieceVisualSettings* s = _visualSettings.Get();
    return s ? *s : DefaultSettings();
}

engine::Material* PlatformPiece::TintMaterial() const {
    engine::MeshRenderer* renderer = _meshRenderer.Get();
    return renderer ? renderer->material() : nullptr;
}

engine::Transform* PlatformPiece::GetTransform() const {
    engine::Transform* anchor = _itemStopTransform.Get();
    return anchor ? anchor : transform();
}

engine::Color PlatformPiece::GetCurrentColor() const {
    engine::Material* material = TintMaterial();
    return material ? ReadTint(*material) : _startColor;
}

void PlatformPiece::StepTween() {
    engine::MeshRenderer* renderer = _meshRenderer.Get();
    // A dip in progress is left to finish. The jump ends at the mesh position read below, so
    // starting again halfway would settle the mesh off its place.
    if (!renderer || _stepSequence.IsActive()) return;
    if (_audioController) _audioController->PlayOneShot("GamePlaySounds", "PlatformTween");
    const PlatformPieceVisualSettings& s = Settings();
    engine::Material* material = renderer->material();
    engine::Transform* mesh = renderer->transform();
    _stepSequence =
        tween::CreateSequence()
            .Append(
                tween::To(material, &ReadTint, &WriteTint, s.ChangeColor, s.ColorChangeDuration))
            .Join(tween::Jump(mesh, mesh->position(), -s.StepJumpPower, s.JumpCount, s.JumpDuration)
                      .SetEase(tween::Ease::InOutBack))
            .Append(tween::To(material, &ReadTint, &WriteTint, _startColor, s.ColorChangeDuration));
}

void PlatformPiece::StartLastEmptyPlatformTween() {
    if (_lastEmptySpaceTween.IsActive()) return;
    engine::Material* material = TintMaterial();
    if (!material) return;
    const PlatformPieceVisualSettings& s = Settings();
    _lastEmptySpaceTween = tween::To(material, &ReadTint, &WriteTint, s.LastSpaceChangeColor,
                                     s.LastSpaceColorChangeDuration)
                               .SetLoops(-1, tween::LoopType::Yoyo);
}

void PlatformPiece::StopLastEmptyPlatformTween() {
    if (!_lastEmptySpaceTween.IsActive()) return;
    _lastEmptySpaceTween.Kill(true);
    _lastEmptySpaceTween = {};
    // The loop may end on either colour, so the resting tint is written back directly.
    if (engine::Material* material = TintMaterial()) WriteTint(*material, _startColor);
}

}  // namespace pev
