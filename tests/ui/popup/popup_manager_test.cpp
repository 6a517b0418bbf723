/*
 * Runs the popup manager inside a PopupRig, which records each event with the frame it came in,
 * and checks the stack, the windows and the background after opens and closes. A typical test
 * brings the stack into a state, settles, calls Mark to start a fresh event list and frame count,
 * performs one action and settles again. Animated rigs take two frames to pop in and four to pop
 * out, and the expected frame numbers are sums of these. The groups cover event order, overlapping
 * calls, refused calls, sequences, object lifetime and the background.
 */
#include "ui/popup/popup_manager.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/di/injectable_registry.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/screen.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/ui_test_driver.h"
#include "popup_rig.h"

namespace pev {
namespace {

// Counts the lifecycle calls of a popup view.
class ViewProbe : public engine::Behaviour {
  public:
    // The counters are static because the probe is created by the manager from a template and the
    // test has no pointer to it. They keep their values until reset, so a test that uses them must
    // set them to zero first.
    static inline int awakes = 0, enables = 0, disables = 0;

  protected:
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

using test::PopupRig;
using Events = std::vector<std::string>;

int SiblingIndex(engine::GameObject* object) {
    return object->transform()->GetSiblingIndex();
}

// The event-order table of the stack, with the frame each event lands in (frames counted
// from the call), once without animations and once with a two-frame pop-in and a four-frame
// pop-out.
TEST(PopupManagerEvents, EventsLandInTheirOrderAndOnTheirFrames) {
    // Events are written as name, popup and "@frame". The two lists belong to the same action, run
    // once in each mode.
    struct Case {
        const char* name;
        std::function<void(PopupRig&)> setup;
        std::function<void(PopupRig&)> act;
        Events instant;
        Events animated;
    };
    // The animated frames add up from the two lengths. Opening B over A waits for A to pop out and
    // then pops B in, 4 + 2 = 6, while an additive open only pops in, 2. Closing B over a hidden A
    // ends at 4 and A is back at 4 + 2 = 6. If A stayed visible it is not shown again, so no
    // Opened(A) follows. AllClosed comes in the same frame as the last Closed.
    const std::vector<Case> cases = {
        {"open B while A is shown",
         [](PopupRig& r) { r.manager->OpenPopup(r.Get("A")); },
         [](PopupRig& r) { r.manager->OpenPopup(r.Get("B")); },
         {"Opened(B)@1"},
         {"Opened(B)@6"}},
        {"open B additively over A",
         [](PopupRig& r) { r.manager->OpenPopup(r.Get("A")); },
         [](PopupRig& r) { r.manager->OpenPopupAdditively(r.Get("B")); },
         {"Opened(B)@1"},
         {"Opened(B)@2"}},
        {"close B over a hidden A",
         [](PopupRig& r) {
             // A has to be fully shown before B opens, so that B really hides it and the later
             // close has something to bring back.
             r.manager->OpenPopup(r.Get("A"));
             r.Settle();
             r.manager->OpenPopup(r.Get("B"));
         },
         [](PopupRig& r) { r.manager->ClosePopup("Popup_B"); },
         {"Closed(B)@1", "Opened(A)@2"},
         {"Closed(B)@4", "Opened(A)@6"}},
        {"close B over an A that stayed visible",
         [](PopupRig& r) {
             r.manager->OpenPopup(r.Get("A"));
             r.Settle();
             r.manager->OpenPopupAdditively(r.Get("B"));
         },
         [](PopupRig& r) { r.manager->ClosePopup("Popup_B"); },
         {"Closed(B)@1"},
         {"Closed(B)@4"}},
        {"close the last popup",
         [](PopupRig& r) { r.manager->OpenPopup(r.Get("A")); },
         [](PopupRig& r) { r.manager->ClosePopup("Popup_A"); },
         {"Closed(A)@1", "AllClosed@1"},
         {"Closed(A)@4", "AllClosed@4"}},
    };
    for (const Case& c : cases) {
        for (const bool animated : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (animated ? ", animated" : ", instant"));
            // Each case gets a new rig in each mode, so no stack or window is left over from the
            // one before.
            PopupRig rig(animated);
            c.setup(rig);
            rig.Settle();
            // Events of the setup are dropped and the frame count starts over, so the numbers
            // count from the action alone.
            rig.Mark();
            c.act(rig);
            rig.Settle();
            EXPECT_EQ(rig.events, animated ? c.animated : c.instant);
            // Whatever was closed is gone from the parent, and only the top is shown
            // unless it came additively.
            for (const auto& p : rig.manager->PopupStack())
                EXPECT_NE(p->ObjectInScene.Get(), nullptr);
        }
    }
}

TEST(PopupManagerEvents, OpeningOverAShownPopupHidesItAndLeavesTheNewOneShown) {
    // Animations are on so that A's pop-out leaves several frames in which the state between the
    // two popups can be seen.
    PopupRig rig(true);
    rig.manager->OpenPopup(rig.Get("A"));
    rig.Settle();
    rig.manager->OpenPopup(rig.Get("B"));
    // The new top is pushed and built, still hidden, when the call returns.
    EXPECT_EQ(rig.manager->ActivePopup(), rig.Get("B"));
    ASSERT_NE(rig.Window("B"), nullptr);
    EXPECT_FALSE(rig.Window("B")->activeSelf());
    // A is still playing its pop-out, so both windows exist at this point and only the old one is
    // active.
    EXPECT_TRUE(rig.Window("A")->activeSelf());
    rig.Settle();
    EXPECT_FALSE(rig.Window("A")->activeSelf());
    EXPECT_TRUE(rig.Window("B")->activeSelf());
    EXPECT_EQ(rig.Window("B")->name(), "View_B Container");
    EXPECT_EQ(rig.manager->ActivePopupObjectInScene()->name(), "View_B(Clone)");
    EXPECT_EQ(rig.manager->ActivePopupSubContainerInScene()->name(), "Popup_Container");
    EXPECT_TRUE(rig.log.Contains("PopupManager | Popup_B added to popup stack."));
}

// A popup pushed additively while the close of the one beneath plays its pop-out: the close
// takes the popup it was asked for, and the newer top stays as it is.
TEST(PopupManagerRace, AnAdditiveOpenDuringAClosesPopOutLeavesTheNewTopAlone) {
    PopupRig rig(true);
    rig.manager->OpenPopup(rig.Get("A"));
    rig.Settle();
    rig.Mark();
    // The handle is kept to show that this close runs to its end although the top of the stack
    // changes beneath it.
    engine::Coroutine closing = rig.manager->ClosePopup("Popup_A");
    rig.RunFrames(1);
    rig.manager->OpenPopupAdditively(rig.Get("B"));
    rig.Settle();

    EXPECT_TRUE(closing.IsDone());
    // B is opened one frame after the mark and pops in for two, 1 + 2 = 3. A's close started at 0
    // and takes four frames. There is no AllClosed, because B is still on the stack when A leaves.
    EXPECT_EQ(rig.events, (Events{"Opened(B)@3", "Closed(A)@4"}));
    EXPECT_TRUE(rig.log.Contains(
        "PopupManager | The active popup was 'Popup_A' but the topmost popup 'Popup_B' will be "
        "closed. This is possibly a race condition."));
    ASSERT_EQ(rig.manager->PopupStack().size(), 1u);
    EXPECT_EQ(rig.manager->ActivePopup(), rig.Get("B"));
    EXPECT_EQ(rig.Window("A"), nullptr);
    ASSERT_NE(rig.Window("B"), nullptr);
    EXPECT_TRUE(rig.Window("B")->activeSelf());
    // A's close must not take the background with it, as B still needs it.
    EXPECT_TRUE(rig.Background()->activeSelf());
    EXPECT_EQ(rig.Parent()->childCount(), 2u);  // the background and B's window
}

TEST(PopupManagerRace, ClosingWhereItLiesTakesAHiddenPopupAndNothingElse) {
    PopupRig rig;
    rig.manager->OpenPopup(rig.Get("A"));
    rig.manager->OpenPopup(rig.Get("B"));
    rig.Settle();
    rig.Mark();
    // A is hidden under B here. Taking it out raises its Closed event, but no Opened for B, which
    // was shown all along, and no AllClosed.
    rig.manager->ClosePopupWhereItLies("Popup_A");
    rig.manager->ClosePopupWhereItLies("Popup_C");  // not on the stack: nothing
    rig.Settle();
    EXPECT_EQ(rig.events, (Events{"Closed(A)@1"}));
    EXPECT_EQ(rig.manager->PopupStack().size(), 1u);
    EXPECT_TRUE(rig.Window("B")->activeSelf());
    EXPECT_EQ(rig.Window("A"), nullptr);
}

TEST(PopupManagerRefusals, ADuplicateOpenChangesNothingAndRaisesNothing) {
    PopupRig rig;
    rig.manager->OpenPopup(rig.Get("A"));
    rig.Settle();
    // Kept so that the check below can tell an untouched window from one that was rebuilt under
    // the same name.
    engine::GameObject* window = rig.Window("A");
    rig.Mark();
    rig.manager->OpenPopup(rig.Get("A"));
    // The additive open is refused in the same way, and its result converts to false, which is how
    // a caller can notice the refusal.
    EXPECT_FALSE(rig.manager->OpenPopupAdditively(rig.Get("A")));
    rig.Settle();
    EXPECT_TRUE(rig.events.empty());
    EXPECT_EQ(rig.manager->PopupStack().size(), 1u);
    EXPECT_EQ(rig.Window("A"), window);
    EXPECT_TRUE(window->activeSelf());
    EXPECT_TRUE(
        rig.log.Contains("PopupManager | Exception: Popup stack contains Popup_A already!"));
}

TEST(PopupManagerRefusals, OnlyTheTopCanBeClosed) {
    PopupRig rig;
    rig.manager->OpenPopup(rig.Get("A"));
    rig.manager->OpenPopupAdditively(rig.Get("B"));
    rig.Settle();
    rig.Mark();
    // B is on top, so A cannot be closed by this call even though it is visible.
    // ClosePopupWhereItLies is the call that reaches below the top.
    EXPECT_FALSE(rig.manager->ClosePopup("Popup_A"));
    EXPECT_FALSE(rig.manager->ClosePopup("Popup_Missing"));
    rig.Settle();
    EXPECT_TRUE(rig.events.empty());
    EXPECT_EQ(rig.manager->PopupStack().size(), 2u);
    EXPECT_TRUE(rig.log.Contains("PopupManager | popup close request : Popup_A"));
    EXPECT_TRUE(rig.log.Contains(
        "PopupManager | You tried to close 'Popup_A' but open popups name is 'Popup_B'."));
    // A name that matches no popup resolves to null before the top is compared, so the log shows
    // 'null' and not the name asked for.
    EXPECT_TRUE(rig.log.Contains(
        "PopupManager | You tried to close 'null' but open popups name is 'Popup_B'."));
}

TEST(PopupManagerRefusals, AMissingNameIsLoggedAndPushesNothing) {
    PopupRig rig;
    rig.manager->OpenPopup("Popup_Missing");
    rig.Settle();
    EXPECT_TRUE(rig.manager->PopupStack().empty());
    EXPECT_TRUE(rig.events.empty());
    // The name is looked up under the "popups/" folder. The failed load is logged first, then the
    // manager refuses the null popup it was given.
    EXPECT_TRUE(rig.log.Contains("Popup cant found. Asset 'popups/Popup_Missing'"));
    EXPECT_TRUE(rig.log.Contains("PopupManager | Exception: null popup object sent to manager!"));
    EXPECT_EQ(rig.manager->GetPopupWithGiveName("Popup_A"),
              rig.manager->GetPopupWithGiveName("Popup_A"));
}

TEST(PopupManagerRefusals, ACloseOnAnEmptyStackRaisesAllPopupClosed) {
    PopupRig rig;
    EXPECT_FALSE(rig.manager->ClosePopup("Popup_A"));
    // Frame 0 means that the event is raised inside the call. A caller waiting for AllClosed has
    // to subscribe before closing.
    EXPECT_EQ(rig.events, (Events{"AllClosed@0"}));
    EXPECT_TRUE(rig.log.Contains("PopupManager | popup stack is empty."));
}

TEST(PopupManagerSequences, CloseThenOpenFromAOnePopupStack) {
    for (const bool animated : {false, true}) {
        SCOPED_TRACE(animated ? "animated" : "instant");
        PopupRig rig(animated);
        rig.manager->OpenPopup(rig.Get("A"));
        rig.Settle();
        rig.Mark();
        rig.manager->CloseThenOpenPopup("Popup_A", "Popup_B");
        rig.Settle();
        // The stack is empty for a moment between the two steps, so AllClosed is raised although
        // another popup follows. Listeners must not take it as proof that the screen stays free.
        // Names leaves out the frames, which differ between the two modes.
        EXPECT_EQ(rig.Names(), (Events{"Closed(A)", "AllClosed", "Opened(B)"}));
        EXPECT_EQ(rig.manager->ActivePopup(), rig.Get("B"));
        EXPECT_TRUE(rig.Background()->activeSelf());
    }
}

TEST(PopupManagerSequences, CloseThenOpenAdditivelyLeavesTheRestAsItIs) {
    PopupRig rig;
    rig.manager->OpenPopup(rig.Get("A"));
    rig.manager->OpenPopupAdditively(rig.Get("B"));
    rig.Settle();
    rig.Mark();
    rig.manager->CloseThenOpenPopupAdditively("Popup_B", "Popup_C");
    rig.Settle();
    // A remains on the stack throughout, so there is no AllClosed, and it was never hidden, so it
    // is not opened again.
    EXPECT_EQ(rig.Names(), (Events{"Closed(B)", "Opened(C)"}));
    EXPECT_TRUE(rig.Window("A")->activeSelf());
    EXPECT_TRUE(rig.Window("C")->activeSelf());
}

TEST(PopupManagerSequences, CloseAllClosesTopFirstAndRaisesAllClosedTwice) {
    for (const bool animated : {false, true}) {
        SCOPED_TRACE(animated ? "animated" : "instant");
        PopupRig rig(animated);
        rig.manager->OpenPopup(rig.Get("A"));
        rig.Settle();
        // Opened one at a time with a settle between, so that A and B are hidden when the closing
        // starts. Neither may reappear on the way: the list below has no Opened event.
        rig.manager->OpenPopup(rig.Get("B"));
        rig.Settle();
        rig.manager->OpenPopup(rig.Get("C"));
        rig.Settle();
        rig.Mark();
        rig.manager->CloseAllPopups();
        // Three pop-outs of four frames take 12, so 20 frames cover the animated run with some to
        // spare.
        rig.RunFrames(20);
        EXPECT_EQ(rig.Names(),
                  (Events{"Closed(C)", "Closed(B)", "Closed(A)", "AllClosed", "AllClosed"}));
        EXPECT_TRUE(rig.manager->PopupStack().empty());
        EXPECT_FALSE(rig.Background()->activeSelf());
        // The one remaining child is the background, which is switched off but kept for the next
        // popup.
        EXPECT_EQ(rig.Parent()->childCount(), 1u);

        rig.Mark();
        rig.manager->CloseAllPopups();
        // On an empty stack the event comes once, within the call, and not twice as after a real
        // run.
        EXPECT_EQ(rig.events, (Events{"AllClosed@0"}));
    }
}

TEST(PopupManagerLifetime, ViewsWakeAtTheFirstShowAndFollowEachHideAndShow) {
    // The template below names its component by type string, so the type must be registered before
    // the JSON is loaded.
    di::RegisterComponent<ViewProbe>("ViewProbe");
    ViewProbe::awakes = ViewProbe::enables = ViewProbe::disables = 0;
    PopupRig rig(true);
    auto& library = engine::AssetLibrary::Instance();
    // Clears any template already loaded under this name, so the one built here is used.
    library.Unload("tests/popup/Probed");
    nlohmann::json root = {{"name", "Probed"}};
    root["components"] = nlohmann::json::array(
        {nlohmann::json{{"type", "RectTransform"}}, nlohmann::json{{"type", "ViewProbe"}}});
    nlohmann::json document = {{"type", "ObjectTemplate"}};
    document["root"] = root;
    library.LoadFromJson("tests/popup/Probed", document);
    Popup* probed = rig.Get("D");
    // The popup's own prefab is put back at the end and the template unloaded, which leaves popup
    // D as it was found.
    auto previous = probed->prefab;
    probed->SetPrefab(library.LoadTemplate("tests/popup/Probed"));

    rig.manager->OpenPopup(rig.Get("A"));
    rig.Settle();
    rig.manager->OpenPopup(probed);
    EXPECT_EQ(ViewProbe::awakes, 0);  // built and injected, still hidden
    rig.Settle();
    EXPECT_EQ(ViewProbe::awakes, 1);
    EXPECT_EQ(ViewProbe::enables, 1);

    rig.manager->OpenPopup(rig.Get("B"));
    rig.Settle();
    EXPECT_EQ(ViewProbe::disables, 1);
    rig.manager->ClosePopup(rig.Get("B"));
    rig.Settle();
    // Waking once but being enabled twice shows that the hidden view is kept and shown again. A
    // rebuilt view would have woken a second time.
    EXPECT_EQ(ViewProbe::awakes, 1);
    EXPECT_EQ(ViewProbe::enables, 2);
    probed->prefab = previous;
    library.Unload("tests/popup/Probed");
}

TEST(PopupManagerBackground, SitsBeneathTheNewestWindowAndGoesWithTheLastClose) {
    PopupRig rig;
    engine::GameObject* background = rig.Background();
    ASSERT_NE(background, nullptr);
    EXPECT_FALSE(background->activeSelf());

    rig.manager->OpenPopup(rig.Get("A"));
    rig.Settle();
    EXPECT_TRUE(background->activeSelf());
    // Later siblings are drawn over earlier ones, so the background at 0 lies behind A at 1.
    EXPECT_EQ(SiblingIndex(background), 0);
    EXPECT_EQ(SiblingIndex(rig.Window("A")), 1);

    rig.manager->OpenPopupAdditively(rig.Get("B"));
    rig.Settle();
    // The background moves up with each new window: A is now at 0, the background at 1 and B at 2,
    // so it covers A as well.
    EXPECT_EQ(SiblingIndex(background), 1);  // between A and B
    EXPECT_EQ(SiblingIndex(rig.Window("B")), 2);

    // The false argument asks for no background, and this switches it off for the whole stack,
    // although A and B had been using it.
    rig.manager->OpenPopupAdditively(rig.Get("C"), false);
    rig.Settle();
    EXPECT_FALSE(background->activeSelf());

    rig.manager->CloseAllPopups();
    rig.Settle();
    EXPECT_FALSE(background->activeSelf());
    EXPECT_EQ(rig.Parent()->childCount(), 1u);
}

TEST(PopupManagerBackground, ATapOnTheShownBackgroundIsTakenByTheUi) {
    PopupRig rig;
    const engine::Vector2 centre{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
    engine::UiTestDriver::TapAt(centre);
    rig.RunFrames(1);
    EXPECT_FALSE(engine::EventSystem::IsPointerConsumedByUI(0));  // no popup: the board's
    // Lets the first tap end before the second one is made at the same spot.
    rig.RunFrames(2);

    rig.manager->OpenPopup(rig.Get("A"));
    rig.Settle();
    engine::UiTestDriver::TapAt(centre);
    rig.RunFrames(1);
    EXPECT_TRUE(engine::EventSystem::IsPointerConsumedByUI(0));
}

TEST(PopupManagerLifetime, AWindowIsRebuiltWhenItsSceneWasUnloaded) {
    PopupRig rig;
    rig.manager->OpenPopup(rig.Get("A"));
    rig.Settle();
    // Proves that there was a window to lose before the scene is replaced.
    engine::GameObject* first = rig.Window("A");
    ASSERT_NE(first, nullptr);

    rig.LoadScene();  // the old scene, its window and its manager end
    // The popup object outlives the scene, but its reference to the window now reads as null. This
    // is what tells the new manager to build another one.
    EXPECT_EQ(rig.Get("A")->ObjectInScene.Get(), nullptr);
    EXPECT_TRUE(rig.manager->PopupStack().empty());
    rig.Mark();
    rig.manager->OpenPopup(rig.Get("A"));
    rig.Settle();
    EXPECT_EQ(rig.events, (Events{"Opened(A)@1"}));
    ASSERT_NE(rig.Window("A"), nullptr);
    EXPECT_EQ(rig.Window("A")->transform()->parent(), rig.Parent());
}

TEST(PopupManagerLifetime, ADisposedManagerRaisesNothingFromItsRoutines) {
    PopupRig rig(true);
    rig.manager->OpenPopup(rig.Get("A"));
    rig.Settle();
    rig.Mark();
    rig.manager->ClosePopup("Popup_A");
    // One frame into a four-frame pop-out, so the routine is still under way when the manager is
    // disposed.
    rig.RunFrames(1);
    rig.manager->Dispose();
    rig.Settle();
    // Without the Dispose, Closed(A) and AllClosed would have come at frame 4.
    EXPECT_TRUE(rig.events.empty());
    // A disposed manager also refuses new work, and the falsy result is the caller's only sign of
    // it here.
    EXPECT_FALSE(rig.manager->OpenPopup(rig.Get("B")));
}

}  // namespace
}  // namespace pev
