/*
 * Declares the shared play-on bar and its variants, one per kind of rewarded manager. The base
 * owns the page sequence, the running turn and the close click, while a derived bar supplies only
 * the choice of offer group through SetPlayOnGroup. Injection hands over the collaborators and
 * hooks up the ad failure; the page controller does not exist until Start, which also makes the
 * first turn and then asks for the group.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "levelend/play_on/play_on_banner_state.h"
#include "levelend/play_on/play_on_bar_items.h"
#include "levelend/play_on/play_on_common_data_model.h"
#include "levelend/play_on/play_on_continue_button.h"
#include "levelend/play_on/play_on_rewarded_managers.h"
#include "levelend/play_on/vared3a_play_on_controller.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "ui/audio/audio_controller.h"

namespace pev {

// A play-on bar. Each press of its close button turns to the next page; a press on the
// last page declines the play-on (PevSignalPlayOnFail). It shows the coin offer or the
// rewarded one, and on the player's free play-on hides the close button.
class PlayOnBaseBarUI : public engine::Behaviour {
  public:
    static constexpr const char* kSoundDictionary = "PlayOnSounds";
    static constexpr const char* kFailSound = "PlayOnFail";
    // Logged as a warning only; the page turn carries on after it.
    static constexpr const char* kFailCountTooLow =
        "Fail count is too low for extra rewards, skipping reward processing.";
    static constexpr const char* kNoPages = "PlayOnBaseBarUI | The bar has no page that can open.";
    static constexpr const char* kNoBannerViewLimit =
        "PlayOnBaseBarUI | No banner view limit is bound; the failure is not counted as a banner "
        "view.";

    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Button> closeButton;
    // ActivateGroups sets these two to opposite states, so one offer shows at a time. Either may
    // be left unset and is then skipped.
    engine::Ref<engine::GameObject> standardPlayOnGroup;
    engine::Ref<engine::GameObject> rewardedPlayOnGroup;
    // Sound name within kSoundDictionary, played once when the bar starts.
    std::string _audioSoundNameFirst;
    engine::Ref<PlayOnFreeCoinSectionBaseController> _playOnFreeCoinSectionBaseController;

    // Also called by Start to show the first page, so it must work without a real click. It drops
    // an active rewarded offer before anything else, even when no turn can follow.
    void CloseButtonListener();
    void RewardedGroupDeActive();
    // Returns true on the free play-on, which PageTurn uses to leave out the fail sound. It runs
    // at Start and again on each turn, so its effects have to bear repeating.
    bool ControlIfItsPlayersFirstPlayOn();
    // Counts a decline as a banner view, unless the play-on is free, the banner is bought or the
    // limit is reached.
    void ControlAndSetNumberOfView();
    virtual void SetPlayOnGroup() = 0;

    // Null until Start has built the page sequence.
    const PlayOnItemController* ItemController() const {
        return _playOnItemController ? &*_playOnItemController : nullptr;
    }
    bool IsTurning() const { return _currentCoroutine && !_currentCoroutine.IsDone(); }

  protected:
    void Start() override;
    void OnDestroy() override;

    // For the derived bars' injection methods. It only stores the pointers; the code that uses
    // them checks for null first, so a missing one turns off its own part.
    void ConstructBase(std::shared_ptr<di::SignalBus> signalBus,
                       std::shared_ptr<PlayOnCommonDataModel> playOnCommonDataModel,
                       std::shared_ptr<AudioController> audioController,
                       std::shared_ptr<Vared3APlayOnController> playOnController,
                       std::shared_ptr<BannersDataModel> bannersDataModel,
                       std::shared_ptr<IPlayOnBannerViewLimit> bannerViewLimit);
    void ActivateGroups(bool rewarded);

    // Filled by the derived bar, which knows the manager's type, and released by the base in
    // OnDestroy.
    Subscription _rewardedClaimFail;

  private:
    engine::Routine PageTurn(PlayOnItemController::Transition transition);
    bool IsFreePlayOn() const;

    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<PlayOnCommonDataModel> _playOnCommonDataModel;
    std::shared_ptr<AudioController> _audioController;
    std::shared_ptr<Vared3APlayOnController> _vared3aPlayOnController;
    std::shared_ptr<BannersDataModel> _bannersDataModel;
    std::shared_ptr<IPlayOnBannerViewLimit> _bannerViewLimit;
    std::optional<PlayOnItemController> _playOnItemController;
    engine::Coroutine _currentCoroutine;
    // Bare pointers to the pages of the running turn, kept so that a press in mid-turn can put
    // both in their final state. Cleared when a turn ends by itself.
    PlayOnItemController::Transition _currentTransition;
    Subscription _closeClick;
};

// A bar of its rewarded manager's kind: the manager decides which group shows, and a failed
// step-one ad brings the coin group back.
template <class TManager>
class PlayOnKindBarUI : public PlayOnBaseBarUI {
  public:
    // Without a manager this gives false, so the coin group shows.
    void SetPlayOnGroup() override { ActivateGroups(_manager && _manager->CanShowRewarded()); }

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<PlayOnCommonDataModel> playOnCommonDataModel,
                   std::shared_ptr<AudioController> audioController,
                   std::shared_ptr<TManager> manager,
                   std::shared_ptr<Vared3APlayOnController> playOnController,
                   std::shared_ptr<BannersDataModel> bannersDataModel,
                   std::shared_ptr<IPlayOnBannerViewLimit> bannerViewLimit) {
        ConstructBase(std::move(signalBus), std::move(playOnCommonDataModel),
                      std::move(audioController), std::move(playOnController),
                      std::move(bannersDataModel), std::move(bannerViewLimit));
        _manager = std::move(manager);
        // The manager outlives the bar; the subscription ends with the bar.
        if (_manager) {
            // A failed ad goes the same way as a close press on the rewarded group: rewarded off,
            // coin group on. The page index is not touched.
            _rewardedClaimFail =
                _manager->OnRewardedClaimFail().Subscribe([this] { RewardedGroupDeActive(); });
        }
    }

    std::shared_ptr<TManager> _manager;
};

// The two bars differ only in the manager type, which decides what gets injected and whose ad
// failures they hear.
class PlayOnOutOfSpaceBarUI : public PlayOnKindBarUI<PlayOnRewardedManagerVared3AOutOfSpace> {};
class PlayOnTimeoutBarUI : public PlayOnKindBarUI<PlayOnRewardedManagerVared3ATimeout> {};

// Kept for data that names it; it holds nothing.
class PlayOnBarStepOneUI {};

}  // namespace pev
