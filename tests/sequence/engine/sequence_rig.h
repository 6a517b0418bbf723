#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/event.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/debug.h"
#include "platform/engine/time.h"
#include "platform/tasks/frame_tasks.h"
#include "sequence/engine/new_sequence_element.h"
#include "sequence/engine/sequence_manager.h"
#include "startup/signals/sequence_signals.h"
#include "startup/signals/ui_signals.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev::test {

using Journal = std::vector<std::string>;

// An element driven by the test: it notes its start, its kills and whether it was asked for
// an action in the shared journal, and then completes at once, fails at once, or waits for
// the test's word.
class ScriptedElement : public NewSequenceElement {
  public:
    enum class Mode { Completes, Fails, Waits };

    ScriptedElement(std::string name, std::shared_ptr<Journal> journal, Mode mode,
                    bool hasAction = true)
        : name_(std::move(name)),
          journal_(std::move(journal)),
          mode_(mode),
          hasAction_(hasAction) {}

    std::string Name() const override { return name_; }
    bool HasAction() override {
        journal_->push_back("asked " + name_);
        return hasAction_;
    }
    tasks::FrameTask<> StartTaskAsync(tasks::CancellationToken token) override {
        journal_->push_back("start " + name_);
        startedAt.push_back(engine::Time::timeAsDouble());
        lastToken = token;
        if (mode_ == Mode::Completes) return tasks::FrameTasks::CompletedTask();
        if (mode_ == Mode::Fails)
            return tasks::FrameTasks::FromException(
                std::make_exception_ptr(std::runtime_error(name_ + " broke")));
        CompletionSource = tasks::FrameTaskCompletionSource<>();
        return CompletionSource.Task();
    }
    void KillElement() override { journal_->push_back("kill " + name_); }

    void Finish() { CompletionSource.TrySetResult(); }
    void Fail(const std::string& what) {
        CompletionSource.TrySetException(std::make_exception_ptr(std::runtime_error(what)));
    }
    // Gives up as an element watching the run's token does.
    void GiveUp() { CompletionSource.TrySetCanceled(lastToken); }
    bool Waiting() const { return CompletionSource.Status() == tasks::FrameTaskStatus::Pending; }

    std::vector<double> startedAt;
    tasks::CancellationToken lastToken;

  private:
    std::string name_;
    std::shared_ptr<Journal> journal_;
    Mode mode_;
    bool hasAction_;
};

// A manager on a bus with the kill signal, under the manual clock (64 frames a second, so
// delays land on exact frames). The journal interleaves the sequence's log lines, the
// manager's events and what the elements note.
class SequenceRig {
  public:
    static constexpr double kFrame = 1.0 / 64.0;

    SequenceRig() : world(kFrame) {
        bus->DeclareSignal<ISequenceElementKillTrigger::SequenceElementKill>();
        bus->DeclareSignal<ILoadingEffectEvent::OnFadeOut>();
        lines = engine::Debug::LogMessageReceived().Subscribe(
            [this](const std::string& message, const std::string&, engine::LogType) {
                if (message.rfind("Sequence", 0) == 0 || message.rfind("Sub Sequence", 0) == 0)
                    journal->push_back(message);
                if (onLine) onLine(message);
            });
        events += manager->OnSequenceCanceled().Subscribe(
            [this] { journal->push_back("event Canceled"); });
        events += manager->OnSequenceCompleted().Subscribe(
            [this](const std::string& n) { journal->push_back("event Completed(" + n + ")"); });
        events +=
            manager->OnSequenceFreeze().Subscribe([this] { journal->push_back("event Freeze"); });
        events += manager->OnSequenceContinue().Subscribe(
            [this] { journal->push_back("event Continue"); });
    }
    ~SequenceRig() {
        // A run still waiting on an element holds it; let every one end.
        onLine = {};
        for (auto& element : made) element->Finish();
        world.RunFrames(2);
    }

    std::shared_ptr<ScriptedElement> Element(
        const std::string& name, ScriptedElement::Mode mode = ScriptedElement::Mode::Completes,
        bool hasAction = true) {
        auto element = std::make_shared<ScriptedElement>(name, journal, mode, hasAction);
        made.push_back(element);
        return element;
    }
    // Starts a run of "Map" on the rig's token and keeps its task.
    void Start(std::optional<SequenceElementList> elements, int appendDelayMS = 0) {
        run.emplace(manager->StartSequence("Map", std::move(elements), cts.Token(), appendDelayMS));
    }
    tasks::FrameTaskStatus RunStatus() const { return run->Status(); }
    void Kill() { bus->Fire<ISequenceElementKillTrigger::SequenceElementKill>(); }
    void Frames(int n) { world.RunFrames(n); }
    // Runs frames up to `seconds` of game time since the rig began.
    void RunTo(double seconds) {
        while (engine::Time::timeAsDouble() < seconds - 1e-9) world.RunFrame();
    }
    // What the run failed with (read, so it is not reported as unobserved); empty otherwise.
    std::string RunError() const {
        const auto& state = run->StatePtr();
        state->MarkObserved();
        if (!state->Error()) return "";
        try {
            std::rethrow_exception(state->Error());
        } catch (const std::exception& e) {
            return e.what();
        }
    }
    // Everything journalled so far, and forgets it.
    Journal Take() { return std::exchange(*journal, {}); }

    EngineWorld world;
    LogCapture log;
    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    std::shared_ptr<SequenceManager> manager = std::make_shared<SequenceManager>(bus);
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::function<void(const std::string&)> onLine;
    tasks::CancellationTokenSource cts;
    std::optional<tasks::FrameTask<>> run;
    std::vector<std::shared_ptr<ScriptedElement>> made;
    Subscription lines;
    SubscriptionBag events;
};

}  // namespace pev::test
