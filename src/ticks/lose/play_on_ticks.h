#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gameplay/loop/game_looper_manager.h"
#include "gameplay/loop/tick_base.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/ref.h"
#include "ticks/lose/i_hard_level_variants.h"
#include "ticks/start/level_end_carrier.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// The play-on steps of the lose chain: each opens its bar, waits for the player's decision
// and either returns the level to play (a success: StartPlayOnToGameActions stops the lose
// chain with the waiting step) or closes the bar and lets the chain go on (a decline).
// Handlers are subscribed only while a step waits and are removed on every way out. A bare
// SignalPlayOnSuccess is not heard here: the play-on controller turns it into the continue of
// its kind, once, so one payment never gives two continues.
class PlayOnTickBase : public TickBase {
  public:
    static constexpr const char* kNoPopup = "Popup cant found. ";

  protected:
    void SetServices(std::shared_ptr<PopupManager> popupManager,
                     std::shared_ptr<di::SignalBus> signalBus,
                     engine::Ref<GameLooperManager> gameLooperManager,
                     std::shared_ptr<LevelEndCarrier> levelEndData);

    LevelEndDataVared3A* Record() const;
    // A step's whole offer: subscribes the decline (PevSignalPlayOnFail) and what `subscribe`
    // adds, opens the bar `barName` answers with its background and waits for the decision;
    // after a decline runs the routine `afterDecline` answers (when given), closes the bar
    // and drops the handlers. An error in naming or opening the bar is logged after
    // `errorPrefix`, drops the handlers and ends the offer as a decline.
    engine::Routine OfferBar(const char* errorPrefix, std::function<void()> subscribe,
                             std::function<std::string()> barName,
                             std::function<engine::Routine()> afterDecline = nullptr);
    // The continues of one kind of loss: each clears the record's flag of that loss and
    // returns the level to play.
    void SubscribeOutOfSpaceContinues(const char* errorPrefix);
    void SubscribeTimeoutContinues(const char* errorPrefix);
    // Each of `Signals` answers the waiting offer with `answer`.
    template <class... Signals>
    void AnswerWith(std::function<void()> answer);
    // A continue: drops the handlers, clears `lossFlag` of the record (when given) and
    // returns to play; the caller's routine is stopped, so nothing of it is touched after.
    void Continue(bool LevelEndDataVared3A::*lossFlag, const char* errorPrefix);
    // A decline: drops the handlers and lets the waiting offer go on.
    void Decline();
    void UnsubscribeAll() { _subscriptions.Clear(); }

    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<di::SignalBus> _signalBus;
    engine::Ref<GameLooperManager> _gameLooperManager;
    std::shared_ptr<LevelEndCarrier> _levelEndDataVared3A;
    SubscriptionBag _subscriptions;
    bool canPass = false;
};

// The holder bar is full: offers the space play-on bar.
class TickOutOfMovesPlayOn : public PlayOnTickBase {
  public:
    static constexpr const char* kErrorPrefix = "Vared3AGameplayTicks | ";

    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<di::SignalBus> signalBus,
                   engine::Ref<GameLooperManager> gameLooperManager,
                   std::shared_ptr<IHardLevelOutOfMovesPlayonVariant> playOnVariant,
                   di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData);

    std::shared_ptr<IHardLevelOutOfMovesPlayonVariant> _playOnVariant;
};

// The time ran out: offers the time play-on bar.
class TickTimeoutMovesPlayOn : public PlayOnTickBase {
  public:
    static constexpr const char* kErrorPrefix = "Vared3AGameplayTicks | ";

    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<di::SignalBus> signalBus,
                   engine::Ref<GameLooperManager> gameLooperManager,
                   di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData,
                   std::shared_ptr<IHardLevelTimeOutPlayonVariant> hardLevelTimeOutPlayonVariant);

    std::shared_ptr<IHardLevelTimeOutPlayonVariant> _hardLevelTimeOutPlayonVariant;
};

// A first bar in front of the two above. It follows the kind of loss in the record: a time
// loss offers the time bar and then TickTimeoutMovesPlayOn, any other the space bar and then
// TickOutOfMovesPlayOn, so a time loss is never offered space that cannot save it. The
// second stage runs inside this routine, so the lose chain's stop stops it too.
class TickShowPlayOnBar : public PlayOnTickBase {
  public:
    static constexpr const char* kErrorPrefix = "Match3GameplayTicks | ";

    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<di::SignalBus> signalBus,
                   engine::Ref<GameLooperManager> gameLooperManager,
                   std::shared_ptr<IHardLevelPlayOnOutOfSpaceVariant> outOfSpaceVariant,
                   std::shared_ptr<IHardLevelPlayOnTimeOutVariant> timeoutVariant,
                   engine::Ref<TickOutOfMovesPlayOn> outOfMovesTick,
                   engine::Ref<TickTimeoutMovesPlayOn> timeoutTick,
                   di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData);

    // The loss being answered is a time loss.
    bool CheckIfTimeout() const;

    std::shared_ptr<IHardLevelPlayOnOutOfSpaceVariant> _outOfSpaceVariant;
    std::shared_ptr<IHardLevelPlayOnTimeOutVariant> _timeoutVariant;
    engine::Ref<TickOutOfMovesPlayOn> _outOfMovesTick;
    engine::Ref<TickTimeoutMovesPlayOn> _timeoutTick;
    bool isTimeout = false;
};

// The single bar of the game-lite flow. A decline (PevSignalPlayOnFail from the bar, or
// SignalPlayOnFail) ends the step, so a declined bar never holds the chain.
class TickShowGameLitePlayOn : public PlayOnTickBase {
  public:
    static constexpr const char* kErrorPrefix = "Match3GameplayTicks | ";

    std::string _barName = "Bar_GameLitePlayOn";

    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<di::SignalBus> signalBus,
                   engine::Ref<GameLooperManager> gameLooperManager,
                   std::shared_ptr<IHardLevelPlayOnVariant> playOnVariant);

    std::shared_ptr<IHardLevelPlayOnVariant> _playOnVariant;
};

}  // namespace pev
