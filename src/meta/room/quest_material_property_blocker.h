#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/math/vector4.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/material.h"
#include "platform/engine/rendering/renderer.h"
#include "platform/engine/rendering/sprite.h"

namespace pev {

// Gives one quest renderer its four pictures without a material of its own: the textures
// "_TextureA" to "_TextureD", the tiling and offset that map the second to fourth picture
// onto the first one's place ("_TextureB_ST" to "_TextureD_ST") and the UV rotation and
// scale, all in a property block.
class QuestMaterialPropertyBlocker : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "QuestMaterialPropertyBlocker";

    float UVRotation = 0.0f;
    float UVScale = 1.0f;
    engine::Ref<engine::Sprite> Texture1;
    engine::Ref<engine::Sprite> Texture2;
    engine::Ref<engine::Sprite> Texture3;
    engine::Ref<engine::Sprite> Texture4;

    // The "_ST" value of `sprite` relative to `reference` (the first picture).
    static engine::Vector4 TilingOffset(const engine::Sprite& sprite,
                                        const engine::Sprite& reference);

  protected:
    void Start() override;

  private:
    engine::MaterialPropertyBlock _materialPropertyBlock;
    engine::Ref<engine::Renderer> _renderer;
};

}  // namespace pev
