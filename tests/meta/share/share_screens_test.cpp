/*
 * Checks the two share widgets: the room panel, which shows a title and a picture, and the share
 * button, which fires signals and puts up a preview card. Both are created on inactive objects
 * through the rig's container, get their fields by hand and are then activated, so their start-up
 * code finds the fields filled in. The fixture keeps the current room at 3 and points the
 * process-wide localization at its own texts. The panel's picture depends on whether a photo file
 * for the room exists on disk.
 */
#include "meta/share/share_screens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/localization/localization_editor_classes.h"
#include "foundation/localization/localization_single_language.h"
#include "meta/room/room_rig.h"
#include "platform/engine/object_template.h"
#include "platform/engine/rendering/image_codec.h"
#include "platform/engine/rendering/sprite.h"
#include "startup/signals/meta_signals.h"
#include "support/temp_folder.h"
#include "ui/views/decoration_screen_views.h"

namespace pev {
namespace {

// Rooms 1 to 4 with their own finished pictures and localised names, in a container with
// the room progress and the signal bus.
struct ShareScreens {
    ShareScreens() {
        // Optional subscribers let a test press the button without listening to both signals.
        rig.bus->DeclareSignal<IShareScreenShoot::OnShareButton>().OptionalSubscriber();
        rig.bus->DeclareSignal<IShareScreenShoot::OnShareButtonClick>().OptionalSubscriber();
        for (int room = 1; room <= 4; ++room) {
            AddressableConcept entry;
            entry.ConceptIndex = room;
            entry.ConceptName = "Concept_" + std::to_string(room) + "_Name";
            pictures.push_back(std::make_unique<engine::Sprite>());
            // The entry holds a plain pointer to the sprite, which stays valid because `pictures`
            // owns it on the heap even when the vector grows.
            entry.FullImage = engine::Ref<engine::Sprite>(pictures.back().get());
            holder.Concepts.push_back(entry);
            texts->data.Set(entry.ConceptName, "Room number " + std::to_string(room));
        }
        texts->language = SystemLanguage::English;
        LocalizationEditorClasses::localization = texts;
        LocalizationEditorClasses::initialized = true;
        // The model is moved up one room at a time until it reaches 3, so the title to expect is
        // "Room number 3" and the finished picture is `pictures[2]`.
        while (rig.model->CurrentConcept() < 3)
            rig.model->SetCurrentConcept(rig.model->CurrentConcept() + 1);
    }
    // The localization is static state, so it is unloaded here before the next test starts.
    ~ShareScreens() { LocalizationEditorClasses::Unload(); }

    ShareDecorationRoom* RoomPanel() {
        auto* object = engine::GameObject::CreateUI("SharePanel");
        // Inactive until the title, image and holder are set; activating first would start the
        // panel with empty references.
        object->SetActive(false);
        auto* panel = rig.container->InstantiateComponent<ShareDecorationRoom>(*object);
        panel->_roomTitle = object->AddComponent<engine::Text>();
        panel->_image = engine::GameObject::CreateUI("Image", object->transform())
                            ->AddComponent<engine::Image>();
        panel->_conceptReferenceHolder = engine::Ref<ConceptReferenceHolder>(&holder);
        object->SetActive(true);
        rig.world.RunFrame();
        return panel;
    }

    test::TempDataFolder data;
    test::RoomRig rig;
    ConceptReferenceHolder holder;
    std::vector<std::unique_ptr<engine::Sprite>> pictures;
    std::shared_ptr<LocalizationSingleLanguage> texts =
        std::make_shared<LocalizationSingleLanguage>();
};

TEST(ShareDecorationRoomTest, ItShowsTheCurrentRoomsPhotoElseItsFinishedPicture) {
    ShareScreens screens;
    ShareDecorationRoom* withoutPhoto = screens.RoomPanel();
    EXPECT_EQ(withoutPhoto->_roomTitle->text(), "Room number 3");
    EXPECT_EQ(withoutPhoto->_image->sprite(), screens.pictures[2].get());

    // A 4 by 4 picture with four bytes for each pixel, 64 bytes in total.
    engine::DecodedImage photo{4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 200)};
    std::string error;
    ASSERT_TRUE(
        engine::ImageCodec::WriteFile(AreaCompletedScreenPhotoUI::ScreenshotPath(3), photo, error))
        << error;
    // A second panel is built because the first had already chosen its picture before the file
    // existed.
    ShareDecorationRoom* withPhoto = screens.RoomPanel();
    ASSERT_NE(withPhoto->_image->sprite(), nullptr);
    EXPECT_NE(withPhoto->_image->sprite(), screens.pictures[2].get());
    // The photo is 4 pixels wide and 4 / 100 gives 0.04, which shows the sprite was made from the
    // file just written.
    EXPECT_EQ(withPhoto->_image->sprite()->bounds().x, 4.0f / 100.0f);
}

TEST(ShareActionButtonListenerTest, ItSharesTheCurrentRoomWithItsTypeFromACardAwayFromTheRoom) {
    ShareScreens screens;
    std::vector<std::string> fired;
    auto share = screens.rig.bus->Subscribe<IShareScreenShoot::OnShareButton>(
        [&](const IShareScreenShoot::OnShareButton&) { fired.push_back("share"); });
    auto click = screens.rig.bus->Subscribe<IShareScreenShoot::OnShareButtonClick>(
        [&](const IShareScreenShoot::OnShareButtonClick& s) {
            fired.push_back("click " + std::to_string(s.currentIndex) + " " + s.type);
        });
    auto card = engine::ObjectTemplate::Create("ShareCard");
    auto* object = engine::GameObject::CreateUI("ShareButton");
    object->SetActive(false);
    object->AddComponent<engine::Button>();
    auto* button = screens.rig.container->InstantiateComponent<ShareActionButtonListener>(*object);
    button->instantiate = engine::Ref<const engine::ObjectTemplate>(card.get());
    button->eventType = "Room";
    object->SetActive(true);
    ASSERT_NE(button->PhotoPreview(), nullptr);
    const engine::Vector3 at = button->PhotoPreview()->transform()->position();
    EXPECT_EQ(at.x, 0.0f);
    EXPECT_EQ(at.y, 200.0f);
    EXPECT_EQ(at.z, 0.0f);

    button->Button()->Press();
    // The order matters: the plain share signal comes first, then the click with its details. Room
    // 3 is sent as index 2, as the signal counts rooms from zero.
    EXPECT_EQ(fired, (std::vector<std::string>{"share", "click 2 Room"}));

    object->SetActive(false);
    EXPECT_EQ(button->PhotoPreview(), nullptr) << "the card goes with the button";
}

}  // namespace
}  // namespace pev
