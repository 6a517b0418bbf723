// The daily event item's flight to the event counter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/board/camera_holder.h"
#include "gameplay/board/daily_event_item.h"
#include "gameplay/board/holder_bar_fixture.h"
#include "gameplay/board/ui_holder.h"
#include "gameplay/board/ui_position_to_world_position_helper.h"
#include "platform/engine/camera.h"
#include "platform/engine/math/quaternion.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/screen.h"

namespace pev::boardtest {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// The bar's fixture plus a camera straight down over the board (ortho size 10 on a
// 1080 x 1920 screen), a UI camera over the screen and the event counter's anchor half way
// up the screen's top half: its point in the play area at height 3 is (0, 3, 5).
class DailyEventItemTest : public ::testing::Test {
  protected:
    DailyEventItemTest() {
        engine::Screen::SetResolution(1080, 1920);
        auto& c = *f.loop.container;
        // The signal is declared on the container before the subscription on the next line, and
        // both come before Spawn, so a report from an item cannot be missed.
        di::DeclareSignal<IPevSignalDailyEventGameplayEvents::DailyEventItemCollect>(c);
        subs += f.bus->Subscribe<IPevSignalDailyEventGameplayEvents::DailyEventItemCollect>(
            [this](const IPevSignalDailyEventGameplayEvents::DailyEventItemCollect& s) {
                collected.push_back(s.DailyEventType);
                // The position is copied inside the handler because the item is destroyed soon
                // after it reports. A signal that comes before Spawn finds item null and records
                // zero.
                atCollect = item ? item->GetPosition() : Vector3::zero();
            });

        auto* camGo = GameObject::Create("GameplayCamera");
        camGo->transform()->SetPosition({0, 30, 0});
        camGo->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
        auto* gameplayCamera = camGo->AddComponent<engine::Camera>();
        gameplayCamera->SetOrthographic(true);
        gameplayCamera->SetOrthographicSize(10);
        auto* uiGo = GameObject::Create("UICamera");
        // Centred at (540, 960) with a half height of 960, this camera shows one world unit per
        // pixel, so UI positions in these tests can be read as pixel positions.
        uiGo->transform()->SetPosition({540, 960, -10});
        auto* uiCamera = uiGo->AddComponent<engine::Camera>();
        uiCamera->SetOrthographic(true);
        uiCamera->SetOrthographicSize(960);
        auto* cameras = GameObject::Create("CameraHolder")->AddComponent<CameraHolder>();
        cameras->_gameplayCamera = Ref<engine::Camera>(gameplayCamera);
        cameras->_uiCamera = Ref<engine::Camera>(uiCamera);
        UIPositionToWorldPositionHelper::Initialize(cameras);

        auto* counter =
            static_cast<engine::RectTransform*>(GameObject::CreateUI("EventCounter")->transform());
        // Pixel 540 is the middle of the width, which gives x 0. Pixel 1440 is 480 above the
        // middle of 960, and 480 / 960 * 10 gives z 5.
        counter->SetPosition({540, 1440, 0});
        // Only the counter's anchor is filled in, and the other references stay empty, so the
        // flight under test can rely on no other UI anchor.
        c.BindInstance(std::make_shared<UIHolder>(
            nullptr, Ref<engine::RectTransform>(), Ref<engine::RectTransform>(counter),
            Ref<engine::RectTransform>(), Ref<engine::RectTransform>(),
            Ref<engine::RectTransform>(), Ref<engine::RectTransform>(),
            Ref<engine::RectTransform>()));

        settings =
            dynamic_cast<EventItemVisualSettings*>(engine::AssetLibrary::Instance().LoadFromJson(
                kSettingsKey, {{"type", "EventItemVisualSettings"},
                               {"fields",
                                {{"MoveDuration", 0.5},
                                 {"startScaleValue", {{"x", 1.2}, {"y", 1.2}, {"z", 1.2}}},
                                 {"startScaleDuration", 0.2},
                                 {"ScaleDownEndValue", {{"x", 0.3}, {"y", 0.3}, {"z", 0.3}}},
                                 {"ScaleDownDuration", 0.5}}}}));
    }
    // The helper, the asset library and the screen are global state that outlives a test, so each
    // is put back. This body runs before the members are destroyed, so the helper lets go of the
    // cameras while f still exists.
    ~DailyEventItemTest() override {
        UIPositionToWorldPositionHelper::Initialize(nullptr);
        engine::AssetLibrary::Instance().Unload(kSettingsKey);
        engine::Screen::ResetToDefaults();
    }

    static constexpr const char* kSettingsKey = "tests/board/EventSettings";

    // Builds the item inactive, so that its body, collider, ID, type and settings are all in place
    // when the object first becomes active. It also stores the item in the fixture, where the
    // signal handler looks for it.
    DailyEventItem* Spawn(Vector3 at = {1, 1, 1}) {
        auto* go = GameObject::Create("EventItem");
        go->SetActive(false);
        go->transform()->SetPosition(at);
        go->AddComponent<physics::Rigidbody>();
        go->AddComponent<physics::BoxCollider>();
        item = f.loop.container->InstantiateComponent<DailyEventItem>(*go);
        item->ID = 9;
        item->_dailyEventType = "Pumpkin";
        item->_eventItemVisualSettings = Ref<EventItemVisualSettings>(settings);
        go->SetActive(true);
        return item;
    }

    // Declared first and so destroyed last: subs goes before the bus it subscribed to.
    HolderBarFixture f;
    SubscriptionBag subs;
    EventItemVisualSettings* settings = nullptr;
    DailyEventItem* item = nullptr;
    std::vector<std::string> collected;
    Vector3 atCollect;
};

TEST_F(DailyEventItemTest, FliesOverTheBoardToTheCounterThenReportsAndIsDestroyed) {
    DailyEventItem* event = Spawn();
    // A Ref taken before the flight can be asked later whether the object is gone, which the raw
    // event pointer cannot answer after destruction.
    Ref<GameObject> object(event->gameObject());
    // A tilted start gives the identity check below something to prove, since selection has to
    // reset the rotation itself.
    event->transform()->SetRotation(engine::Quaternion::Euler(30, 40, 50));
    // Emptied just before the selection, so the trace count at the end covers only what the flight
    // caused.
    looptest::Trace().clear();
    event->OnSelect();
    EXPECT_FALSE(event->Collider->enabled());
    EXPECT_TRUE(event->Rigidbody->isKinematic());
    EXPECT_EQ(event->transform()->rotation(), engine::Quaternion::identity());

    // The first hop ends above the board, inside the drawn rectangle, at full start scale.
    f.Run(0.39);
    const Vector3 top = event->GetPosition();
    EXPECT_NEAR(top.y, 5.0f, 0.3f);
    // The end of the first hop is checked against bounds and not a fixed point: x within 3 and z
    // within 2 of the middle.
    EXPECT_LE(std::abs(top.x), 3.0f);
    EXPECT_LE(std::abs(top.z), 2.0f);
    EXPECT_NEAR(event->transform()->localScale().x, 1.2f, 0.05f);
    EXPECT_TRUE(collected.empty());

    // This makes 0.99 s since the selection, by which time the second hop has ended and the signal
    // has been fired.
    f.Run(0.6);
    ASSERT_EQ(collected, std::vector<std::string>{"Pumpkin"});
    EXPECT_NEAR(atCollect.x, 0.0f, 1e-3f);
    EXPECT_NEAR(atCollect.y, 3.0f, 1e-3f);
    EXPECT_NEAR(atCollect.z, 5.0f, 1e-3f);
    // Destruction is checked one frame later, as the object need not be gone in the frame that
    // reports.
    f.loop.world.RunFrame();
    EXPECT_EQ(object.Get(), nullptr);

    // Not a bar item: no slot, no goal count, no rule check.
    EXPECT_EQ(f.Bar(), "-------");
    // This is the bar fixture's list of goal IDs, not this class's list of event types checked
    // above.
    EXPECT_TRUE(f.collected.empty());
    EXPECT_EQ(looptest::TraceCount("pass>"), 0);
    EXPECT_EQ(f.selected, 0);
}

TEST_F(DailyEventItemTest, IsNeverInTheItemRegistrySoBoostersNeverPickIt) {
    DailyEventItem* event = Spawn();
    f.Item('A');
    // The ordinary item is the control: a size of 1 shows that registration works and that the
    // event item did not take part in it.
    ASSERT_EQ(f.holder->AllItems().size(), 1u);
    for (IGameplayItem* registered : f.holder->AllItems()) {
        // The cast gives the interface pointer, the same type the registry holds, so the two
        // addresses can be compared.
        EXPECT_NE(registered, static_cast<IGameplayItem*>(event));
    }
    // Switching the object off and on again checks that a second activation does not register the
    // item either.
    event->gameObject()->SetActive(false);
    event->gameObject()->SetActive(true);
    EXPECT_EQ(f.holder->AllItems().size(), 1u);
}

TEST_F(DailyEventItemTest, ASecondSelectionDuringTheFlightCountsOnce) {
    DailyEventItem* event = Spawn();
    event->OnSelect();
    f.Run(0.3);
    event->OnSelect();
    // A flight started afresh at 0.3 s would have 1.2 s to finish, more than the 0.99 s in which
    // the first test sees a whole one, so a second report would show up here.
    f.Run(1.2);
    EXPECT_EQ(collected.size(), 1u);
}

}  // namespace
}  // namespace pev::boardtest
