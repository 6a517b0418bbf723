#include "platform/content/engine_asset_loaders.h"

#include <gtest/gtest.h>

#include "platform/content/content_fixture.h"
#include "platform/engine/animation/animation_clip.h"
#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/debug.h"
#include "platform/engine/rendering/material.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/rendering/sprite_atlas.h"
#include "support/log_capture.h"

namespace pev::content {
namespace {

std::string ExceptionChainText(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return engine::Debug::ExceptionText(e);
    }
    return {};
}

class EngineAssetLoadersTest : public ::testing::Test, public test::ContentTest {
  protected:
    void SetUp() override {
        engine::RegisterRenderingTypes();
        RegisterEngineAssetLoaders();
    }
    void TearDown() override {
        AssetLoaders::Unregister<engine::SpriteAtlas>();
        AssetLoaders::Unregister<engine::Sprite>();
        AssetLoaders::Unregister<engine::Texture2D>();
        AssetLoaders::Unregister<engine::Material>();
        AssetLoaders::Unregister<engine::AnimationClip>();
        AssetLoaders::Unregister<engine::AnimatorController>();
    }
};

TEST_F(EngineAssetLoadersTest, AnAtlasLoadsAsItsOwnObjectAndABadDocumentFailsTheLoad) {
    test::LogCapture log;
    test::WriteText(shipped.File("atlases/AT_Test.json"),
                    R"({"type":"SpriteAtlas","fields":{"tag":"AT_Test"}})");
    test::WriteText(shipped.File("atlases/AT_Texture.json"),
                    R"({"type":"Texture2D","fields":{"width":4,"height":4}})");
    test::WriteText(shipped.File("atlases/AT_Broken.json"), R"({"type":"SpriteAtlas","fields":)");
    auto cs = MakeSystem();

    auto atlas = cs->LoadAssetAsync<engine::SpriteAtlas>("AT_Test");
    ASSERT_TRUE(Complete(atlas));
    ASSERT_EQ(atlas.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(atlas.Result()->tag(), "AT_Test");
    EXPECT_EQ(atlas.Result()->name(), "AT_Test");

    struct Case {
        const char* key;
        const char* reason;
    };
    for (const Case& c :
         {Case{"AT_Texture", "is not a SpriteAtlas"}, Case{"AT_Broken", "must be a JSON object"}}) {
        SCOPED_TRACE(c.key);
        auto failed = cs->LoadAssetAsync<engine::SpriteAtlas>(c.key);
        ASSERT_TRUE(Complete(failed));
        EXPECT_EQ(failed.Status(), AsyncOperationStatus::Failed);
        EXPECT_NE(ExceptionChainText(failed.OperationException()).find(c.reason), std::string::npos)
            << ExceptionChainText(failed.OperationException());
        failed.Release();
    }
    atlas.Release();
}

}  // namespace
}  // namespace pev::content
