// The share screens of the decoration screen in the composed game: each opens from the popup
// catalogue with the current room's name or motto and picture, and its share button announces
// the share; the share buttons of the motto and photo screens and of the finished room reach
// the share sheet, one share per click.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/installers/boot_road_fixture.h"
#include "app/scene_builders/map_share_builder.h"
#include "foundation/localization/get_translation_from_localized_texts.h"
#include "meta/share/native_share.h"
#include "meta/share/share_screens.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/application.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/sdk/share_sheet.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/scenes/scene_names.h"
#include "startup/signals/meta_signals.h"
#include "ui/buttons/general/general_buttons.h"
#include "ui/popup/popup_manager.h"
#include "ui/views/concept_references.h"

namespace pev {
namespace {

// Stands in for the platform's share sheet. It keeps a copy of each request and does nothing else,
// so it never takes the focus from the app; a test that needs the app to lose focus has to say so
// itself.
class RecordingShareSheet : public sdk::IShareSheet {
  public:
    void Share(const sdk::ShareRequest& request) override { requests.push_back(request); }
    std::vector<sdk::ShareRequest> requests;
};

class ShareScreensComposedTest : public test::BootRoadTest {
  protected:
    // The sheet goes in before the test body boots the game, so a share made at any time after
    // that lands in `requests`.
    void SetUp() override { sdk::IShareSheet::SetInstance(sheet); }
    // The instance is global to the process, so it is cleared here and the recording sheet does
    // not stay installed for the next test.
    void TearDown() override { sdk::IShareSheet::SetInstance(nullptr); }

    // Brings the game to the map and fills `popups` and `bus`. Open and Active use `popups`, so
    // this has to come first in a test.
    void BootToMap() {
        Boot();
        ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 200));
        world->RunSeconds(0.5);
        auto* context = world->Runtime().FindFirstObjectOfType<PevSceneContext>();
        ASSERT_NE(context, nullptr);
        popups = context->GetContainer()->Resolve<PopupManager>();
        bus = Project().Resolve<di::SignalBus>();
        // Each signal becomes one string of its index and type: index 0 with type Room is stored
        // as "0 Room". The subscription starts only on the map, so nothing from the boot gets into
        // the lists.
        clicks_ = bus->Subscribe<IShareScreenShoot::OnShareButtonClick>(
            [this](const IShareScreenShoot::OnShareButtonClick& s) {
                clicks.push_back(std::to_string(s.currentIndex) + " " + s.type);
            });
        // Kept apart from `clicks`, so a test can tell the opening of a share screen from a press
        // of the share button on it.
        opens_ = bus->Subscribe<IShareScreenShoot::OnShareButtonOpen>(
            [this](const IShareScreenShoot::OnShareButtonOpen& s) {
                opens.push_back(std::to_string(s.currentIndex) + " " + s.type);
            });
    }
    // Opens the popup by its catalogue name, gives it a second to come up and returns its scene
    // object, or null when it did not end up as the active popup.
    engine::GameObject* Open(const char* name) {
        popups->OpenPopup(name, true);
        world->RunSeconds(1.0);
        return Active(name);
    }
    // A wrong popup on top is recorded as a failure and gives null, so callers assert on the
    // result before they use it. If the name is unknown and no popup is open, both sides of the
    // check are null and it passes; the null test in the return covers that case.
    engine::GameObject* Active(const char* name) {
        Popup* popup = popups->GetPopupWithGiveName(name);
        EXPECT_EQ(popups->ActivePopup(), popup) << name;
        return popup && popups->ActivePopup() == popup ? popup->ObjectInScene.Get() : nullptr;
    }
    // One request for the share picture, which is on disk.
    void ExpectOneShare() {
        ASSERT_TRUE(world->RunUntil([&] { return !sheet->requests.empty(); }, 30));
        // The wait above ends at the first request. Without these frames a second one that comes a
        // little later would go unnoticed.
        world->RunFrames(5);
        ASSERT_EQ(sheet->requests.size(), 1u);
        EXPECT_EQ(sheet->requests[0].filePath, NativeShare::PicturePath());
        EXPECT_NE(sheet->requests[0].text.find(MapShareBuilder::kShareLink), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists(NativeShare::PicturePath()));
    }
    // The first room of the list, which the screens are expected to show in a newly booted game.
    // The reference points into the loaded holder and must not outlive it.
    static const AddressableConcept& Room1() {
        return engine::AssetLibrary::Instance()
            .Load<ConceptReferenceHolder>(ConceptReferenceHolder::kAssetName)
            ->Concepts.front();
    }

    // The fixture keeps its own pointer, so the tests can read the requests of the sheet they
    // installed.
    std::shared_ptr<RecordingShareSheet> sheet = std::make_shared<RecordingShareSheet>();
    std::shared_ptr<PopupManager> popups;
    std::shared_ptr<di::SignalBus> bus;
    std::vector<std::string> clicks;
    std::vector<std::string> opens;

  private:
    // The handlers capture `this`. Declared after the lists, the subscriptions are destroyed
    // before the lists their handlers write to.
    Subscription clicks_;
    Subscription opens_;
};

TEST_F(ShareScreensComposedTest, TheRoomScreenShowsTheCurrentRoomAndItsShareAnnouncesTheRoom) {
    BootToMap();
    engine::GameObject* view = Open(ShareDecorationRoom::kScreenName);
    ASSERT_NE(view, nullptr);
    auto* panel = view->GetComponentInChildren<ShareDecorationRoom>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->_roomTitle->text(),
              GetTranslationFromLocalizedTexts::GetLocalizedText(Room1().ConceptName));
    // With no photo taken, the picture has to be the room's own full image.
    EXPECT_EQ(panel->_image->sprite(), Room1().FullImage.Get()) << "no photo yet";
    auto* share = view->GetComponentInChildren<ShareActionButtonListener>(true);
    ASSERT_NE(share, nullptr);
    share->Button()->Press();
    // The whole list is compared, so a second signal from the same press would fail here too.
    EXPECT_EQ(clicks, std::vector<std::string>{"0 Room"});
    auto* close = view->GetComponentInChildren<CloseButtonListener>(true);
    ASSERT_NE(close, nullptr);
    close->Button()->Press();
    world->RunSeconds(1.0);
    // Being off the top would not be enough: the closed screen must have left the popup stack
    // altogether.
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
    // Same index as on the room screen; only the type tells a quote share from a room share.
    EXPECT_EQ(clicks, std::vector<std::string>{"0 Quote"});
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << testing::PrintToString(log.Messages());
}

TEST_F(ShareScreensComposedTest, TheMottoScreensShareOpensTheQuoteScreenWhoseShareSharesOnce) {
    BootToMap();
    engine::GameObject* motto = Open("Screen_DecorationMotto");
    ASSERT_NE(motto, nullptr);
    auto* open = motto->GetComponentInChildren<ShareMottoButtonListener>(true);
    ASSERT_NE(open, nullptr);
    open->Button()->Press();
    world->RunSeconds(1.0);
    EXPECT_EQ(opens, std::vector<std::string>{"0 Quote"});
    // The press has put another popup on top, so the share button is looked up in that one and not
    // in `motto`.
    engine::GameObject* screen = Active(ShareDecorationMotto::kScreenName);
    ASSERT_NE(screen, nullptr);
    auto* share = screen->GetComponentInChildren<ShareActionButtonListener>(true);
    ASSERT_NE(share, nullptr);
    // Its click fires two share signals: still one picture, one request.
    share->Button()->Press();
    ExpectOneShare();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << testing::PrintToString(log.Messages());
}

TEST_F(ShareScreensComposedTest, ThePhotoScreensShareSharesOnceAndWaitsForTheSheet) {
    BootToMap();
    engine::GameObject* photo = Open("Screen_AreaCompletedPhoto");
    ASSERT_NE(photo, nullptr);
    auto* share = photo->GetComponentInChildren<AreaCompletedPhotoShareButtonListener>(true);
    ASSERT_NE(share, nullptr);
    ASSERT_TRUE(share->_button);
    share->_button->Press();
    ExpectOneShare();
    EXPECT_TRUE(opens.empty()) << "the photo screen shares without a share screen";

    // While the sheet is out a second press starts nothing; once the app has its focus back
    // the next press shares again.
    engine::Application::NotifyFocusChanged(false);
    share->_button->Press();
    world->RunFrames(5);
    EXPECT_EQ(sheet->requests.size(), 1u);
    engine::Application::NotifyFocusChanged(true);
    // The game gets two frames to notice that the focus is back before the button is pressed
    // again.
    world->RunFrames(2);
    share->_button->Press();
    // ExpectOneShare cannot serve here: it wants exactly one request, and the first is still in
    // the list.
    ASSERT_TRUE(world->RunUntil([&] { return sheet->requests.size() == 2u; }, 30));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << testing::PrintToString(log.Messages());
}

TEST_F(ShareScreensComposedTest, TheFinishedRoomsShareOpensTheRoomScreen) {
    BootToMap();
    // The search must take in inactive objects, since the button is expected to be hidden at this
    // point.
    auto* open = world->Runtime().FindFirstObjectOfType<ShareRoomButtonListener>(true);
    ASSERT_NE(open, nullptr) << "on the decoration screen, with the new-room button";
    EXPECT_FALSE(open->gameObject()->activeInHierarchy()) << "the room is not finished";
    // The room is done: its new-room button shows, and the share with it.
    open->transform()->parent()->gameObject()->SetActive(true);
    // This holds only if the button's own flag was on already, so its parent alone was hiding it.
    ASSERT_TRUE(open->gameObject()->activeInHierarchy());
    open->Button()->Press();
    world->RunSeconds(1.0);
    EXPECT_EQ(opens, std::vector<std::string>{"0 Room"});
    EXPECT_NE(Active(ShareDecorationRoom::kScreenName), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << testing::PrintToString(log.Messages());
}

}  // namespace
}  // namespace pev
