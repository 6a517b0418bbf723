// The room progress in the composed game: one model read when the project context is built,
// shared with the screens that know only the current room, the QA dump and the rooms the
// content system loads by their keys.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/installers/installer_fixture.h"
#include "app/installers/meta/meta_installer.h"
#include "app/scene_builders/project_context_builder.h"
#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/logging/qa_logger.h"
#include "foundation/models/concept_data_model.h"
#include "foundation/models/concept_data_provider.h"
#include "foundation/save/save_file.h"
#include "foundation/save/save_writer.h"
#include "meta/room/concept.h"
#include "meta/room/concept_player_input_listener.h"
#include "platform/base/file_system.h"
#include "platform/base/random.h"
#include "platform/content/content_catalog.h"
#include "platform/content/i_content_system.h"
#include "platform/di/container.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "startup/contexts/pev_project_context.h"
#include "ui/views/decoration_screen_views.h"

namespace pev {
namespace {

// Expected texts are looked up from the asset's key when a check runs, so the tests hold no
// wording of their own.
std::string L(const std::string& key) {
    return GetTranslationFromLocalizedTexts::GetLocalizedText(key);
}

// A project context is built for each test and its container disposed afterwards, so each test
// resolves a model of its own. The room list comes from the same holder asset that the tests hand
// to the views.
class ConceptComposedTest : public test::InstallerFixture {
  protected:
    void SetUp() override {
        // The project is set before the holder is checked: a failed ASSERT in SetUp skips the test
        // body, but TearDown still runs and needs the project to reach its container.
        project = BuildProjectContext(world->App().Loop(), world->Runtime());
        holder = engine::AssetLibrary::Instance().Load<ConceptReferenceHolder>(
            ConceptReferenceHolder::kAssetName);
        ASSERT_NE(holder, nullptr);
    }
    void TearDown() override { Project().Dispose(); }

    di::Container& Project() { return *project->GetContainer(); }
    // A view made through the project container on an inactive object, injected before it
    // wakes; its fields are set before it is shown.
    template <class T>
    T* NewView() {
        // The object is switched off before the component is added. On an active object the view
        // could wake before its references are set, so callers fill the fields first and then call
        // SetActive(true).
        auto* object = engine::GameObject::CreateUI("View");
        object->SetActive(false);
        return Project().InstantiateComponent<T>(*object);
    }
    engine::Text* NewText() {
        return engine::GameObject::CreateUI("Text")->AddComponent<engine::Text>();
    }
    // Saves go through the writer, so the file is looked for once the writer is idle. Without the
    // wait a pending write would look like no write at all.
    bool CptExists() {
        SaveWriter::Instance().WaitUntilIdle();
        return File::Exists(SaveFile::PathOf(SaveFileNames::ConceptData));
    }

    PevProjectContext* project = nullptr;
    ConceptReferenceHolder* holder = nullptr;
};

// Checks that the concrete type, its provider and the interface lead to one model, then that a
// change to it reaches both the save file and the QA dump.
TEST_F(ConceptComposedTest, TheProjectReadsOneProgressThatTheScreensShareAndWritesItOnChange) {
    auto model = Project().Resolve<ConceptDataModel>();
    EXPECT_EQ(model, Project().Resolve<ConceptDataProvider>()->Model);
    // The upcast gives the address of the model's interface part, which is what the interface
    // binding has to hand out if both rows serve one object.
    EXPECT_EQ(Project().Resolve<IConceptDataModel>().get(),
              static_cast<IConceptDataModel*>(model.get()));
    EXPECT_EQ(model->CurrentConcept(), 1);
    EXPECT_FALSE(CptExists()) << "a new player's progress is written at its first change";

    model->SetCurrentConcept(2);
    EXPECT_TRUE(CptExists());
    // The dump must show the new room with nothing carried along: room 2, an empty list after the
    // quests label and an unclaimed reward.
    EXPECT_NE(
        Project().Resolve<QALogger>()->GetPlayerDataLog("").find(
            "Current Decor Area: 2\nCompleted Quests List: \nConcept Reward Claimed: False\n"),
        std::string::npos);
}

TEST_F(ConceptComposedTest, TheMottoAndComingSoonScreensShowTheCurrentRoom) {
    // Rooms are reached one after the other, each with its list; the analytics read it.
    Project().Resolve<ConceptDataModel>()->SetCurrentConcept(2);
    // Rooms count from 1 and the holder's list from 0, so room 3 is read below as Concepts[2].
    Project().Resolve<ConceptDataModel>()->SetCurrentConcept(3);
    auto* motto = NewView<DecorationMottoScreenUI>();
    motto->_descriptionText = engine::Ref<engine::Text>(NewText());
    motto->_decorationReferenceHolder = engine::Ref<ConceptReferenceHolder>(holder);
    motto->gameObject()->SetActive(true);
    EXPECT_EQ(motto->_descriptionText->text(), L(holder->Concepts[2].ConceptMotto));

    auto* soon = NewView<NewStoriesComingSoonPopupUI>();
    soon->_conceptImage = engine::Ref<engine::Image>(
        engine::GameObject::CreateUI("Image")->AddComponent<engine::Image>());
    soon->_conceptReferenceHolder = engine::Ref<ConceptReferenceHolder>(holder);
    soon->gameObject()->SetActive(true);
    // The popup gets a frame before its sprite is read, while the motto's text above is checked
    // straight after the view is switched on.
    world->RunFrame();
    EXPECT_EQ(soon->_conceptImage->sprite(), holder->Concepts[2].FullImage.Get());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

// Compares sets, which tests both directions: a motto of an unopened room would be an extra entry,
// and an opened room never drawn would be a missing one.
TEST_F(ConceptComposedTest, TheLoadingTitleDrawsOnlyFromTheRoomsOpenedSoFar) {
    auto model = Project().Resolve<ConceptDataModel>();
    for (const int opened : {1, 2}) {
        SCOPED_TRACE(opened);
        // A new player already stands in room 1, so the model is moved just for the second turn.
        // With opened at 2, the allowed set holds the mottos at indexes 0 and 1.
        if (opened > 1) model->SetCurrentConcept(opened);
        std::set<std::string> allowed;
        for (int room = 0; room < opened; ++room)
            allowed.insert(holder->Concepts[static_cast<std::size_t>(room)].ConceptMotto);
        std::set<std::string> drawn;
        for (int seed = 0; seed < 24; ++seed) {
            // Seeding before each title makes the draws repeatable. The 24 seeds give both mottos
            // of the second turn ample chance to come up.
            Random::InitState(seed);
            auto* title = NewView<LoadingScreenTitle>();
            title->titleUI = engine::Ref<engine::Text>(NewText());
            title->_conceptReferenceHolder = engine::Ref<ConceptReferenceHolder>(holder);
            title->gameObject()->SetActive(true);
            world->RunFrame();
            drawn.insert(title->randomTitleLocKey);
        }
        EXPECT_EQ(drawn, allowed);
    }
}

// Finds the rooms by type in the catalogue of the assets folder and loads each by its entry's key,
// so no key is written in the test.
TEST_F(ConceptComposedTest, TheContentSystemLoadsEachShippedRoomByItsGuidKey) {
    const auto catalog = content::ContentCatalog::FromFolder(engine::Resources::AssetsDirectory());
    int rooms = 0;
    for (const auto& entry : catalog->Entries()) {
        if (entry.type != Concept::kTypeName) continue;
        SCOPED_TRACE(entry.key);
        ++rooms;
        auto load = content::IContentSystem::Instance()->LoadAssetAsync<Concept>(entry.key);
        // The load is asynchronous, so the app is run until the handle is done; status and result
        // are read after that.
        ASSERT_TRUE(world->App().SettleUntil([&] { return load.IsDone(); }));
        ASSERT_EQ(load.Status(), content::AsyncOperationStatus::Succeeded);
        const std::shared_ptr<Concept> room = load.Result();
        ASSERT_TRUE(room);
        EXPECT_TRUE(room->CheckQuestOrder());
        EXPECT_TRUE(room->ConceptController);
        EXPECT_FALSE(room->Quests.empty());
        // The handle is released at the end of its own turn, after the last check on the room it
        // loaded.
        load.Release();
    }
    // The count keeps the loop honest: if no entry matched the type, the checks inside would not
    // run and the test would otherwise pass.
    EXPECT_EQ(rooms, 3);
}

// Needs no project context, so it sets up a bare world and container itself. Resolving the
// listener a second time must return the same object, not a new one.
TEST(MetaInstaller, TheMapSceneHasOneTapHandlerForTheRoom) {
    test::EngineWorld world;
    test::LogCapture log;
    auto container = di::Container::Create();
    auto* installer = engine::GameObject::Create("SceneContext")->AddComponent<MetaInstaller>();
    installer->InstallBindings(*container);
    const auto listener = container->Resolve<ConceptPlayerInputListener>();
    EXPECT_TRUE(listener);
    EXPECT_EQ(container->Resolve<ConceptPlayerInputListener>(), listener);
    container->Dispose();
}

}  // namespace
}  // namespace pev
