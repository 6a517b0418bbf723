/*
 * Flies coins and stars to their counters and fades the amount text on a separate timeline. Coins
 * are a fixed list of images that leave one by one, and the first landing counts the whole share.
 * A star flight moves only the picture, or copies of it, and counts the share once its sequence is
 * complete. Flight sequences are registered with the base class so that an interruption can stop
 * them, whereas the text sequence is not registered and ends by itself or with the item.
 */
#include "economy/inout/items/currency_in_out.h"

#include <memory>

#include "foundation/routines/wait_for.h"
#include "platform/engine/transform.h"
#include "platform/tween/sequence.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"

namespace pev {
namespace {

// The text sequence takes 0.7 + 1.3 = 2.0 s in all.
constexpr float kTextShowDuration = 0.7f;
constexpr float kTextRiseDuration = 1.3f;
// The star is full size at 0.2 s and rests until 0.4 s, when the spin and the flight start
// together.
constexpr float kStarGrowEnd = 0.2f;
constexpr float kStarFlightStart = 0.4f;

}  // namespace

// Brings the text to full alpha, then lifts the item itself while the text fades. Only the item's
// transform is moved, so a text outside its hierarchy would fade in place.
void AmountTextFadeOut(ConsumableItemInOut& item, engine::Text* text,
                       std::function<void()> onFaded) {
    auto fade = tween::CreateSequence();
    if (text)
        fade.Append(tween::ToAlpha(text, &engine::Text::color, &engine::Text::SetColor, 1.0f,
                                   kTextShowDuration));
    else
        fade.AppendInterval(kTextShowDuration);
    // The move is relative: it adds 1.5 to the height the item has when this step starts.
    fade.Append(
        tween::Move(item.transform(), {0, ConsumableItemInOut::kRiseHeight, 0}, kTextRiseDuration)
            .SetRelative()
            .SetEase(tween::Ease::Linear));
    // Join ties the fade to the move appended just before, so both run over the same 1.3 s.
    if (text)
        fade.Join(tween::ToAlpha(text, &engine::Text::color, &engine::Text::SetColor, 0.0f,
                                 kTextRiseDuration));
    // The sequence dies with the item, so a removed item refreshes nothing.
    fade.OnComplete([text = engine::Ref<engine::Text>(text),
                     itemObject = engine::Ref<engine::GameObject>(item.gameObject()),
                     onFaded = std::move(onFaded)] {
        if (onFaded) onFaded();
        if (!text) return;
        // When the text component sits on the item's own object, only the component goes;
        // destroying the object would take the whole item with it.
        if (text->gameObject() == itemObject.Get())
            engine::Object::Destroy(text.Get());
        else
            engine::Object::Destroy(text->gameObject());
    });
}

IInOutTarget* CurrencyInOut::InOutTarget() {
    return _inOutMapTargetReferenceHolder
               ? _inOutMapTargetReferenceHolder->currencyInOutTarget.Get()
               : nullptr;
}

void CurrencyInOut::SetImageAlfaZero() {
    for (auto& coin : coinImages)
        if (coin) coin->SetColor(engine::Color::white().WithAlpha(0.0f));
}

void CurrencyInOut::CoinAmountTextFadeOut(Callback callback) {
    // The lambda captures the holder and not the item, so it reads no member of the item when it
    // runs.
    AmountTextFadeOut(*this, inoutText.Get(),
                      [holder = _inOutMapTargetReferenceHolder, callback = std::move(callback)] {
                          if (holder && holder->currencyInOutTarget)
                              holder->currencyInOutTarget->CompleteActions();
                          if (callback) callback();
                      });
}

void CurrencyInOut::StartTurnAnimation() {
    // Without frames there is nothing to turn, and the loop would never wait.
    if (mainImgAnimationFrames.empty()) return;
    StartCoroutine(TurnAnimationCor());
}

// The frame count is read once, so the frame list must not shrink while the loop runs. With 8
// frames and a duration of 1.0 s each frame shows for 0.125 s, and index 7 wraps back to 0.
engine::Routine CurrencyInOut::TurnAnimationCor() {
    const auto frames = mainImgAnimationFrames.size();
    // The routine is public and can be started without StartTurnAnimation, so it guards its own
    // division and modulo against zero.
    if (frames == 0) co_return;
    const auto wait = WaitFor::Seconds(coinTurnAnimationDuration / static_cast<float>(frames));
    for (std::size_t index = 0;; index = (index + 1) % frames) {
        for (auto& coin : coinImages)
            if (coin) coin->SetSprite(mainImgAnimationFrames[index].Get());
        co_yield wait;
    }
}

void CurrencyInOut::HideCoins() {
    for (auto& coin : coinImages)
        if (coin) coin->gameObject()->SetActive(false);
}

// With five coins in a default flight the callback runs once, at the first landing, while the
// finish event and the target's reaction come five times. A successive flight raises neither of
// those.
void CurrencyInOut::CoinLanding(engine::Image* coin, const Callback& callback, bool successive) {
    if (!_firstLanded) {
        _firstLanded = true;
        if (callback) callback();
    }
    // The burst itself is made from uiEffect; particle only decides whether there is one, so both
    // must be set.
    if (particle) BurstEffectAt(coin->transform()->position());
    PlaySound(kLandingSound);
    if (!successive) {
        RaiseMoveFinish();
        if (auto* target = InOutTarget()) target->InOutActions();
    }
    coin->gameObject()->SetActive(false);
}

engine::Routine CurrencyInOut::PlayDefaultAnimation(Callback callback, engine::Transform* target) {
    engine::Ref<CurrencyInOut> self(this);
    auto flight = tween::CreateSequence();
    // Paused while it is being filled, so no coin starts before the staggering is complete. The
    // early return has to kill it, since it would otherwise stay paused.
    flight.Pause();
    SetTextVisible(false);
    IInOutTarget* ownTarget = InOutTarget();
    engine::Vector3 point;
    if (!ResolveTargetPoint(target, ownTarget, callback, point)) {
        flight.Kill();
        co_return;
    }
    Enable();
    RaiseMoveStart();
    // The text was hidden before the item was enabled and is shown again only once a target is
    // certain.
    SetTextVisible(true);
    StartTurnAnimation();
    const float duration = FlightTime(transform()->position(), point);
    SetIsMoving(true);
    // Runs beside the flight on its own clock; the routine does not wait for it.
    CoinAmountTextFadeOut();
    const float interval = Values().moveAnimationInterval;
    // Join then prepend a pause: each coin leaves one interval before the one listed before
    // it, so the last coin of the list leaves first.
    for (auto& coin : coinImages) {
        if (!coin) continue;
        flight.Join(tween::Move(coin->transform(), point, duration)
                        .SetEase(MoveEase())
                        .OnComplete([this, coin, callback] {
                            if (coin) CoinLanding(coin.Get(), callback, false);
                        }));
        // Each prepended pause pushes back the coins already added. With coins A, B and C and an
        // interval of 0.1 s, C leaves at 0.1, B at 0.2 and A at 0.3; a 0.5 s move then lands C at
        // 0.6 and A at 0.8. C is the landing that runs the callback.
        flight.PrependInterval(interval);
    }
    KeepFlightTween(flight);
    flight.Play();
    co_yield flight.WaitForCompletion();
    if (!self) co_return;
    // Coins stay marked moving until the item is gone.
    RemoveLater(kRemovalDelayMilliseconds,
                [](ConsumableItemInOut& item) { item.SetIsMoving(false); });
}

// The amount is ignored: the number of coins flown is the number of images in the list, whatever
// the reward is.
engine::Routine CurrencyInOut::PlaySuccessiveAnimation(Callback callback, std::int64_t,
                                                       engine::Vector3 target) {
    engine::Ref<CurrencyInOut> self(this);
    BeginSuccessiveFlight();
    HideCoins();
    for (auto& coin : coinImages)
        if (coin) coin->transform()->SetLocalPosition({0, 0, 0});
    StartTurnAnimation();
    const auto& values = Values();
    tween::Tween lastMove;
    for (auto& coin : coinImages) {
        if (!coin) continue;
        coin->gameObject()->SetActive(true);
        lastMove = tween::Move(coin->transform(), target, values.successiveMoveDuration)
                       .SetEase(SuccessiveMoveEase())
                       .OnComplete([this, coin, callback] {
                           if (coin) CoinLanding(coin.Get(), callback, true);
                       });
        KeepFlightTween(lastMove);
        // A coin can still be flying when the next one leaves, if the move lasts longer than this
        // interval.
        co_yield WaitFor::Seconds(values.inoutIntervalTime);
        if (!self || Killed()) co_return;
    }
    // Gives bursts time to play, since they are children of the item and would vanish with it.
    co_yield WaitFor::Seconds(ParticleDuration());
    if (!self || Killed()) co_return;
    // Coins still in the air land first: cut off, their share would never be counted.
    co_yield lastMove.WaitForCompletion();
    if (!self || Killed()) co_return;
    engine::Object::Destroy(gameObject());
}

void CurrencyInOut::KillInOut() {
    SetIsMoving(false);
    KillFlightTweens();
    // The counter is brought up to date here, without waiting for the text sequence to end. The
    // flight's callback is not run from here.
    if (_inOutMapTargetReferenceHolder && _inOutMapTargetReferenceHolder->currencyInOutTarget)
        _inOutMapTargetReferenceHolder->currencyInOutTarget->CompleteActions();
    // The coins are separate images, so they are hidden one by one and not through inoutTexture.
    HideCoins();
    BurstEffectAt(transform()->position());
    RemoveLater(kKillRemovalDelayMilliseconds);
}

IInOutTarget* MetaCurrencyInOut::InOutTarget() {
    return _inOutMapTargetReferenceHolder
               ? _inOutMapTargetReferenceHolder->metaCurrencyInOutTarget.Get()
               : nullptr;
}

void MetaCurrencyInOut::StarAmountTextFadeOut(Callback callback) {
    SetTextVisible(true);
    AmountTextFadeOut(*this, inoutText.Get(), std::move(callback));
}

// The item stays behind while its picture grows, spins and flies. The landing work waits for the
// whole sequence: with a flight of 1.0 s and a rotateDuration of 1.5 s the star arrives at 1.4 s,
// but the callback runs at 1.9 s.
engine::Routine MetaCurrencyInOut::PlayDefaultAnimation(Callback callback,
                                                        engine::Transform* target) {
    engine::Ref<MetaCurrencyInOut> self(this);
    IInOutTarget* ownTarget = InOutTarget();
    engine::Vector3 point;
    if (!ResolveTargetPoint(target, ownTarget, callback, point)) {
        co_return;
    }
    // Scaled to zero before Enable(), so the star does not flash at full size before it grows.
    if (inoutTexture) inoutTexture->transform()->SetLocalScale(0.0f);
    Enable();
    RaiseMoveStart();
    const float duration = FlightTime(transform()->position(), point);
    StarAmountTextFadeOut();
    SetIsMoving(true);
    const auto& values = Values();
    auto flight = tween::CreateSequence();
    if (inoutTexture) {
        auto* picture = inoutTexture->transform();
        flight.Insert(0.0f, tween::Scale(picture, 1.0f, kStarGrowEnd));
        flight.Insert(kStarFlightStart,
                      tween::LocalRotate(picture, {0, 0, values.rotationAngle},
                                         values.rotateDuration, tween::RotateMode::Fast));
        flight.Insert(kStarFlightStart, tween::Move(picture, point, duration).SetEase(MoveEase()));
    } else {
        // Without a picture the sequence still lasts as long as the flight would, so the share is
        // counted at about the same time.
        flight.AppendInterval(kStarFlightStart + duration);
    }
    engine::Ref<IInOutTarget> reacting(ownTarget);
    flight.OnComplete([this, self, point, callback, reacting] {
        if (!self) return;
        if (particle) {
            if (uiEffect) uiEffect->transform()->SetPosition(point);
            particle->Play();
        }
        PlaySound(kLandingSound);
        SetTextureVisible(false);
        SetTextVisible(false);
        if (callback) callback();
        RaiseMoveFinish();
        if (reacting) reacting->InOutActions();
    });
    KeepFlightTween(flight);
    co_yield flight.WaitForCompletion();
    if (!self) co_return;
    EndDefaultFlight();
}

// One copy flies per unit of the count, staggered like the coins. With a count of 3, an interval
// of 0.2 s and a move of 0.5 s, copies leave at 0.2, 0.4 and 0.6 s and the sequence ends at 1.1 s.
engine::Routine MetaCurrencyInOut::PlaySuccessiveAnimation(Callback callback, std::int64_t count,
                                                           engine::Vector3 target) {
    engine::Ref<MetaCurrencyInOut> self(this);
    BeginSuccessiveFlight();
    // The picture is already hidden here, but its transform still gives the place where the star
    // stood.
    const engine::Vector3 start =
        inoutTexture ? inoutTexture->transform()->position() : transform()->position();
    const auto& values = Values();
    auto flight = tween::CreateSequence();
    for (auto* star : CopyTexture(count, start)) {
        star->SetActive(true);
        engine::Ref<engine::GameObject> landed(star);
        flight.Join(tween::Move(star->transform(), target, values.successiveMoveDuration)
                        .SetEase(SuccessiveMoveEase())
                        .OnComplete([this, landed] {
                            if (!landed) return;
                            if (particle) BurstEffectAt(landed->transform()->position());
                            PlaySound(kLandingSound);
                            landed->SetActive(false);
                        }));
        flight.PrependInterval(values.inoutIntervalTime);
    }
    KeepFlightTween(flight);
    co_yield flight.WaitForCompletion();
    // An interrupted flight returns before the callback, so its share is not counted by this
    // routine.
    if (!self || Killed()) co_return;
    if (callback) callback();
    co_yield WaitFor::Seconds(ParticleDuration());
    if (!self || Killed()) co_return;
    engine::Object::Destroy(gameObject());
}

void MetaCurrencyInOut::KillInOut() {
    // During a default flight the star is where the picture is and not where the item is, so the
    // burst follows the picture.
    KillWithBurstAt(inoutTexture ? inoutTexture->transform()->position() : transform()->position());
}

}  // namespace pev
