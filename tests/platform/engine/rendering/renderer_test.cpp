/*
 * Checks how renderers, materials, sprites and atlases resolve what is drawn, without drawing
 * anything. A renderer's effective value comes from its property block or its material, and that
 * material is either shared or a private copy. Sprites and materials are built both in code and
 * from JSON documents. The asset library and the atlas manager are shared across tests, so the
 * tests that use them clear what they put in.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/asset_library.h"
#include "platform/engine/rendering/material.h"
#include "platform/engine/rendering/renderer.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/rendering/sprite_atlas.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev::engine {
namespace {

class RendererTest : public ::testing::Test {
  protected:
    // Runs before each test, so registering the same types again has to be harmless.
    void SetUp() override { RegisterRenderingTypes(); }
    test::EngineWorld world;
};

TEST_F(RendererTest, MaterialInstanceLeavesTheSharedMaterialAlone) {
    Material shared("Items/Standard");
    shared.SetName("ItemMat");
    shared.SetColor("_TintColor", Color::white());
    shared.SetVector("_RemapIn", {0, 1, 0, 1});
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(&shared);
    b->SetSharedMaterial(&shared);

    // Asking for material() is what makes the copy, while sharedMaterial() hands out the original.
    // Code that only reads should use the latter, or the renderer stops following the shared
    // material.
    Material* own = a->material();
    EXPECT_NE(own, &shared);
    EXPECT_EQ(own->name(), "ItemMat (Instance)");
    EXPECT_EQ(a->material(), own);  // copied once
    // Written to the copy: the shared material keeps its old vector, and only the first renderer
    // sees the new one.
    own->SetVector("_RemapIn", {-0.2f, 0.8f, 0, 1});
    EXPECT_EQ(shared.GetVector("_RemapIn"), Vector4(0, 1, 0, 1));
    EXPECT_EQ(b->sharedMaterial(), &shared);
    EXPECT_EQ(a->GetEffectiveVector("_RemapIn"), Vector4(-0.2f, 0.8f, 0, 1));

    // A property block tints one renderer without copying its material.
    MaterialPropertyBlock block;
    block.SetColor("_TintColor", Color::red());
    b->SetPropertyBlock(block);
    // The block's red wins over the material's white for this renderer, although the shared
    // material itself is unchanged.
    EXPECT_EQ(b->GetEffectiveColor("_TintColor"), Color::red());
    EXPECT_EQ(shared.GetColor("_TintColor"), Color::white());
    EXPECT_EQ(b->sharedMaterial(), &shared);
}

TEST_F(RendererTest, PropertiesByNameOrIdAndTextureScaleOffset) {
    Material m;
    const int id = Shader::PropertyToID("_CircleScale");
    EXPECT_EQ(Shader::PropertyToID("_CircleScale"), id);
    EXPECT_EQ(Shader::PropertyName(id), "_CircleScale");
    // Set by id and read by name, so both must lead to the same entry.
    m.SetFloat(id, 0.5f);
    EXPECT_FLOAT_EQ(m.GetFloat("_CircleScale"), 0.5f);
    EXPECT_TRUE(m.HasProperty("_CircleScale"));
    EXPECT_FALSE(m.HasProperty("_Blend1"));
    // A property that was never set reads as 0, so HasProperty is the way to tell it from a stored
    // 0.
    EXPECT_FLOAT_EQ(m.GetFloat("_Blend1"), 0.0f);

    // Unset tiling reads as 1 by 1, not 0 by 0.
    EXPECT_EQ(m.GetTextureScale("_TextureB"), Vector2(1, 1));
    m.SetTextureScale("_TextureB", {2, 3});
    m.SetTextureOffset("_TextureB", {0.5f, 0.25f});
    // Scale and offset share one vector under the texture's name plus _ST: scale in x and y,
    // offset in z and w.
    EXPECT_EQ(m.GetVector("_TextureB_ST"), Vector4(2, 3, 0.5f, 0.25f));
}

TEST_F(RendererTest, SpriteRendererOutlineAndSprites) {
    Texture2D texture(64, 32);
    texture.SetName("Coin");
    test::LogCapture logs;
    // Two bad arguments in one call. The rectangle starts at 32 and is 64 wide in a texture 64
    // wide, so it is cut to 32. The zero pixels per unit gives way to 100, hence bounds of 32 /
    // 100 = 0.32.
    auto sprite = Sprite::Create(&texture, {32, 0, 64, 32}, {0.5f, 0.5f}, 0.0f);
    EXPECT_TRUE(logs.Contains("pixels per unit must be above 0"));
    EXPECT_TRUE(logs.Contains("lies outside its 64 x 32 texture"));
    EXPECT_EQ(sprite->rect(), Rect(32, 0, 32, 32));
    EXPECT_EQ(sprite->bounds(), Vector2(0.32f, 0.32f));

    GameObject* go = GameObject::Create("Item");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(sprite.get());
    sr->SetColor(Color::white().WithAlpha(0.5f));
    sr->SetSortingOrder(21);
    EXPECT_EQ(sr->sprite(), sprite.get());
    EXPECT_FLOAT_EQ(sr->color().a, 0.5f);

    auto* outline = go->AddComponent<Outline>();
    EXPECT_TRUE(outline->isShown());
    outline->SetEnabled(false);
    EXPECT_FALSE(outline->isShown());
    outline->SetOutlineWidth(25.0f);
    // The width asked for was 25, held to a maximum of 10 even while the outline is disabled.
    EXPECT_FLOAT_EQ(outline->outlineWidth(), 10.0f);
}

TEST_F(RendererTest, AssetsLoadFromDocuments) {
    auto& lib = AssetLibrary::Instance();
    // The texture goes in first, because the sprite document below refers to it by its key.
    ASSERT_NE(
        lib.LoadFromJson("tex/ui",
                         nlohmann::json::parse(
                             R"({"type": "Texture2D", "fields": {"width": 128, "height": 64}})")),
        nullptr);
    // The cast gives null for a failed load and for an asset of another type, so one check covers
    // both.
    auto* star = dynamic_cast<Sprite*>(lib.LoadFromJson(
        "sprites/Star",
        nlohmann::json::parse(R"({"type": "Sprite", "fields": {"texture": {"asset": "tex/ui"},
            "pixelsPerUnit": 64}})")));
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->rect(), Rect(0, 0, 128, 64));  // no rectangle: the whole texture
    auto* mat = dynamic_cast<Material*>(lib.LoadFromJson(
        "mat/Item",
        nlohmann::json::parse(R"({"type": "Material", "fields": {"shader": "Items/Dissolve",
            "colors": {"_TintColor": "#FF0000"}, "vectors": {"_RemapIn": [0, 1, 0, 1]}, "floats": {"UVScale": 2}}})")));
    ASSERT_NE(mat, nullptr);
    EXPECT_EQ(mat->shaderName(), "Items/Dissolve");
    EXPECT_EQ(mat->GetColor("_TintColor"), Color::red());
    EXPECT_EQ(mat->GetVector("_RemapIn"), Vector4(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(mat->GetFloat("UVScale"), 2.0f);
    // Users go before what they use: the sprite is unloaded before its texture.
    for (const char* k : {"mat/Item", "sprites/Star", "tex/ui"}) lib.Unload(k);
}

TEST_F(RendererTest, AtlasRequestsAreAnsweredLate) {
    // Drops requests and bindings left by earlier tests, since a tag that is already pending would
    // raise no event here.
    SpriteAtlasManager::Reset();
    Texture2D texture(10, 10);
    auto sprite = Sprite::Create(&texture, {0, 0, 10, 10}, {0.5f, 0.5f});
    sprite->SetName("Heart");
    SpriteAtlas atlas;
    atlas.SetTag("AT_UI_First");
    atlas.Add(sprite.get());

    std::vector<std::string> asked;
    SpriteAtlasManager::Bind pending;
    // The handler keeps the bind function instead of calling it, as a loader that finishes later
    // would.
    auto sub = SpriteAtlasManager::atlasRequested().Subscribe(
        [&](const std::string& tag, const SpriteAtlasManager::Bind& bind) {
            asked.push_back(tag);
            pending = bind;
        });
    EXPECT_EQ(SpriteAtlasManager::RequestAtlas("AT_UI_First"), nullptr);
    EXPECT_EQ(SpriteAtlasManager::RequestAtlas("AT_UI_First"),
              nullptr);  // still pending: asked once
    EXPECT_EQ(asked, (std::vector<std::string>{"AT_UI_First"}));
    // The late answer: from here on a request for the tag returns the atlas directly.
    pending(&atlas);
    EXPECT_EQ(SpriteAtlasManager::RequestAtlas("AT_UI_First"), &atlas);
    EXPECT_EQ(SpriteAtlasManager::BoundAtlas("AT_UI_First")->GetSprite("Heart"), sprite.get());
    EXPECT_EQ(atlas.GetSprite("Nope"), nullptr);
    // The bound atlas is a local, so the manager must let go of it before the test ends.
    SpriteAtlasManager::Reset();
}

}  // namespace
}  // namespace pev::engine
