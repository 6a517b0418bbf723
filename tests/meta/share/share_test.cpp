/*
 * Checks how a room photo is taken, how a picture is handed to the share sheet and how shares are
 * reported to analytics. A fake drawer fills frames with known rows, so the tests can decode the
 * written files and tell which part of the frame was kept. Sharing starts from signals on the bus,
 * ends in a recorded request and then stays blocked until focus returns or the component is
 * switched off and on. The drawer, screen size, share sheet and localization are process-wide, so
 * their helpers put them back when a test ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/localization/localization_editor_classes.h"
#include "foundation/localization/localization_single_language.h"
#include "meta/share/camera_to_texture.h"
#include "meta/share/native_share.h"
#include "meta/share/share_analytics_event_handler.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/application.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rendering/camera_render.h"
#include "platform/engine/rendering/image_codec.h"
#include "platform/engine/screen.h"
#include "platform/sdk/share_sheet.h"
#include "startup/signals/meta_signals.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"
#include "ui/views/decoration_screen_views.h"

namespace pev {
namespace {

// A renderer stand-in: the rows of the frame from `whiteFrom` up to `whiteTo` are white,
// the others black, so the photo shows which rows it was cut from.
struct StripedDrawer {
    // The installed function captures `this` and counts into this object, so the object must stay
    // at its address and outlive the drawing.
    StripedDrawer(int whiteFrom, int whiteTo) {
        engine::CameraRender::SetDrawer(
            [this, whiteFrom, whiteTo](engine::Camera&, int w, int h, engine::Texture2D& out) {
                ++draws;
                sizes.push_back({w, h});
                std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 0);
                for (int y = 0; y < h; ++y) {
                    // The end is exclusive: with 660 and 1740, rows 660 to 1739 are white, which
                    // makes 1080 rows.
                    const std::uint8_t v = y >= whiteFrom && y < whiteTo ? 255 : 0;
                    for (int x = 0; x < w; ++x) {
                        // Pixels lie row by row with four bytes each. The cast comes first so that
                        // the product is computed in `size_t` and not in `int`.
                        auto* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
                        p[0] = p[1] = p[2] = v;
                        p[3] = 255;
                    }
                }
                out.SetRawRGBA(w, h, rgba);
                return true;
            });
    }
    // Without this the renderer would go on calling a function whose captured object is gone.
    ~StripedDrawer() { engine::CameraRender::SetDrawer(nullptr); }
    int draws = 0;
    std::vector<std::pair<int, int>> sizes;
};

struct ScreenSize {
    ScreenSize(int w, int h) { engine::Screen::SetResolution(w, h); }
    // Goes back to the default resolution, not to the one in force before, so two of these should
    // not be nested.
    ~ScreenSize() {
        engine::Screen::SetResolution(engine::Screen::kDefaultWidth,
                                      engine::Screen::kDefaultHeight);
    }
};

// The photo code finds its camera by this tag; a test that leaves this call out has no main
// camera.
engine::Camera* MainCamera() {
    auto* object = engine::GameObject::Create("MainCamera");
    object->SetTag(engine::Camera::kMainCameraTag);
    return object->AddComponent<engine::Camera>();
}

// Reads the red byte only, which is enough because the pictures in these tests are grey. The
// caller keeps x and y inside the picture.
int Grey(const engine::DecodedImage& image, int x, int y) {
    return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
}

TEST(CameraToTextureTest, APortraitScreenGivesTheMiddleSquareAtTheRoomsPhotoPath) {
    // The square takes the full width and is centred in the height: (2400 - 1080) / 2 = 660.
    const auto rect = CameraToTexture::ReadRect(1080, 2400);
    EXPECT_EQ(rect.x, 0);
    EXPECT_EQ(rect.y, 660);
    EXPECT_EQ(rect.width, 1080);
    EXPECT_EQ(rect.height, 1080);

    test::EngineWorld scene;
    test::TempDataFolder data;
    ScreenSize size(1080, 2400);
    // Rows 660 to 1739 are the photo: white inside, black around it.
    StripedDrawer drawer(660, 1740);
    MainCamera();
    auto* object = engine::GameObject::Create("Photo");
    auto* camera = object->AddComponent<CameraToTexture>();
    ASSERT_TRUE(camera->GetScreenshotFromCamera(CameraToTexture::PhotoName(4)));
    // The whole screen is drawn once at its full size; the square is cut out of that frame
    // afterwards.
    EXPECT_EQ(drawer.sizes, (std::vector<std::pair<int, int>>{{1080, 2400}}));

    const std::string path = AreaCompletedScreenPhotoUI::ScreenshotPath(4);
    // The caller passes a bare name for room 4, and the extension is added on the way to the file.
    EXPECT_EQ(std::filesystem::path(path).filename().string(), "Decoration_4_ScreenShot.jpg");
    EXPECT_EQ(std::filesystem::path(path).parent_path(),
              std::filesystem::path(engine::Application::persistentDataPath()));
    std::string error;
    auto photo = engine::ImageCodec::DecodeFile(path, error);
    ASSERT_TRUE(photo) << error;
    EXPECT_EQ(photo->width, 1080);
    EXPECT_EQ(photo->height, 1080);
    // The rows at both edges catch a cut that is off by even one row, since the neighbouring rows
    // are black. The limit is 200 and not 255 because JPEG does not keep exact values.
    for (int y : {0, 1, 540, 1078, 1079}) EXPECT_GT(Grey(*photo, 540, y), 200) << "row " << y;

    // A second photo of the room replaces the first; nothing else is left in the folder.
    ASSERT_TRUE(camera->GetScreenshotFromCamera(CameraToTexture::PhotoName(4)));
    std::vector<std::string> files;
    // Temporary files are collected too, so one left behind by the write would make the list
    // differ.
    for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
        if (entry.path().extension() == ".jpg" ||
            entry.path().string().find(".tmp") != std::string::npos)
            files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"Decoration_4_ScreenShot.jpg"});
}

TEST(CameraToTextureTest, WithoutARendererThePhotoIsTheBackgroundWithOneWarningPerRun) {
    test::EngineWorld scene;
    test::TempDataFolder data;
    test::LogCapture log;
    ScreenSize size(200, 400);
    // No drawer is installed in this test, so the white background colour is what the photo should
    // contain.
    MainCamera()->SetBackgroundColor({1, 1, 1, 1});
    auto* camera = engine::GameObject::Create("Photo")->AddComponent<CameraToTexture>();
    ASSERT_TRUE(camera->GetScreenshotFromCamera("Decoration_1_ScreenShot"));
    ASSERT_TRUE(camera->GetScreenshotFromCamera("Decoration_2_ScreenShot"));
    std::string error;
    auto photo =
        engine::ImageCodec::DecodeFile(AreaCompletedScreenPhotoUI::ScreenshotPath(2), error);
    ASSERT_TRUE(photo) << error;
    EXPECT_EQ(photo->width, 200);
    // A screen of 200 by 400 gives a square of 200 by 200.
    EXPECT_EQ(photo->height, 200);
    EXPECT_GT(Grey(*photo, 100, 100), 200);
    // Two photos may add one warning at most. Zero is accepted as well, because the warning is
    // given once per run and an earlier test may have used it up.
    EXPECT_LE(log.Count(engine::LogType::Warning), 1);
}

TEST(CameraToTextureTest, NamesThatLeaveTheDataFolderOrNoCameraWriteNothing) {
    test::EngineWorld scene;
    test::TempDataFolder data;
    test::LogCapture log;
    auto* camera = engine::GameObject::Create("Photo")->AddComponent<CameraToTexture>();
    // The name is a good one here, so the absent main camera is the only reason to refuse.
    EXPECT_FALSE(camera->GetScreenshotFromCamera("Decoration_1_ScreenShot")) << "no main camera";
    MainCamera();
    // With a camera in place the names alone decide: one climbs out of the folder, one goes into a
    // subfolder, one is empty and one is an absolute path.
    for (const char* name : {"../outside", "sub/photo", "", "/tmp/photo"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(camera->GetScreenshotFromCamera(name));
    }
    // Checks that the refused calls left no partial or temporary file in the folder either.
    EXPECT_TRUE(std::filesystem::is_empty(data.Path()));
}

// --- Sharing

class RecordingShareSheet : public sdk::IShareSheet {
  public:
    // Keeps a copy of the request instead of opening a sheet, so tests can count and inspect the
    // requests.
    void Share(const sdk::ShareRequest& request) override { requests.push_back(request); }
    std::vector<sdk::ShareRequest> requests;
};

struct ShareRig {
    // Sets up the bus, the sheet and the texts before the component is activated at the end,
    // because the component works with all three.
    ShareRig() {
        bus->DeclareSignal<IShareScreenShoot::OnShareButton>().OptionalSubscriber();
        bus->DeclareSignal<IShareScreenShoot::OnShareButtonOpen>().OptionalSubscriber();
        bus->DeclareSignal<IShareScreenShoot::OnShareButtonClick>().OptionalSubscriber();
        sdk::IShareSheet::SetInstance(sheet);
        texts->language = SystemLanguage::English;
        texts->data.Set(NativeShare::kShareTextKey, "Look at my room!");
        LocalizationEditorClasses::localization = texts;
        LocalizationEditorClasses::initialized = true;
        auto* object = engine::GameObject::Create("NativeShare");
        // Kept inactive while the bus, camera and link are handed over; `AddComponent` on an
        // active object would enable the component before it has them.
        object->SetActive(false);
        share = object->AddComponent<NativeShare>();
        share->Construct(bus);
        share->_camera = engine::GameObject::Create("ShareCamera")->AddComponent<engine::Camera>();
        share->shareLink = "https://example.test/room";
        object->SetActive(true);
    }
    // Runs before the members are destroyed, so the static sheet and localization let go of the
    // rig's objects first.
    ~ShareRig() {
        sdk::IShareSheet::SetInstance(nullptr);
        LocalizationEditorClasses::Unload();
    }
    // Fires the pair of signals that one press of the share button produces, in the same order.
    void Click() {
        bus->Fire(IShareScreenShoot::OnShareButton{});
        bus->Fire(IShareScreenShoot::OnShareButtonClick{3, "Room"});
    }

    // Members are built in this order and destroyed in reverse, so the engine world exists before
    // `share` is created and outlives the drawer and the bus.
    test::EngineWorld scene;
    test::TempDataFolder data;
    // Rows 0 to 511 are white, which covers the whole 512 by 512 share picture.
    StripedDrawer drawer{0, 512};
    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    std::shared_ptr<RecordingShareSheet> sheet = std::make_shared<RecordingShareSheet>();
    std::shared_ptr<LocalizationSingleLanguage> texts =
        std::make_shared<LocalizationSingleLanguage>();
    NativeShare* share = nullptr;
};

TEST(NativeShareTest, OneClickMakesOnePictureAndOneRequest) {
    ShareRig rig;
    rig.Click();
    // The results are read after a few frames, so the share need not be finished inside the signal
    // call.
    rig.scene.RunFrames(3);
    // A click is two signals, yet a single drawing is expected; reacting to both would give two
    // entries here.
    EXPECT_EQ(rig.drawer.sizes, (std::vector<std::pair<int, int>>{{512, 512}}));
    ASSERT_EQ(rig.sheet->requests.size(), 1u);
    const sdk::ShareRequest& request = rig.sheet->requests[0];
    // The localized text and the link are joined by one space.
    EXPECT_EQ(request.text, "Look at my room! https://example.test/room");
    EXPECT_EQ(request.filePath, NativeShare::PicturePath());
    EXPECT_EQ(std::filesystem::path(request.filePath).filename().string(), "FerrowindShare.png");
    // The request carries the plain path and also a content address derived from it, and both must
    // name the same picture.
    EXPECT_EQ(request.contentUri, sdk::ShareRequest::ContentUriFor(request.filePath));
    EXPECT_NE(request.contentUri.find(".provider/"), std::string::npos);
    EXPECT_EQ(request.mimeType, "image/png");
    EXPECT_TRUE(request.grantRead);
    EXPECT_EQ(request.chooserTitle, "Share via");
    std::string error;
    auto picture = engine::ImageCodec::DecodeFile(request.filePath, error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, 512);
    EXPECT_EQ(picture->height, 512);
}

TEST(NativeShareTest, ASharePendingFocusIgnoresClicksAndNeverStaysBlocked) {
    ShareRig rig;
    rig.Click();
    rig.scene.RunFrames(3);
    ASSERT_EQ(rig.sheet->requests.size(), 1u);
    // Handing over the request does not end the share: the flag stays set until focus returns.
    EXPECT_TRUE(rig.share->AppProcessing());

    // The sheet is open: clicks now start nothing.
    engine::Application::NotifyFocusChanged(false);
    rig.Click();
    rig.scene.RunFrames(3);
    // The count is still 1, so the clicks made while the sheet was open were dropped and not
    // queued.
    EXPECT_EQ(rig.sheet->requests.size(), 1u);

    // The player comes back: the next click shares again.
    engine::Application::NotifyFocusChanged(true);
    rig.scene.RunFrames(2);
    // The flag is down two frames after focus returned, before any new click.
    EXPECT_FALSE(rig.share->AppProcessing());
    rig.Click();
    rig.scene.RunFrames(3);
    // The second share is now pending in its turn, and no focus change follows it; the next step
    // starts from that blocked state.
    EXPECT_EQ(rig.sheet->requests.size(), 2u);

    // Focus never comes back, but the component is switched off and on again.
    rig.share->gameObject()->SetActive(false);
    rig.share->gameObject()->SetActive(true);
    // Switching the object off and on clears the flag at once, with no frame run in between.
    EXPECT_FALSE(rig.share->AppProcessing());
    rig.Click();
    rig.scene.RunFrames(3);
    EXPECT_EQ(rig.sheet->requests.size(), 3u);
}

// --- Analytics

class RecordingAnalytics : public IAnalyticsEvent {
  public:
    void SendEvent(const EventData& eventData) override { events.push_back(eventData); }
    std::vector<EventData> events;
};

TEST(ShareAnalyticsEventHandlerTest, OpensAndClicksNameTheRoomByItsKey) {
    auto bus = std::make_shared<di::SignalBus>();
    // Both signals are declared before the handler is built, as it subscribes to them in its
    // constructor.
    bus->DeclareSignal<IShareScreenShoot::OnShareButtonOpen>();
    bus->DeclareSignal<IShareScreenShoot::OnShareButtonClick>();
    ConceptReferenceHolder holder;
    for (int room = 1; room <= 5; ++room) {
        AddressableConcept entry;
        entry.ConceptIndex = room;
        entry.ConceptName = "Concept_" + std::to_string(room) + "_Name";
        holder.Concepts.push_back(entry);
    }
    auto analytics = std::make_shared<RecordingAnalytics>();
    test::LogCapture log;
    {
        // The handler gets its own scope so that it is disposed and destroyed while the bus, the
        // holder and the log still exist.
        ShareAnalyticsEventHandler handler(analytics, bus,
                                           engine::Ref<ConceptReferenceHolder>(&holder));
        // The preview of room 4 sets no type; the last room shares the same way.
        bus->Fire(IShareScreenShoot::OnShareButtonOpen{3, ""});
        // Index 3 means room 4, because the signals count from zero and `ConceptIndex` counts from
        // one. The empty type is passed on as it is.
        bus->Fire(IShareScreenShoot::OnShareButtonClick{3, ""});
        bus->Fire(IShareScreenShoot::OnShareButtonOpen{4, "Quote"});
        bus->Fire(IShareScreenShoot::OnShareButtonClick{5, "Room"});  // no such room
        // After this the handler must no longer react, which the next signal checks with a valid
        // room.
        handler.Dispose();
        bus->Fire(IShareScreenShoot::OnShareButtonOpen{0, "Room"});
    }
    struct Expected {
        const char* name;
        const char* item;
        const char* type;
        // "1" goes with opening the share screen and "2" with the click on it.
        const char* screen;
    };
    const std::vector<Expected> expected = {{"share_open", "Concept_4_Name", "", "1"},
                                            {"share_click", "Concept_4_Name", "", "2"},
                                            {"share_open", "Concept_5_Name", "Quote", "1"}};
    // Five signals give three events: the index without a room and the signal after `Dispose` add
    // none. Checking the size first also keeps the loop below inside both lists.
    ASSERT_EQ(analytics->events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const EventData& e = analytics->events[i];
        EXPECT_EQ(e.EventName(), expected[i].name);
        // Both levels may be empty, so they are checked before being read.
        ASSERT_TRUE(e.GetEventListsData() && e.GetEventListsData()->Parameters);
        const auto& strings = *e.GetEventListsData()->Parameters;
        // The parameters are compared by position, so their order is part of what is tested.
        ASSERT_EQ(strings.size(), 3u);
        EXPECT_EQ(strings[0], (std::pair<std::string, std::string>{"item", expected[i].item}));
        EXPECT_EQ(strings[1], (std::pair<std::string, std::string>{"type", expected[i].type}));
        EXPECT_EQ(strings[2],
                  (std::pair<std::string, std::string>{"ShareScreen", expected[i].screen}));
        EXPECT_FALSE(e.GetEventListsData()->LongParameters.has_value());
    }
    // One error in total over the five signals, so the valid ones pass without any.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

}  // namespace
}  // namespace pev
