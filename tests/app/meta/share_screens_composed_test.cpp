// The share screens of the decoration screen in the composed game: each opens from the popup
// catalogue with the current room's name or motto and picture, and its share button announces
// the share.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/installers/boot_road_fixture.h"
#include "foundation/localization/get_translation_from_localized_texts.h"
#include "meta/share/share_screens.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/scenes/scene_names.h"
#include "startup/signals/meta_signals.h"
#include "ui/buttons/general/general_buttons.h"
#include "ui/popup/popup_manager.h"
#include "ui/views/concept_references.h"

namespace pev {
namespace {

class ShareScreensComposedTest : public test::BootRoadTest {
  protected:
    void BootToMap() {
        Boot();
        ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 200));
        world->RunSeconds(0.5);
        auto* context = world->Runtime().FindFirstObjectOfType<PevSceneContext>();
        ASSERT_NE(context, nullptr);
        popups = context->GetContainer()->Resolve<PopupManager>();
        bus = Project().Resolve<di::SignalBus>();
        clicks_ = bus->Subscribe<IShareScreenShoot::OnShareButtonClick>(
            [this](const IShareScreenShoot::OnShareButtonClick& s) {
                clicks.push_back(std::to_string(s.currentIndex) + " " + s.type);
            });
    }
    engine::GameObject* Open(const char* name) {
        popups->OpenPopup(name, true);
        world->RunSeconds(1.0);
        Popup* popup = popups->GetPopupWithGiveName(name);
        EXPECT_EQ(popups->ActivePopup(), popup) << name;
        return popup ? popup->ObjectInScene.Get() : nullptr;
    }
    static const AddressableConcept& Room1() {
        return engine::AssetLibrary::Instance()
            .Load<ConceptReferenceHolder>(ConceptReferenceHolder::kAssetName)
            ->Concepts.front();
    }

    std::shared_ptr<PopupManager> popups;
    std::shared_ptr<di::SignalBus> bus;
    std::vector<std::string> clicks;

  private:
    Subscription clicks_;
};

TEST_F(ShareScreensComposedTest, TheRoomScreenShowsTheCurrentRoomAndItsShareAnnouncesTheRoom) {
    BootToMap();
    engine::GameObject* view = Open(ShareDecorationRoom::kScreenName);
    ASSERT_NE(view, nullptr);
    auto* panel = view->GetComponentInChildren<ShareDecorationRoom>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->_roomTitle->text(),
              GetTranslationFromLocalizedTexts::GetLocalizedText(Room1().ConceptName));
    EXPECT_EQ(panel->_image->sprite(), Room1().FullImage.Get()) << "no photo yet";
    auto* share = view->GetComponentInChildren<ShareActionButtonListener>(true);
    ASSERT_NE(share, nullptr);
    share->Button()->Press();
    EXPECT_EQ(clicks, std::vector<std::string>{"0 Room"});
    auto* close = view->GetComponentInChildren<CloseButtonListener>(true);
    ASSERT_NE(close, nullptr);
    close->Button()->Press();
    world->RunSeconds(1.0);
    EXPECT_FALSE(
        popups->IsPopupInStack(popups->GetPopupWithGiveName(ShareDecorationRoom::kScreenName)));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << testing::PrintToString(log.Messages());
}

TEST_F(ShareScreensComposedTest, TheMottoScreenShowsTheCurrentRoomsMottoAndItsShareTheQuote) {
    BootToMap();
    engine::GameObject* view = Open(ShareDecorationMotto::kScreenName);
    ASSERT_NE(view, nullptr);
    auto* panel = view->GetComponentInChildren<ShareDecorationMotto>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->_descriptionText->text(),
              GetTranslationFromLocalizedTexts::GetLocalizedText(Room1().ConceptMotto));
    EXPECT_EQ(panel->_image->sprite(), Room1().FullImage.Get());
    auto* share = view->GetComponentInChildren<ShareActionButtonListener>(true);
    ASSERT_NE(share, nullptr);
    share->Button()->Press();
    EXPECT_EQ(clicks, std::vector<std::string>{"0 Quote"});
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << testing::PrintToString(log.Messages());
}

}  // namespace
}  // namespace pev
