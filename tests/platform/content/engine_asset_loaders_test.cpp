/*
 * Tests the loaders that turn shipped JSON documents into engine objects, requesting them by key
 * through a content system. The first fixture covers loaders that build a new object from the
 * document. The second places the engine's assets folder inside the shipped folder, so that a
 * content key and an asset library key can lead to the same template. Both change state outside
 * the fixture object in SetUp, and TearDown puts it back. The last test checks the mapping from
 * file path to library key on plain strings.
 */
#include "platform/content/engine_asset_loaders.h"

#include <gtest/gtest.h>

#include "platform/content/content_fixture.h"
#include "platform/content/engine_template_loader.h"
#include "platform/engine/animation/animation_clip.h"
#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"
#include "platform/engine/object_template.h"
#include "platform/engine/rendering/material.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/rendering/sprite_atlas.h"
#include "platform/engine/resources.h"
#include "support/log_capture.h"

namespace pev::content {
namespace {

// Rethrowing is the standard way to see inside an exception pointer. A null pointer gives an empty
// text, so a missing exception shows up as a reason not found.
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
        // Registrations are not tied to the fixture object, so these types are taken out one by
        // one.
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
    // The document breaks off after "fields":, so it cannot be parsed at all.
    test::WriteText(shipped.File("atlases/AT_Broken.json"), R"({"type":"SpriteAtlas","fields":)");
    auto cs = MakeSystem();

    auto atlas = cs->LoadAssetAsync<engine::SpriteAtlas>("AT_Test");
    ASSERT_TRUE(Complete(atlas));
    ASSERT_EQ(atlas.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(atlas.Result()->tag(), "AT_Test");
    // The document sets only the tag; the object's name has to come from the key or file.
    EXPECT_EQ(atlas.Result()->name(), "AT_Test");

    struct Case {
        const char* key;
        const char* reason;
    };
    // Neither file has a catalogue entry, so the lookup accepts any requested type. The mismatch
    // in AT_Texture surfaces only when the loader reads the document's own type.
    for (const Case& c :
         {Case{"AT_Texture", "is not a SpriteAtlas"}, Case{"AT_Broken", "must be a JSON object"}}) {
        SCOPED_TRACE(c.key);
        auto failed = cs->LoadAssetAsync<engine::SpriteAtlas>(c.key);
        ASSERT_TRUE(Complete(failed));
        EXPECT_EQ(failed.Status(), AsyncOperationStatus::Failed);
        // Searches the text of the exception chain, since the reason may sit below a more general
        // outer failure.
        EXPECT_NE(ExceptionChainText(failed.OperationException()).find(c.reason), std::string::npos)
            << ExceptionChainText(failed.OperationException());
        failed.Release();
    }
    atlas.Release();
}

}  // namespace
}  // namespace pev::content

namespace pev::content {
namespace {

// Templates come from the asset library itself: the level's references and a load by name
// meet at one object; only shipped files of the assets folder qualify.
class EngineTemplateLoaderTest : public ::testing::Test, public test::ContentTest {
  protected:
    void SetUp() override {
        RegisterEngineAssetLoaders();
        assetsWas_ = engine::Resources::AssetsDirectory();
        // The file game/items/T_Box.json is thus items/T_Box to the library, and T_Box or
        // game/items/T_Box to the content system.
        engine::Resources::SetAssetsDirectory(shipped.File("game"));
    }
    void TearDown() override {
        // The library is a single shared instance and would keep the template after its temp
        // folder is gone.
        engine::AssetLibrary::Instance().Unload("items/T_Box");
        engine::Resources::SetAssetsDirectory(assetsWas_);
        AssetLoaders::Unregister<engine::ObjectTemplate>();
    }

  private:
    // The folder in force before SetUp, put back so that later tests find the setting unchanged.
    std::string assetsWas_;
};

TEST_F(EngineTemplateLoaderTest, ANameGivesTheLibrarysOwnTemplateAndOutsideFilesFail) {
    test::LogCapture log;
    const char* box = R"({"type":"ObjectTemplate","root":{"name":"T_Box"}})";
    test::WriteText(shipped.File("game/items/T_Box.json"), box);
    test::WriteText(shipped.File("elsewhere/T_Outside.json"), box);
    test::WriteText(shipped.File("game/items/T_Data.json"), R"({"type":"Texture2D"})");
    auto cs = MakeSystem();

    auto byName = cs->LoadAssetAsync<engine::ObjectTemplate>("T_Box");
    ASSERT_TRUE(Complete(byName));
    ASSERT_EQ(byName.Status(), AsyncOperationStatus::Succeeded);
    // The library hands out a plain pointer to its own object; the content system must give that
    // same address and not a second copy.
    engine::ObjectTemplate* own = engine::AssetLibrary::Instance().LoadTemplate("items/T_Box");
    EXPECT_EQ(byName.Result().get(), own);
    auto byPath = cs->LoadAssetAsync<engine::ObjectTemplate>("game/items/T_Box");
    ASSERT_TRUE(Complete(byPath));
    EXPECT_EQ(byPath.Result().get(), own);
    byName.Release();
    byPath.Release();
    EXPECT_EQ(engine::AssetLibrary::Instance().LoadTemplate("items/T_Box"), own)
        << "the handles never owned it";

    struct Case {
        const char* key;
        const char* reason;
    };
    // T_Outside has the same valid text as T_Box, so only its place outside the assets folder can
    // fail it. T_Data is in the right place but holds another type.
    for (const Case& c : {Case{"T_Outside", "'T_Outside' is not a template shipped in the assets"},
                          Case{"T_Data", "'T_Data' is not a readable object template"}}) {
        SCOPED_TRACE(c.key);
        auto failed = cs->LoadAssetAsync<engine::ObjectTemplate>(c.key);
        ASSERT_TRUE(Complete(failed));
        EXPECT_EQ(failed.Status(), AsyncOperationStatus::Failed);
        EXPECT_NE(ExceptionChainText(failed.OperationException()).find(c.reason), std::string::npos)
            << ExceptionChainText(failed.OperationException());
        failed.Release();
    }
}

TEST(AssetLibraryKeyOfTest, IsThePathInsideTheAssetsFolderWithoutItsExtension) {
    struct Case {
        const char* file;
        std::optional<std::string> key;
    };
    // The first two cases lose the folder and the extension. The path with ".." begins with the
    // folder but leaves it, and /a/assetsmore shares its first letters without being inside it, so
    // comparing leading characters would not be enough.
    for (const Case& c :
         {Case{"/a/assets/gameplay/items/Item_Apple.json",
               std::string("gameplay/items/Item_Apple")},
          Case{"/a/assets/Level_1.json", std::string("Level_1")},
          Case{"/a/assets/../other/X.json", std::nullopt},
          Case{"/a/assetsmore/X.json", std::nullopt}, Case{"/b/X.json", std::nullopt}}) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(AssetLibraryKeyOf(c.file, "/a/assets"), c.key);
    }
    // With no assets folder set there is no key, rather than one made from the whole path.
    EXPECT_EQ(AssetLibraryKeyOf("/a/assets/X.json", ""), std::nullopt);
}

}  // namespace
}  // namespace pev::content
