#pragma once

#include <any>
#include <functional>
#include <vector>

namespace pev {

// The hub of the level-loading fades: three events without arguments. Listeners are
// methods of their owners, so an owner removes exactly what it added.
class LoadingEffectEventHandler {
  public:
    // One listener: a method of a target object. Two listeners are equal when they name the
    // same object and the same method.
    class Listener {
      public:
        template <class T>
        Listener(T* target, void (T::*method)())
            : target_(target),
              method_(method),
              sameMethod_(&SameMethod<T>),
              call_([target, method] { (target->*method)(); }) {}

        void operator()() const { call_(); }
        friend bool operator==(const Listener& a, const Listener& b) {
            return a.target_ == b.target_ && a.sameMethod_ == b.sameMethod_ &&
                   a.sameMethod_(a.method_, b.method_);
        }

      private:
        template <class T>
        static bool SameMethod(const std::any& a, const std::any& b) {
            using Method = void (T::*)();
            const Method* x = std::any_cast<Method>(&a);
            const Method* y = std::any_cast<Method>(&b);
            return x && y && *x == *y;
        }

        const void* target_;
        std::any method_;
        bool (*sameMethod_)(const std::any&, const std::any&);
        std::function<void()> call_;
    };

    // Each invokes its event's listeners in the order they were added; with none it does
    // nothing. A listener removed during a call is still called this once, as the list is
    // taken when the call starts.
    void FireRetryGame() const { Invoke(OnRetryGame); }
    void FireStartGame() const { Invoke(OnStartGame); }
    void FireFadeOut() const { Invoke(OnFadeOut); }

    void AddRetryEventListener(Listener listener) { OnRetryGame.push_back(std::move(listener)); }
    void RemoveRetryEventListener(const Listener& listener) { Remove(OnRetryGame, listener); }
    void AddStartEventListener(Listener listener) { OnStartGame.push_back(std::move(listener)); }
    void RemoveStartEventListener(const Listener& listener) { Remove(OnStartGame, listener); }
    void AddFadeOutEventListener(Listener listener) { OnFadeOut.push_back(std::move(listener)); }
    void RemoveFadeOutEventListener(const Listener& listener) { Remove(OnFadeOut, listener); }

  private:
    static void Invoke(const std::vector<Listener>& listeners);
    // Removes the last occurrence, as an added listener may be listed twice.
    static void Remove(std::vector<Listener>& listeners, const Listener& listener);

    std::vector<Listener> OnRetryGame;
    std::vector<Listener> OnStartGame;
    std::vector<Listener> OnFadeOut;
};

}  // namespace pev
