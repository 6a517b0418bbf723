/*
 * Checks the decoration screens' views against the shipped room list: which picture or text they
 * show for a room, at what moment, and what they fall back to. A view test sets the fake services
 * in the ViewRig, creates the view through the container, assigns its references by hand, and only
 * then activates the object or runs a frame. That order matters, because the view reads its
 * references as it is enabled or on its first frame. Room numbers count from 1 while the list
 * counts from 0, so room 2 is compared with Concepts[1].
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "platform/base/file_system.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/preferences.h"
#include "platform/engine/rendering/image_codec.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "ui/views/decoration_screen_views.h"
#include "ui/views/view_rig.h"

namespace pev {
namespace {

using engine::GameObject;

// Expected texts are looked up by key, so no wording is fixed in the tests.
std::string L(const std::string& key) {
    return GetTranslationFromLocalizedTexts::GetLocalizedText(key);
}

// Keeps the index of each call in order, so an expected {1} fails on no call, on a second call and
// on a wrong index.
class RecordingQuest : public IQuestVariationsController {
  public:
    std::vector<int> inspected;
    void InspectQuest(std::int32_t chosenSpriteIndex) override {
        inspected.push_back(chosenSpriteIndex);
    }
};

// Hands out a copy of the list on each call. A test can replace the list between cases while the
// container keeps the same bound object.
class FixedQuests : public IConceptQuestObjects {
  public:
    std::vector<QuestObject> quests;
    std::vector<QuestObject> QuestObjects() const override { return quests; }
};

class DecorationScreenViewsTest : public ::testing::Test {
  protected:
    // The rig is a member, so it is fully built, with the engine types registered, before this
    // body loads the list.
    DecorationScreenViewsTest() {
        holder = engine::AssetLibrary::Instance().Load<ConceptReferenceHolder>(
            ConceptReferenceHolder::kAssetName);
    }
    engine::Text* NewText() { return GameObject::CreateUI("Text")->AddComponent<engine::Text>(); }
    engine::Image* NewImage() {
        return GameObject::CreateUI("Image")->AddComponent<engine::Image>();
    }
    // Takes a room number from 1, so Picture(2) reads Concepts[1]. There is no bounds check: the
    // room must be in the list.
    engine::Sprite* Picture(int room) {
        return holder->Concepts[static_cast<std::size_t>(room - 1)].FullImage.Get();
    }

    test::ViewRig v;
    ConceptReferenceHolder* holder = nullptr;
};

TEST_F(DecorationScreenViewsTest, TheShippedRoomListHasPicturesAndLocalisedTexts) {
    ASSERT_NE(holder, nullptr);
    // Three is the least the other tests need, as they read up to Concepts[2].
    ASSERT_GE(holder->Concepts.size(), 3u);
    std::set<std::string> mottos;
    for (const auto& room : holder->Concepts) {
        EXPECT_NE(room.FullImage.Get(), nullptr);
        // A lookup that merely hands back its key counts as a missing translation.
        EXPECT_NE(L(room.ConceptName), room.ConceptName);
        EXPECT_NE(L(room.ConceptMotto), room.ConceptMotto);
        mottos.insert(room.ConceptMotto);
    }
    // The loading title test finds the shown room by its motto key, so two rooms sharing one would
    // make its answer ambiguous.
    EXPECT_EQ(mottos.size(), holder->Concepts.size());
}

TEST_F(DecorationScreenViewsTest, RoomScreensShowTheCurrentRoomAtTheirMoment) {
    v.room->room = 2;
    auto* soon = v.NewView<NewStoriesComingSoonPopupUI>();
    soon->_conceptImage = engine::Ref<engine::Image>(NewImage());
    soon->_conceptReferenceHolder = engine::Ref<ConceptReferenceHolder>(holder);
    // Created inactive because this view fills its text when enabled, and the text and the list
    // must be assigned by then. The popup above can start active, since it waits for a frame.
    auto* motto = v.NewView<DecorationMottoScreenUI>(false);
    motto->_descriptionText = engine::Ref<engine::Text>(NewText());
    motto->_decorationReferenceHolder = engine::Ref<ConceptReferenceHolder>(holder);
    EXPECT_EQ(soon->_conceptImage->sprite(), nullptr) << "waits for its first frame";
    motto->gameObject()->SetActive(true);
    EXPECT_EQ(motto->_descriptionText->text(), L(holder->Concepts[1].ConceptMotto));
    v.rig.world.RunFrame();
    EXPECT_EQ(soon->_conceptImage->sprite(), Picture(2));

    // Enabled again after the room changed.
    v.room->room = 3;
    motto->gameObject()->SetActive(false);
    motto->gameObject()->SetActive(true);
    EXPECT_EQ(motto->_descriptionText->text(), L(holder->Concepts[2].ConceptMotto));

    // A room the list lacks is logged and changes nothing.
    v.room->room = 9;
    // Drops earlier entries, so the single error counted below belongs to this one activation.
    v.rig.log.Clear();
    motto->gameObject()->SetActive(false);
    motto->gameObject()->SetActive(true);
    EXPECT_EQ(motto->_descriptionText->text(), L(holder->Concepts[2].ConceptMotto));
    EXPECT_EQ(v.rig.log.Count(engine::LogType::Error), 1);
}

TEST_F(DecorationScreenViewsTest, ThePhotoScreenPrefersTheRoomsScreenshot) {
    // The pass without a screenshot must come first: both passes share one fixture, and the file
    // written by the second would still be found.
    for (const bool withShot : {false, true}) {
        SCOPED_TRACE(withShot ? "screenshot" : "no screenshot");
        v.room->room = 1;
        if (withShot) {
            // Four by two pixels of four bytes each make 32 bytes. The unusual size identifies the
            // screenshot when the shown texture is measured below.
            engine::DecodedImage image{4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 200)};
            std::string error;
            ASSERT_TRUE(engine::ImageCodec::WriteFile(AreaCompletedScreenPhotoUI::ScreenshotPath(1),
                                                      image, error))
                << error;
        }
        auto* photo = v.NewView<AreaCompletedScreenPhotoUI>();
        photo->_conceptSprite = engine::Ref<engine::Image>(NewImage());
        photo->_roomTitle = engine::Ref<engine::Text>(NewText());
        photo->_conceptReferenceHolder = engine::Ref<ConceptReferenceHolder>(holder);
        v.rig.log.Clear();
        v.rig.world.RunFrame();
        EXPECT_EQ(photo->_roomTitle->text(), L(holder->Concepts[0].ConceptName));
        auto* shown = photo->_conceptSprite->sprite();
        ASSERT_NE(shown, nullptr);
        if (withShot) {
            EXPECT_NE(shown, Picture(1));
            EXPECT_EQ(shown->texture()->width(), 4);
            EXPECT_EQ(shown->texture()->height(), 2);
        } else {
            EXPECT_EQ(shown, Picture(1));
            // A room without a screenshot is an ordinary case, so the fallback to the list's
            // picture must not log an error.
            EXPECT_EQ(v.rig.log.Count(engine::LogType::Error), 0);
        }
    }
}

TEST_F(DecorationScreenViewsTest, TheNewRoomScreenNamesTheRoomThenClosesItselfOnItsTimer) {
    v.room->room = 3;
    GameObject* window = v.Open(DecorationNewRoomUnlockedScreenUI::kPopupName);
    ASSERT_NE(window, nullptr);
    // The opened window is already active. Switching it off keeps the new view asleep until its
    // title, list and duration are set.
    window->SetActive(false);
    auto* view = v.container->InstantiateComponent<DecorationNewRoomUnlockedScreenUI>(*window);
    view->_roomTitle = engine::Ref<engine::Text>(NewText());
    view->_conceptReferenceHolder = engine::Ref<ConceptReferenceHolder>(holder);
    view->waitAndCloseDuration = 1.0f;
    window->SetActive(true);
    EXPECT_EQ(view->_roomTitle->text(), L(holder->Concepts[2].ConceptName));
    // The duration is 1 second: at 0.75 the popup must still be open, and at 1.25 it must be
    // closing. Settling then lets the close finish before the stack is checked.
    v.rig.world.RunSeconds(0.75);
    EXPECT_FALSE(v.manager->PopupStack().empty());
    v.rig.world.RunSeconds(0.5);
    v.rig.Settle();
    EXPECT_TRUE(v.manager->PopupStack().empty());
}

TEST_F(DecorationScreenViewsTest, TheTutorialButtonInspectsTheNamedQuestThenClosesTheScreen) {
    // The expected calls: a for the lamp, b for the first of the two sofas.
    struct Case {
        const char* questName;
        std::vector<int> a, b;
    };
    auto quests = std::make_shared<FixedQuests>();
    v.container->Bind<IConceptQuestObjects>().FromInstance(quests);
    // The expected 1 is not the position in the list, since the lamp sits at position 0 and also
    // receives 1. A name without a match inspects nothing, yet the screen still closes.
    for (const Case& c : {Case{"Sofa", {}, {1}}, Case{"Lamp", {1}, {}}, Case{"Nothing", {}, {}}}) {
        SCOPED_TRACE(c.questName);
        // The recorders live for one case only, so each case starts with empty records and the
        // list of their addresses has to be rebuilt right after.
        RecordingQuest lamp, sofa, secondSofa;
        quests->quests = {{"Lamp", &lamp}, {"Sofa", &sofa}, {"Sofa", &secondSofa}};
        GameObject* window = v.Open(DecorationNewRoomUnlockedScreenUI::kPopupName);
        ASSERT_NE(window, nullptr);
        auto* view = v.NewView<DecorationTutorialScreenUI>();
        auto* button = GameObject::CreateUI("Select")->AddComponent<engine::Button>();
        view->questName = c.questName;
        view->questSelectButton = engine::Ref<engine::Button>(button);
        view->willCloseScreen = engine::Ref<Popup>(
            v.manager->GetPopupWithGiveName(DecorationNewRoomUnlockedScreenUI::kPopupName));
        // Gives the view a frame with its button assigned before the button is pressed.
        v.rig.world.RunFrame();
        button->Press();
        v.rig.Settle();
        EXPECT_EQ(lamp.inspected, c.a);
        EXPECT_EQ(sofa.inspected, c.b);
        EXPECT_TRUE(secondSofa.inspected.empty()) << "only the first match";
        EXPECT_TRUE(v.manager->PopupStack().empty());
    }
}

TEST_F(DecorationScreenViewsTest, TheLoadingTitleDrawsAnOpenedRoomAndFadesIn) {
    struct Case {
        const char* name;
        bool stored;
        int value;
        std::set<int> rooms;  // the indices it may show
        int warnings;
    };
    // A stored count of 2 allows indices 0 and 1. A count of 9 is beyond the six rooms, so all of
    // them are allowed, with one warning. A missing key quietly gives the first room, while a
    // stored 0 or -2 gives it with a warning.
    const std::vector<Case> cases = {
        {"missing", false, 0, {0}, 0},     {"first room", true, 1, {0}, 0},
        {"two rooms", true, 2, {0, 1}, 0}, {"past the list", true, 9, {0, 1, 2, 3, 4, 5}, 1},
        {"zero", true, 0, {0}, 1},         {"negative", true, -2, {0}, 1},
    };
    const int rooms = static_cast<int>(holder->Concepts.size());
    // The row for a value past the list spells out indices 0 to 5, so it must be changed along
    // with the list's length.
    ASSERT_EQ(rooms, 6);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored)
            engine::Preferences::SetInt(LoadingScreenTitle::kRoomPreference, c.value);
        else
            engine::Preferences::DeleteKey(LoadingScreenTitle::kRoomPreference);
        std::set<int> seen;
        // The room is drawn at random, so each case is repeated with a fresh view, and the log is
        // cleared per draw to count one view's warnings.
        for (int draw = 0; draw < 12; ++draw) {
            auto* title = v.NewView<LoadingScreenTitle>(false);
            title->titleUI = engine::Ref<engine::Text>(NewText());
            title->_conceptReferenceHolder = engine::Ref<ConceptReferenceHolder>(holder);
            v.rig.log.Clear();
            title->gameObject()->SetActive(true);
            EXPECT_FLOAT_EQ(title->titleUI->color().a, 0.0f);
            v.rig.world.RunFrame();
            EXPECT_EQ(v.rig.log.Count(engine::LogType::Warning), c.warnings);
            if (c.warnings) {
                EXPECT_TRUE(v.rig.log.Contains(std::to_string(c.value)));
            }
            // Stays -1 when no motto matches. No case allows -1, so an unknown key fails the
            // assertion.
            int shown = -1;
            for (int i = 0; i < rooms; ++i)
                if (title->randomTitleLocKey ==
                    holder->Concepts[static_cast<std::size_t>(i)].ConceptMotto)
                    shown = i;
            ASSERT_TRUE(c.rooms.count(shown)) << title->randomTitleLocKey;
            seen.insert(shown);
            EXPECT_EQ(title->titleUI->text(), L(title->randomTitleLocKey));
            // The alpha must be partway after 0.75 seconds and full after 2, which bounds the
            // length of the fade from both sides.
            if (draw == 0) {
                v.rig.world.RunSeconds(0.75);
                const float half = title->titleUI->color().a;
                EXPECT_GT(half, 0.2f);
                EXPECT_LT(half, 0.8f);
                v.rig.world.RunSeconds(1.25);
                EXPECT_FLOAT_EQ(title->titleUI->color().a, 1.0f);
            }
        }
        // With several rooms, twelve random draws may miss one, so the exact set is demanded only
        // where a single room is possible.
        if (c.rooms.size() == 1) {
            EXPECT_EQ(seen, c.rooms);
        }
    }
}

TEST(ImageFileToSprite, APictureFileGivesAWholeSpriteInEitherPivotFormAndABadOneNothing) {
    test::TempDataFolder data;
    const std::string path = AreaCompletedScreenPhotoUI::ScreenshotPath(2);
    EXPECT_FALSE(ImageFileToSprite::LoadNewSprite(path).sprite) << "no file";
    // The file now exists but cannot be decoded, which is a different failure from the missing
    // file above.
    ASSERT_TRUE(File::WriteAllText(path, "not a picture"));
    EXPECT_FALSE(ImageFileToSprite::LoadTexture(path)) << "no decode";

    engine::DecodedImage image{6, 3, std::vector<std::uint8_t>(6 * 3 * 4, 90)};
    std::string error;
    ASSERT_TRUE(engine::ImageCodec::WriteFile(path, image, error)) << error;
    const LoadedSprite loaded = ImageFileToSprite::LoadNewSprite(path, 50.0f);
    ASSERT_TRUE(loaded.sprite);
    EXPECT_EQ(loaded.sprite->rect(), engine::Rect(0, 0, 6, 3));
    EXPECT_EQ(loaded.sprite->pivot(), engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(loaded.sprite->pixelsPerUnit(), 50.0f);
    // The new sprite refers to the texture held by the loaded result, so that result has to stay
    // alive while the sprite is used.
    const auto corner = ImageFileToSprite::ConvertTextureToSprite(loaded.texture.get());
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->texture(), loaded.texture.get());
    // This form puts the pivot at the corner, while LoadNewSprite centres it.
    EXPECT_EQ(corner->pivot(), engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(corner->rect(), engine::Rect(0, 0, 6, 3));
}

}  // namespace
}  // namespace pev
