/*
 * Start runs once, collects up to four sprites into a property block and gives that block to the
 * renderer on the same object. TilingOffset supplies the vectors that let the second to fourth
 * textures be sampled with the first sprite's coordinates. Sprites assigned after Start do not
 * reach the block.
 */
#include "meta/room/quest_material_property_blocker.h"

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/vector2.h"

namespace pev {

namespace {

struct TilingAndOffset {
    engine::Vector2 tiling;
    engine::Vector2 offset;
};

// Tiling from the reference texture's size over this texture's size; offset of the
// sprite's rectangle in its own texture, as fractions of it.
TilingAndOffset Of(const engine::Sprite& sprite, const engine::Texture2D& referenceTexture) {
    const engine::Texture2D* texture = sprite.texture();
    // A sprite without a texture counts as one unit wide and high, which keeps the divisions below
    // away from zero.
    const float width = texture ? static_cast<float>(texture->width()) : 1.0f;
    const float height = texture ? static_cast<float>(texture->height()) : 1.0f;
    return {{static_cast<float>(referenceTexture.width()) / width,
             static_cast<float>(referenceTexture.height()) / height},
            {sprite.rect().x / width, sprite.rect().y / height}};
}

}  // namespace

engine::Vector4 QuestMaterialPropertyBlocker::TilingOffset(const engine::Sprite& sprite,
                                                           const engine::Sprite& reference) {
    const engine::Texture2D* referenceTexture = reference.texture();
    if (!referenceTexture) return {1.0f, 1.0f, 0.0f, 0.0f};
    const auto own = Of(sprite, *referenceTexture);
    const auto first = Of(reference, *referenceTexture);
    // A coordinate u in the reference becomes u * tiling + offset. With a 1024 wide reference
    // whose rectangle starts at 256, and an own texture 512 wide starting at 128, tiling is 2 and
    // offset is 0.25 - 2 * 0.25 = -0.25, so u = 0.25 lands on 0.25, pixel 128.
    return {own.tiling.x, own.tiling.y, own.offset.x - own.tiling.x * first.offset.x,
            own.offset.y - own.tiling.y * first.offset.y};
}

void QuestMaterialPropertyBlocker::Start() {
    _renderer = engine::Ref<engine::Renderer>(GetComponent<engine::Renderer>());
    if (!_renderer) {
        engine::Debug::LogError("QuestMaterialPropertyBlocker | no renderer on the object", this);
        return;
    }
    _materialPropertyBlock.Clear();
    const engine::Sprite* sprites[] = {Texture1.Get(), Texture2.Get(), Texture3.Get(),
                                       Texture4.Get()};
    const char* textures[] = {"_TextureA", "_TextureB", "_TextureC", "_TextureD"};
    // The first slot has no tiling entry because it is the reference itself.
    const char* tilings[] = {nullptr, "_TextureB_ST", "_TextureC_ST", "_TextureD_ST"};
    for (int i = 0; i < 4; ++i) {
        if (!sprites[i]) continue;
        _materialPropertyBlock.SetTexture(textures[i], sprites[i]->texture());
        if (tilings[i] && sprites[0])
            _materialPropertyBlock.SetVector(tilings[i], TilingOffset(*sprites[i], *sprites[0]));
    }
    _materialPropertyBlock.SetFloat("UVRotation", UVRotation);
    _materialPropertyBlock.SetFloat("UVScale", UVScale);
    _renderer->SetPropertyBlock(_materialPropertyBlock);
}

}  // namespace pev
