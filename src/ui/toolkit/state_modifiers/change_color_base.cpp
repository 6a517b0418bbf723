/*
 * Ties the colour switch to four kinds of component: image, sprite, text and mesh. Each Awake
 * subscribes, finds its component on the same object and records the current colour as
 * normalColor, which a later restore writes back through ChangeToColor. Without the component,
 * normalColor keeps its earlier value and colour changes do nothing.
 */
#include "ui/toolkit/state_modifiers/change_color_base.h"

#include "platform/engine/game_object.h"
#include "platform/engine/rendering/material.h"
#include "platform/engine/rendering/renderer.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace pev {

void ChangeImageColorBase::Awake() {
    SubscribeToEvents();
    _image = engine::Ref<engine::Image>(GetComponent<engine::Image>());
    if (_image) normalColor = _image->color();
}

void ChangeImageColorBase::ChangeToColor(engine::Color color) {
    if (_image) _image->SetColor(color);
}

void ChangeSpriteColorBase::Awake() {
    SubscribeToEvents();
    _spriteRenderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    if (_spriteRenderer) normalColor = _spriteRenderer->color();
}

void ChangeSpriteColorBase::ChangeToColor(engine::Color color) {
    if (_spriteRenderer) _spriteRenderer->SetColor(color);
}

void ChangeTextColorBase::Awake() {
    SubscribeToEvents();
    _text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    if (_text) normalColor = _text->color();
}

void ChangeTextColorBase::ChangeToColor(engine::Color color) {
    if (_text) _text->SetColor(color);
}

void ChangeMeshColorBase::Awake() {
    SubscribeToEvents();
    _meshRenderer = engine::Ref<engine::MeshRenderer>(GetComponent<engine::MeshRenderer>());
    // The colour is read under colorPropertyName here and written under it later, so the name must
    // be set before Awake and stay the same afterwards.
    if (_meshRenderer) normalColor = _meshRenderer->material()->GetColor(colorPropertyName);
}

void ChangeMeshColorBase::ChangeToColor(engine::Color color) {
    if (_meshRenderer) _meshRenderer->material()->SetColor(colorPropertyName, color);
}

}  // namespace pev
