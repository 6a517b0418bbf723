/*
 * Opens a social-network page and pays a coin reward for the tap. The click hides the button and
 * hands a context to a coroutine, which commits the coins, sets the claimed flag, reports the
 * earning and, after a pause, starts the coin sequence. The stored flags link the parts: the
 * Facebook button reads its own to decide whether to show, and the background panel reads both.
 */
#include "ui/buttons/settings/social_media_reward.h"

#include "foundation/player_data/consumable_names.h"
#include "foundation/player_data/transaction.h"
#include "foundation/routines/wait_for.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"
#include "startup/signals/analytics_signals.h"
#include "startup/signals/ui_signals.h"
#include "ui/buttons/settings/settings_buttons.h"

namespace pev {

bool SocialMediaRewardAbstractListener::ReadFlag(const char* key) {
    // A key that was never written reads as 0, so the reward starts unclaimed; only exactly 1
    // counts as claimed.
    return engine::Preferences::GetInt(key, 0) == 1;
}

void SocialMediaRewardAbstractListener::WriteFlag(const char* key, bool claimed) {
    engine::Preferences::SetInt(key, claimed ? 1 : 0);
}

void SocialMediaRewardAbstractListener::Construct(
    std::shared_ptr<PlayerData> playerData,
    di::Optional<InOutControllerReferences> inOutControllerReferences,
    di::Optional<InOutController<ConsumableData>> inOutController,
    std::shared_ptr<di::SignalBus> signalBus, engine::Ref<CoroutineRunner> coroutineRunner) {
    _playerData = std::move(playerData);
    _inOutControllerReferences = std::move(inOutControllerReferences).Get();
    _socialMediaRewardInoutController = std::move(inOutController).Get();
    _signalBus = std::move(signalBus);
    _coroutineRunner = coroutineRunner;
}

void SocialMediaRewardAbstractListener::OnClickSocialMediaButton() {
    // Hidden before the routine starts, so a second tap cannot start another payout while the flag
    // is still unset.
    if (mediaRewardButton) mediaRewardButton->gameObject()->SetActive(false);
    if (_coroutineRunner) {
        _coroutineRunner->TryStartCoroutine(
            RewardRoutine({_playerData, _inOutControllerReferences,
                           _socialMediaRewardInoutController, _signalBus, ClaimedFlagKey()}));
    } else {
        engine::Debug::LogError("Social media reward without a routine runner");
    }
    // Fired on each click without waiting for the routine, so it does not tell listeners that
    // coins were granted.
    if (_signalBus) _signalBus->Fire<ISocialMediaButtonEvents::SocialMediaButtonsEnd>();
}

// Runs on the app-wide runner with its own copies: the settings popup may close meanwhile.
engine::Routine SocialMediaRewardAbstractListener::RewardRoutine(RewardContext context) {
    // One change set serves the commit, the analytics signal and the coin sequence, so all three
    // carry the same 100 coins.
    ConsumableData changeSet{
        ConsumableItem(ConsumableNames::VirtualCurrency, TotalCoinToAdd, ConsumableItem::kNoCap)};
    // Stays false without player data, so that case ends in the same logged refusal as a failed
    // commit.
    bool committed = false;
    if (context.playerData) {
        committed = Transaction<ConsumableData>(context.playerData->ConsumableData())
                        .AddThenCommit(changeSet);
    }
    if (!committed) {
        engine::Debug::LogError(std::string(kCommitRefused) + context.claimedFlagKey);
        co_return;
    }
    // Set right after the commit and before the wait, so it does not depend on the routine lasting
    // the extra three seconds.
    WriteFlag(context.claimedFlagKey.c_str(), true);
    if (context.signalBus) {
        IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency earned;
        earned.Source = kSource;
        earned.ConsumableData = changeSet.Copy();
        context.signalBus->Fire(earned);
    }
    // The coins already belong to the player here; the wait only delays the sequence that shows
    // them.
    co_yield WaitFor::Seconds(RewardWaitDuration);
    if (context.inOutController) {
        // Left empty, as nothing has to follow the sequence: coins and flag are already settled.
        std::function<void()> onEnded;
        context.inOutController->StartInoutSequence(changeSet, engine::Vector3{0, 0, 0}, onEnded,
                                                    context.references, kSource, kLayerOrder);
    }
}

void FacebookRewardButtonListener::Start() {
    if (FacebookGetReward() && mediaRewardButton) mediaRewardButton->gameObject()->SetActive(false);
    SetButtonState();
}

void FacebookRewardButtonListener::SetButtonState() {
    if (!mediaRewardButton) return;
    // The flag alone decides visibility, so after a refused commit the next call offers the button
    // again.
    mediaRewardButton->gameObject()->SetActive(!FacebookGetReward());
    clickSubscription_ =
        mediaRewardButton->onClick.Subscribe([this] { OnClickSocialMediaButton(); });
}

void FacebookRewardButtonListener::OnClickSocialMediaButton() {
    engine::Application::OpenURL(WebAddressSettings::Current().FacebookURL);
    SocialMediaRewardAbstractListener::OnClickSocialMediaButton();
}

void InstagramRewardButtonListener::Start() {
    // Hides the button whatever the flag says and never calls SetButtonState, so no click handler
    // is attached from here.
    if (mediaRewardButton) mediaRewardButton->gameObject()->SetActive(false);
}

void InstagramRewardButtonListener::SetButtonState() {
    if (!mediaRewardButton) return;
    mediaRewardButton->gameObject()->SetActive(!InstagramGetReward());
    clickSubscription_ =
        mediaRewardButton->onClick.Subscribe([this] { OnClickSocialMediaButton(); });
}

void InstagramRewardButtonListener::OnClickSocialMediaButton() {
    engine::Application::OpenURL(WebAddressSettings::Current().InstagramURL);
    SocialMediaRewardAbstractListener::OnClickSocialMediaButton();
}

void SocialMediaBackgroundUI::OnEnable() {
    // Checked only on enable: a reward claimed while the panel is showing hides it the next time
    // it is enabled.
    if (FacebookRewardButtonListener::FacebookGetReward() &&
        InstagramRewardButtonListener::InstagramGetReward()) {
        gameObject()->SetActive(false);
    }
}

}  // namespace pev
