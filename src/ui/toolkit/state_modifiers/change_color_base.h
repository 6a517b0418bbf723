#pragma once

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/math/color.h"
#include "platform/engine/ref.h"

namespace pev {

namespace engine {
class Image;
class SpriteRenderer;
class Text;
class MeshRenderer;
}  // namespace engine

// A modifier that switches its element between its normal colour (the element's own colour
// when the modifier was created) and a disabled colour. It writes the colour, never the
// tint a button's state uses, so the two never fight.
class ChangeColorBase : public engine::Behaviour {
  public:
    static constexpr engine::Color kDefaultDisabledColor{0.5f, 0.5f, 0.5f, 1.0f};

    bool overrideDisabledColor = false;
    engine::Color disabledColorOverride = kDefaultDisabledColor;
    engine::Color normalColor = engine::Color::white();

    engine::Color disabledColor() const {
        return overrideDisabledColor ? disabledColorOverride : kDefaultDisabledColor;
    }

    void OnChangeToNormalColor() { ChangeToColor(normalColor); }
    void OnChangeToDisabledColor() { ChangeToColor(disabledColor()); }

    virtual void ChangeToColor(engine::Color color) = 0;

  protected:
    void Awake() override { SubscribeToEvents(); }
    void OnDestroy() override { UnsubscribeFromEvents(); }

    virtual void SubscribeToEvents() = 0;
    virtual void UnsubscribeFromEvents() = 0;
};

class ChangeImageColorBase : public ChangeColorBase {
  public:
    void ChangeToColor(engine::Color color) override;

  protected:
    void Awake() override;
    engine::Ref<engine::Image> _image;
};

class ChangeSpriteColorBase : public ChangeColorBase {
  public:
    void ChangeToColor(engine::Color color) override;

  protected:
    void Awake() override;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
};

class ChangeTextColorBase : public ChangeColorBase {
  public:
    void ChangeToColor(engine::Color color) override;

  protected:
    void Awake() override;
    engine::Ref<engine::Text> _text;
};

// Colours the renderer's own material copy, so the shared material of other meshes stays.
class ChangeMeshColorBase : public ChangeColorBase {
  public:
    std::string colorPropertyName = "_Color";

    void ChangeToColor(engine::Color color) override;

  protected:
    void Awake() override;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
};

}  // namespace pev
