/*
 * Runs the enchanted path window over a booted offer system and checks what it shows and how it
 * slides. The fixture boots the offers world on a patched ten-step document, binds the controllers
 * and models into a container and makes the window from its prefab through that container. A test
 * then sets the progress on the model or invokes a button's click, and steps frames on the popup
 * rig to let the shift play. Small helpers turn the windows into step numbers, letter codes and
 * animator state names, so that whole layouts are compared at once. Progress lives in the shared
 * model, not in the window.
 */
#include "offers/views/enchanted_path/enchanted_path_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/data_carrier/data_carrier.h"
#include "foundation/fly_text/fly_text.h"
#include "foundation/routines/coroutine_runner.h"
#include "offers/core/offer_system_controller.h"
#include "offers/core/offers_popup_names.h"
#include "offers/offers_test_support.h"
#include "offers/views/enchanted_path/button_listeners/enchanted_path_button_listeners.h"
#include "offers/views/enchanted_path/enchanted_path_claim_actions.h"
#include "offers/views/enchanted_path/enchanted_path_steps.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/object_template.h"
#include "ui/audio/recording_audio_controller.h"
#include "ui/popup/popup_rig.h"

namespace pev {
namespace {

// A connection that is always up. Nothing here raises changed_, so a listener on its sink is never
// called.
class PathPopupConnection : public INetworkConnectionChecker {
  public:
    EventSink<bool> CanConnectChanged() override { return changed_.AsSink(); }
    bool CanConnect() override { return true; }

  private:
    Event<bool> changed_;
};

// The ten-step path with step 1 keeping the popup open and step 4 not covered.
std::string PathPopupDocument(const test::Range& today) {
    // The generated document is patched as parsed JSON. The list is taken by reference, so the
    // edits below land in the doc that dump() writes out; a copy would lose them.
    auto doc = nlohmann::json::parse(test::EnchantedPathDocument(1, {today}, test::TenStepPath()));
    auto& steps = doc["EnchantedPathOfferTierList"];
    steps[1]["DontShowTheCloseButton"] = true;
    steps[4]["IsItCovered"] = false;
    return doc.dump();
}

// The shipped path popup's window over the running path, made through a container as the
// popup manager makes it, on the rig's eighth-of-a-second frames.
class EnchantedPathPopupTest : public test::OffersWorld {
  protected:
    static constexpr const char* kView = "popups/views/View_LiveOpsOffers_EnchantedPath";
    static constexpr const char* kPathPopup = OffersPopupNames::OffersEnchantedPathPopupName;
    static constexpr const char* kComplete = "Popup_Offer_PurchaseComplete_Multiple";

    // The path document is written before Boot(), and the hub is built after it from the tier
    // manager, handler and model. All bindings are in place before the container's Build().
    EnchantedPathPopupTest() {
        UseRealKinds();
        WriteResource(OfferConfigPaths::EnchantedPath, PathPopupDocument(Today()));
        Boot();
        hub = std::make_shared<OfferSystemController>(nullptr, tierManager, handler, odm->Model);
        // The callback captures this, so the subscription is kept in claimed_ and ended in the
        // destructor while the fixture is still whole.
        claimed_ = hub->OnOfferClaimedAction([this] { ++claims; });
        saved->ConsumableData() = ConsumableData{{"VirtualCurrency", 100}};
        references->PlayerData = saved;
        // The interface gets a PlayerData of its own, apart from the saved one that the coin
        // checks read.
        references->UIPlayerData = std::make_shared<PlayerData>();
        {
            const ShippedAssets shipped(*this);
            flyTemplate_ = engine::AssetLibrary::Instance().LoadTemplate("ui/AnimationTextPrefab");
        }
        auto& c = *container;
        c.Bind<OfferSystemController>().FromInstance(hub);
        c.Bind<EnchantedPathController>().FromInstance(enchanted);
        c.Bind<EnchantedPathDataConverter>().FromInstance(enchantedConverter);
        c.Bind<EnchantedPathDataModel>().FromInstance(epdm->Model);
        c.Bind<PlayerData>().FromInstance(saved);
        c.Bind<PopupManager>().FromInstance(popups->manager);
        c.Bind<AudioController>().FromInstance(audio);
        c.Bind<INetworkConnectionChecker>().FromInstance(std::make_shared<PathPopupConnection>());
        c.Bind<InOutControllerReferences>().FromInstance(references);
        c.Bind<CoroutineRunner>().FromInstance(popups->runner);
        // Without the fly text template the provider stays unbound, since its argument is the
        // template's root object.
        if (flyTemplate_)
            c.Bind<FlyTextProvider>().AsSingle().WithArguments(
                engine::Ref<engine::GameObject>(flyTemplate_->root()));
        c.Build();
    }
    // Order matters: the claim actions and the subscription go first, then the windows, and the
    // rig settles while the container still holds what the windows were given. Only then is the
    // container disposed and this reference to the hub dropped.
    ~EnchantedPathPopupTest() override {
        actions.reset();
        claimed_.Reset();
        for (auto* window : windows_) engine::Object::Destroy(window);
        popups->Settle();
        container->Dispose();
        hub.reset();
    }
    // One hour before the clock's present to one day after it, so the path is running whenever the
    // fixture boots. The clock comes from the base class and is already used in this class's
    // constructor.
    test::Range Today() const {
        return {clock->now - TimeSpan::FromHours(1), clock->now + TimeSpan::FromDays(1)};
    }

    // Makes one more window at the model's present progress and remembers it in root_, which
    // CloseShown() reads. Earlier windows stay until the destructor. Returns null, with a failed
    // expectation, if the template does not load, so callers assert on the result before using it.
    EnchantedPathThreeLayoutPopupUI* Open() {
        const ShippedAssets shipped(*this);
        auto* view = engine::AssetLibrary::Instance().LoadTemplate(kView);
        EXPECT_NE(view, nullptr) << ::testing::PrintToString(popups->log.Messages());
        if (!view) return nullptr;
        auto* root = container->InstantiatePrefab(*view);
        windows_.push_back(root);
        root_ = root;
        return root->GetComponent<EnchantedPathThreeLayoutPopupUI>();
    }
    // Valid only after a successful Open(), and it speaks for the newest window. It reads the
    // button's own active flag, not that of its parents.
    bool CloseShown() const {
        return root_->transform()
            ->Find("Popup_Container/Panel/CloseButton")
            ->gameObject()
            ->activeSelf();
    }
    // An empty entry gives -1 instead of being skipped, so the list keeps its length and each
    // number its place.
    static std::vector<int> Steps(const EnchantedPathThreeLayoutPopupUI& popup) {
        std::vector<int> steps;
        for (const auto& view : popup.stepUIBaseList)
            steps.push_back(view ? view->StepProgress() : -1);
        return steps;
    }
    // "L" lock shown, "C" cover shown, "A" the button may claim or buy, "I" it takes taps.
    static std::string Look(EnchantedPathStepUIBase* view) {
        // The letters are added in one fixed order, so looks can be compared as plain strings. A
        // locked, covered free step that takes taps reads "LCI"; a locked paid step reads "LI",
        // because C is asked of free steps alone.
        std::string look;
        if (view->lockObjectAnimator->gameObject()->activeSelf()) look += "L";
        if (auto* free = dynamic_cast<EnchantedPathFreeStepUI*>(view)) {
            if (free->CoverObject() && free->CoverObject()->activeSelf()) look += "C";
            if (free->_enchantedPathFreeButton->AvailableToClaim()) look += "A";
        } else if (auto* paid = dynamic_cast<EnchantedPathIAPStepUI*>(view)) {
            if (paid->_enchantedPathIAPButtonListener->AvailableToClaim()) look += "A";
        }
        if (view->claimButton->interactable()) look += "I";
        return look;
    }
    static std::vector<std::string> Looks(const EnchantedPathThreeLayoutPopupUI& popup) {
        std::vector<std::string> looks;
        for (const auto& view : popup.stepUIBaseList) looks.push_back(Look(view.Get()));
        return looks;
    }
    // Looks at the first window only, which is the current step. Null if that step is a paid one.
    static EnchantedPathFreeButtonListener* FreeButton(const EnchantedPathThreeLayoutPopupUI& p) {
        auto* free = dynamic_cast<EnchantedPathFreeStepUI*>(p.stepUIBaseList[0].Get());
        return free ? free->_enchantedPathFreeButton.Get() : nullptr;
    }
    std::int64_t Coins() const {
        auto item = saved->ConsumableData().Item("VirtualCurrency");
        return item ? item->Amount() : 0;
    }
    // Compares the first layer's state with the known names. A missing animator gives "none" and a
    // state outside the list gives "?", so a failed check shows which case it was.
    static std::string State(engine::Animator* animator) {
        if (!animator) return "none";
        const auto state = animator->GetCurrentAnimatorStateInfo(0);
        for (const char* name :
             {"Idle", "Unlock", "LockShake", "OpenCoverObject", "ShakeCoverObject"})
            if (state.IsName(name)) return name;
        return "?";
    }
    // The view must be a free step: the result of the cast is used without a check.
    static engine::Animator* LockedCover(const engine::Ref<EnchantedPathStepUIBase>& view) {
        return dynamic_cast<EnchantedPathFreeStepUI*>(view.Get())->coveredAnimator.Get();
    }
    static float Distance(engine::Vector3 a, engine::Vector3 b) { return (a - b).magnitude(); }

    std::unique_ptr<test::PopupRig> popups = std::make_unique<test::PopupRig>();
    // Declared after the rig, so it is built after it and destroyed before it.
    test::StandInPopups standIns_{kPathPopup, kComplete};
    std::shared_ptr<OfferSystemController> hub;
    std::shared_ptr<PlayerData> saved = std::make_shared<PlayerData>();
    std::shared_ptr<InOutControllerReferences> references =
        std::make_shared<InOutControllerReferences>();
    std::shared_ptr<test::RecordingAudioController> audio =
        std::make_shared<test::RecordingAudioController>();
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<EnchantedPathAfterPurchaseCompleteClaimActions> actions;
    int claims = 0;

  private:
    const engine::ObjectTemplate* flyTemplate_ = nullptr;
    std::vector<engine::GameObject*> windows_;
    engine::GameObject* root_ = nullptr;
    Subscription claimed_;
};

// Opens a fresh window for each progress value and checks steps, looks, colours and anchors. The
// looks are the strings of Look(), one per window from the current step on.
TEST_F(EnchantedPathPopupTest, TheWindowsShowTheCurrentStepAndTheTwoAfterIt) {
    struct Row {
        int progress;
        std::vector<int> steps;
        std::vector<std::string> looks;
        bool close;
    };
    // Steps 0-2 and 4 free, 3 paid; 1 hides the close button; 4 is not covered.
    const Row rows[] = {
        {0, {0, 1, 2}, {"AI", "LCI", "LCI"}, true},
        {1, {1, 2, 3}, {"AI", "LCI", "LI"}, false},
        {2, {2, 3, 4}, {"AI", "LI", "LI"}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.progress);
        // The progress is set before Open(), as the new window is expected to start at it.
        epdm->Model->SetCurrentStepProgress(row.progress);
        auto* popup = Open();
        ASSERT_NE(popup, nullptr);
        // Stops the test here if the count is wrong, since the loop below indexes the list without
        // checks.
        ASSERT_EQ(popup->stepUIBaseList.size(), 3u);
        EXPECT_EQ(Steps(*popup), row.steps);
        EXPECT_EQ(Looks(*popup), row.looks);
        EXPECT_EQ(CloseShown(), row.close);
        const auto& colours = enchantedConverter->GetEnchantedPathStepBgColorsList();
        for (std::size_t i = 0; i < 3; ++i) {
            auto* view = popup->stepUIBaseList[i].Get();
            EXPECT_EQ(view->stepBg->color(), colours[i]);
            EXPECT_LT(
                Distance(view->transform()->position(), popup->StepTransformList[i]->position()),
                0.01f);
            EXPECT_EQ(view->transform()->parent(), popup->StepGroupTransform.Get());
        }
        // A new window comes in at the fourth anchor, shrunk to nothing, in colour 2.
        auto* entering = popup->InstantiateNewStep();
        ASSERT_NE(entering, nullptr);
        // The entering step is always the progress plus two. Here the progress has not moved, so
        // it repeats the last window's step; after a claim the model has already moved from 0 to
        // 1, and the same sum gives step 3, the one missing from 1, 2, 3.
        EXPECT_EQ(entering->StepProgress(), row.progress + 2);
        EXPECT_EQ(entering->transform()->localScale(), engine::Vector3(0, 0, 0));
        EXPECT_LT(
            Distance(entering->transform()->position(), popup->StepTransformList[3]->position()),
            0.01f);
        EXPECT_EQ(entering->stepBg->color(), colours[2]);
        engine::Object::Destroy(entering->gameObject());
    }
}

// Taps the current free step three times: once refused, once granted, once while the claim is
// running. It then follows the shift frame by frame and checks where the windows end up.
TEST_F(EnchantedPathPopupTest, AFreeClaimGrantsOnceAndShiftsThePathByOneWindow) {
    enchanted->SetSource("map");
    auto* popup = Open();
    ASSERT_NE(popup, nullptr);
    auto* button = FreeButton(*popup);
    ASSERT_NE(button, nullptr);
    // Held as a Ref and not as a raw pointer, because this window is destroyed by the shift and
    // the Ref then tests false.
    engine::Ref<EnchantedPathStepUIBase> taken = popup->stepUIBaseList[0];
    auto* covered = dynamic_cast<EnchantedPathFreeStepUI*>(popup->stepUIBaseList[1].Get());
    ASSERT_NE(covered, nullptr);
    engine::Ref<EnchantedPathStepUIBase> locked = popup->stepUIBaseList[2];

    // Refused (a broken balance): nothing granted, no progress, no shift.
    saved->ConsumableData() = ConsumableData{{"VirtualCurrency", -1000}};
    button->Button()->onClick.Invoke();
    // Two frames are run so that a shift starting late would be seen as well.
    popups->RunFrames(2);
    EXPECT_EQ(epdm->Model->CurrentStepProgress(), 0);
    EXPECT_EQ(claims, 0);
    EXPECT_FALSE(popup->IsShifting());
    EXPECT_EQ(Steps(*popup), (std::vector<int>{0, 1, 2}));

    saved->ConsumableData() = ConsumableData{{"VirtualCurrency", 100}};
    button->Button()->onClick.Invoke();
    // The grant (100 + 10), the progress and the claim event are all done inside the click, before
    // any frame runs. Only the movement takes time.
    EXPECT_EQ(Coins(), 110);
    EXPECT_EQ(epdm->Model->CurrentStepProgress(), 1);
    EXPECT_EQ(claims, 1);
    EXPECT_TRUE(popup->IsShifting());
    EXPECT_FALSE(CloseShown()) << "step 1 keeps the popup open, told at the shift's start";
    // A second tap during the claim: the feedback only.
    button->Button()->onClick.Invoke();
    EXPECT_EQ(Coins(), 110);
    EXPECT_EQ(claims, 1);

    // Frame by frame: once the windows move, no button takes taps until the shift ends.
    int frames = 0;
    bool entered = false;
    bool shook = false;
    bool unlockedShook = false;
    // The cap of 80 frames is ten seconds, so a shift that never ends fails the checks below
    // instead of hanging the test.
    while (popup->IsShifting() && frames < 80) {
        popups->RunFrames(1);
        ++frames;
        // The model moved on at the click, but the window list changes later, when the taken
        // window leaves and the new one joins. This catches the first frame with the new list.
        if (!entered && Steps(*popup) == std::vector<int>{1, 2, 3}) {
            entered = true;
            auto* entering = popup->stepUIBaseList[2].Get();
            // Loose limits, since the first tween step may already have run by now: still under
            // half size, and still nearer the fourth anchor than the third.
            EXPECT_LT(entering->transform()->localScale().x, 0.5f);
            EXPECT_LT(Distance(entering->transform()->position(),
                               popup->StepTransformList[3]->position()),
                      Distance(entering->transform()->position(),
                               popup->StepTransformList[2]->position()));
        }
        // The shake is a passing state, so it is sampled on every frame and remembered.
        shook = shook || State(LockedCover(locked)) == "ShakeCoverObject";
        unlockedShook =
            unlockedShook || State(covered->coveredAnimator.Get()) == "ShakeCoverObject";
        // The shift is asked again because the last frame may have ended it, and from then on the
        // buttons take taps once more.
        if (entered && popup->IsShifting()) {
            for (const auto& view : popup->stepUIBaseList) {
                EXPECT_FALSE(view->claimButton->interactable()) << "frame " << frames;
            }
        }
    }
    EXPECT_TRUE(entered);
    // The claim (the tick's 0.4 s of particles), one frame, 0.9 s and 0.9 s, on whole frames.
    EXPECT_GE(frames, 18);
    // In frames of 0.125 s, rounded up: 0.4 s is 4, then 1, then 8 and 8 for the two 0.9 s waits,
    // 21 in all. The range leaves room for rounding.
    EXPECT_LE(frames, 22);
    EXPECT_FALSE(popup->IsShifting());
    EXPECT_FALSE(taken) << "the taken window is gone";
    EXPECT_EQ(popup->stepUIBaseList[0].Get(), covered);
    EXPECT_EQ(popup->stepUIBaseList[1].Get(), locked.Get());
    // The new current window's lock and cover are opened by their animations.
    EXPECT_EQ(Looks(*popup), (std::vector<std::string>{"LCAI", "LCI", "LI"}));
    // L and C only say that the objects are active. This window keeps both after the shift, where
    // a newly opened one would read "AI", so the opening has to be checked by the animator states.
    EXPECT_TRUE(covered->Unlocked());
    EXPECT_EQ(State(covered->lockObjectAnimator.Get()), "Unlock");
    EXPECT_EQ(State(covered->coveredAnimator.Get()), "OpenCoverObject");
    // The window still locked shakes its cover as it slides.
    EXPECT_TRUE(shook);
    EXPECT_FALSE(unlockedShook);
    EXPECT_EQ(State(locked->lockObjectAnimator.Get()), "Idle");
    EXPECT_NE(
        std::find(audio->played.begin(), audio->played.end(), "EndlessTreasureSounds/InOutAndTick"),
        audio->played.end());
    EXPECT_NE(std::find(audio->played.begin(), audio->played.end(),
                        "EndlessTreasureSounds/PadlockUnlock"),
              audio->played.end());
    const auto& colours = enchantedConverter->GetEnchantedPathStepBgColorsList();
    // Four frames are half a second, against about a tenth of a second that a 1 s tween has left
    // after a 0.9 s wait.
    popups->RunFrames(4);  // the 1 s tweens run past the routine's end
    for (std::size_t i = 0; i < 3; ++i) {
        auto* view = popup->stepUIBaseList[i].Get();
        EXPECT_EQ(view->stepBg->color(), colours[i]) << i;
        EXPECT_LT(Distance(view->transform()->position(), popup->StepTransformList[i]->position()),
                  0.01f)
            << i;
    }
    EXPECT_EQ(popup->stepUIBaseList[2]->transform()->localScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(Coins(), 110) << "granted once";
}

// Follows the purchase route: the claim click on the purchase popup has to reach the open window
// through the claim actions and the hub, with no tap on the window itself.
TEST_F(EnchantedPathPopupTest, APurchaseHandedBackShiftsTheOpenPathByOne) {
    auto* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Kept in the fixture's member so that it lives through the frames below and is the first
    // thing the destructor drops.
    actions = std::make_shared<EnchantedPathAfterPurchaseCompleteClaimActions>(
        popups->manager, hub, di::Optional<SliderMenuController>(), references,
        std::make_shared<DataCarrier<std::shared_ptr<ConsumableData>>>(), enchanted,
        engine::Ref<InOutController<ConsumableData>>(),
        engine::Ref<InOutController<ConsumableData>>());
    popups->manager->OpenPopup(kPathPopup, true);
    popups->Settle();
    popups->manager->OpenPopupAdditively(kComplete, true);
    popups->Settle();
    // The purchase recorded: the progress moved on, the store's popup is claimed.
    epdm->Model->SetCurrentStepProgress(1);
    enchanted->OnPurchaseCompletePopupClaimButtonClick();
    // Forty frames are five seconds, enough for the popup to close, the path popup to come back
    // and a shift of about twenty frames to finish.
    popups->RunFrames(40);
    EXPECT_EQ(claims, 1);
    EXPECT_FALSE(popup->IsShifting());
    EXPECT_EQ(Steps(*popup), (std::vector<int>{1, 2, 3}));
    // The same end state as after a free claim, because the window makes the same one-step shift.
    EXPECT_EQ(Looks(*popup), (std::vector<std::string>{"LCAI", "LCI", "LI"}));
}

}  // namespace
}  // namespace pev
