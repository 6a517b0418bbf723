/*
 * Checks how a tap finds its quest. The first test covers only the choice among several raycast
 * hits, using bare boxes. The second follows the whole path: a quest's world position is turned
 * into a screen point, injected as a pointer press, and the listener must then report that quest
 * to the room or fire the preview signal. A frame has to run after each injected event before the
 * listener is asked.
 */
#include "meta/room/concept_player_input_listener.h"

#include <gtest/gtest.h>

#include <vector>

#include "meta/room/room_rig.h"
#include "platform/engine/camera.h"
#include "platform/engine/input.h"
#include "platform/engine/rendering/renderer.h"
#include "platform/engine/screen.h"
#include "platform/physics/box_collider_2d.h"

namespace pev {
namespace {

// Boxes over the origin whose children draw at the given sorting orders.
std::vector<physics::RaycastHit2D> HitsWithOrders(const std::vector<int>& orders) {
    // The boxes all lie on the origin, so one ray hits every one of them. The renderer sits on a
    // child, so the choice has to look below the collider's own object. The expected indexes rely
    // on hits coming back in creation order.
    for (int order : orders) {
        auto* box = engine::GameObject::Create("Box");
        box->AddComponent<physics::BoxCollider2D>();
        auto* drawn = engine::GameObject::Create("Drawn", box->transform());
        drawn->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(order);
    }
    return physics::Physics2D::RaycastAll({0, 0}, {0, 0}, 5.0f);
}

TEST(ConceptPlayerInputListener, TheFirstHitDrawnHighestAboveZeroWins) {
    test::EngineWorld world;
    struct Case {
        std::vector<int> orders;
        int chosen;
    };
    // In {0, 5, 5} the two fives tie and the earlier one, index 1, wins. In {0, 0} nothing is
    // drawn above zero, so the first hit is taken. In {-3, 2, 7} the highest order wins at index
    // 2.
    for (const Case& c : {Case{{0, 5, 5}, 1}, Case{{0, 0}, 0}, Case{{-3, 2, 7}, 2}}) {
        const auto hits = HitsWithOrders(c.orders);
        ASSERT_EQ(hits.size(), c.orders.size());
        EXPECT_EQ(ConceptPlayerInputListener::ChooseHit(hits), c.chosen);
        // The boxes must be gone before the next case, or its ray would hit them as well. The
        // frame that follows lets the destruction take effect.
        for (const auto& hit : hits) engine::Object::Destroy(hit.collider->gameObject());
        world.RunFrame();
    }
    EXPECT_EQ(ConceptPlayerInputListener::ChooseHit({}), -1);
}

TEST(ConceptPlayerInputListener, ATapOnAQuestOfTheRoomInspectsIt) {
    test::RoomRig rig;
    engine::Screen::SetResolution(1080, 1920);
    auto* camera = engine::GameObject::Create("MapCamera")->AddComponent<engine::Camera>();
    // The listener is not handed a camera, so this one is tagged as the main camera for it to
    // find.
    camera->gameObject()->SetTag("MainCamera");
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.7735f);
    ASSERT_NE(rig.Load(1, {}), nullptr);

    // Quest 5 lies at (0, 1.7) in the room: its place on the screen.
    auto* quest = rig.QuestAt(5);
    const auto at = camera->WorldToScreenPoint(quest->transform()->position());
    engine::Input::InjectPointerDown({at.x, at.y});
    rig.world.RunFrame();
    ConceptPlayerInputListener listener;
    listener.DecorationRaycastCall(false);
    EXPECT_EQ(rig.room->OnInspectQuestVariationsController(), quest);
    EXPECT_EQ(rig.Count<IConceptEvents::QuestInspectStarted>(), 1);

    // The pointer is still down on the same quest. Only the argument has changed, and with true
    // the tap raises the preview signal instead.
    listener.DecorationRaycastCall(true);
    EXPECT_EQ(rig.Count<IConceptPreviewEvent::ConceptPreviewQuestInspectStarted>(), 1);
    engine::Input::InjectPointerUp({at.x, at.y});
    rig.world.RunFrame();

    // The backdrop between quests is no quest.
    const auto between = camera->WorldToScreenPoint({0.9f, -4.5f, 10.0f});
    engine::Input::InjectPointerDown({between.x, between.y});
    rig.world.RunFrame();
    listener.DecorationRaycastCall(false);
    // The count is still 1 from the tap on quest 5, so the tap on the backdrop added nothing.
    EXPECT_EQ(rig.Count<IConceptEvents::QuestInspectStarted>(), 1);
    engine::Input::InjectPointerUp({between.x, between.y});
    rig.world.RunFrame();
}

}  // namespace
}  // namespace pev
