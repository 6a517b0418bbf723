#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/tween/tween_core.h"

namespace pev::tween::detail {

// A timeline of nested tweens and callbacks. Moving along it brings each nested tween to
// its own local time:
// - forward, the nested tweens that end by the new time are brought to their end first,
//   in the order they end; then the ones still running, in the order they were added, so
//   the later-added one wins a property that two of them drive at once;
// - backward (a yoyo pass, a rewind), the ones now before their start go back to their
//   start values, latest start first; then the ones still running. Backward moves fire no
//   callbacks; callbacks and nested completions fire again on each forward pass.
// A sequence can't change once it has started or is nested in another one.
class SequenceCore final : public TweenCore {
  public:
    SequenceCore();
    ~SequenceCore() override;

    void Append(const std::shared_ptr<TweenCore>& tween);
    void Join(const std::shared_ptr<TweenCore>& tween);
    void Insert(double at, const std::shared_ptr<TweenCore>& tween);
    void Prepend(const std::shared_ptr<TweenCore>& tween);
    void AppendInterval(double seconds);
    void PrependInterval(double seconds);
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(double at, std::function<void()> callback);

    bool TargetLost() const override;
    void Rewind() override;
    std::size_t ChildCount() const { return children_.size(); }

  protected:
    void ApplyAt(double cycleTime, std::int64_t cycle, bool cycleEnd, MoveMode mode) override;
    Ease WhenUnset() const override { return Ease::Linear; }
    void OnKilled() override;

  private:
    struct Child {
        std::shared_ptr<TweenCore> tween;  // null for a callback
        Callback callback;
        double start = 0.0;
        double length = 0.0;
        std::uint32_t index = 0;
        bool touched = false;  // moved since it was last before its start
        bool done = false;     // reached its end in this pass
    };

    bool CanChange(std::string_view what) const;
    bool Adopt(const std::shared_ptr<TweenCore>& tween, std::string_view what);
    void Place(const std::shared_ptr<TweenCore>& tween, double at);
    void PlaceCallback(std::function<void()> callback, double at);
    void ReserveScratch();
    static double CheckedTime(double seconds, std::string_view what);
    bool SweepForward(double time, MoveMode mode, const RunToken& token);
    void SweepBackward(double time);

    std::vector<Child> children_;
    std::vector<Child*> finishing_;
    std::vector<Child*> running_;
    double timeline_ = 0.0;
    double lastStart_ = 0.0;
    std::int64_t lastCycle_ = 0;
    std::uint32_t nextIndex_ = 0;
};

}  // namespace pev::tween::detail
