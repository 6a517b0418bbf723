#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/engine/math/color.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/tween/value_tween.h"

namespace pev::tween {

namespace detail {
// Registers a new tween with TweenManager::Current() and hands out its handle.
Tween Launch(std::shared_ptr<TweenCore> core);
void LogNullTarget(std::string_view what);

template <class G>
using GetterValue = std::decay_t<std::invoke_result_t<G&>>;
template <class C, class G>
using MemberValue = std::decay_t<std::invoke_result_t<G&, C&>>;
}  // namespace detail

// A tween of any property through a getter and a setter; the value type is what the
// getter returns (float, double, int, Vector2/3/4, Color). Not linked to anything: set a
// target when the getter or setter reaches an object that may die.
template <class G, class S>
requires Tweenable<detail::GetterValue<G>> Tween
To(G getter, S setter, std::type_identity_t<detail::GetterValue<G>> end, float duration) {
    using T = detail::GetterValue<G>;
    std::function<T()> get(std::move(getter));
    std::function<void(T)> set(std::move(setter));
    if (!get || !set) {
        detail::LogNullTarget("To");
        return {};
    }
    return detail::Launch(
        std::make_shared<detail::ValueTween<T>>(std::move(get), std::move(set), end, duration));
}

// Only the alpha of a colour property; the other channels are read afresh at each move,
// so a colour tween running alongside keeps them.
Tween ToAlpha(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
              float alpha, float duration);

// A tween of an engine object's property through its own getter and setter (member
// function pointers, or callables taking the object), linked to the object: it dies with
// it and Kill(object) reaches it. This is how components plug in:
//   tween::To(image, &Image::fillAmount, &Image::SetFillAmount, 1.0f, 0.5f);
template <class C, class G, class S>
requires std::is_base_of_v<engine::Object, C> && Tweenable<detail::MemberValue<C, G>> Tween
To(C* target, G getter, S setter, std::type_identity_t<detail::MemberValue<C, G>> end,
   float duration) {
    using T = detail::MemberValue<C, G>;
    if (!target) {
        detail::LogNullTarget("To");
        return {};
    }
    engine::Ref<C> ref(target);
    Tween tween = To(
        [ref, getter]() -> T {
            C* c = ref.Get();
            return c ? static_cast<T>(std::invoke(getter, *c)) : T{};
        },
        [ref, setter](T value) {
            if (C* c = ref.Get()) std::invoke(setter, *c, value);
        },
        end, duration);
    tween.SetTarget(target);
    return tween;
}

//   tween::ToAlpha(image, &Image::color, &Image::SetColor, 0.0f, 0.2f);
template <class C, class G, class S>
requires std::is_base_of_v<engine::Object, C> &&
    std::is_same_v<detail::MemberValue<C, G>, engine::Color>
        Tween ToAlpha(C* target, G getter, S setter, float alpha, float duration) {
    if (!target) {
        detail::LogNullTarget("ToAlpha");
        return {};
    }
    engine::Ref<C> ref(target);
    Tween tween = ToAlpha(
        [ref, getter]() -> engine::Color {
            C* c = ref.Get();
            return c ? static_cast<engine::Color>(std::invoke(getter, *c)) : engine::Color{};
        },
        [ref, setter](engine::Color value) {
            if (C* c = ref.Get()) std::invoke(setter, *c, value);
        },
        alpha, duration);
    tween.SetTarget(target);
    return tween;
}

// Top-level tweens by target (a sequence counts by its own target only); each returns
// how many tweens it reached.
int Kill(const engine::Object* target, bool complete = false);
int Complete(const engine::Object* target);
int Pause(const engine::Object* target);
int Play(const engine::Object* target);
int KillAll(bool complete = false);
int PauseAll();
int PlayAll();

}  // namespace pev::tween
