/*
 * These tests check a signal bus that keys each signal by its exact C++ type and delivers it at
 * once, in the order of subscription. A signal has to be declared before it is fired or subscribed
 * to; misuse is logged and reported through the return value, not thrown. Handlers are either
 * callables, removed through the Subscription they return, or an object with a member function,
 * removed by naming the same pair again. The last two tests cover a subscription that outlives its
 * bus, and a bus installed in a container and shared with its child.
 */
#include "platform/di/signal_bus.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/di/signal_bus_installer.h"
#include "support/log_capture.h"

namespace pev::di {
namespace {

// Empty types that serve only as template arguments, to make two distinct signals out of one
// template.
struct MagnetController {};
struct UndoController {};
// T is not used in the data. It only gives each instantiation its own type, and so its own
// handlers on the bus.
template <class T>
struct SignalEnableBoosterButton {
    bool enable = false;
};
struct SignalPlayOnSuccess {
    bool withCoin = false;
};
struct SignalGameQuit {};
// A family of signals grouped by a marker interface.
struct IGameWinEvent {
    struct GameWinEvent {
        std::string LevelCode;
        int currentLevel = 0;
    };
};

class SignalBusTest : public ::testing::Test {
  protected:
    SignalBus bus;
    std::vector<std::string> heard;
};

TEST_F(SignalBusTest, EachExactTypeIsItsOwnSignal) {
    bus.DeclareSignal<SignalEnableBoosterButton<MagnetController>>();
    bus.DeclareSignal<SignalEnableBoosterButton<UndoController>>();
    bus.DeclareSignal<IGameWinEvent::GameWinEvent>();
    auto magnet = bus.Subscribe<SignalEnableBoosterButton<MagnetController>>([&](const auto& s) {
        heard.push_back(std::string("magnet ") + (s.enable ? "on" : "off"));
    });
    // A handler may also take no argument when it has no use for the signal's data.
    auto undo =
        bus.Subscribe<SignalEnableBoosterButton<UndoController>>([&] { heard.push_back("undo"); });
    auto win = bus.Subscribe<IGameWinEvent::GameWinEvent>(
        [&](const IGameWinEvent::GameWinEvent& s) { heard.push_back(s.LevelCode); });

    // "undo" stays out of the list below, although both signals come from the same template and
    // have the same field.
    EXPECT_TRUE(bus.Fire(SignalEnableBoosterButton<MagnetController>{true}));
    bus.Fire(IGameWinEvent::GameWinEvent{"L12", 12});
    EXPECT_EQ(heard, (std::vector<std::string>{"magnet on", "L12"}));
}

TEST_F(SignalBusTest, UndeclaredIsAnErrorAndUnheardIsDropped) {
    test::LogCapture log;
    // Firing an undeclared signal returns false and logs its full type name, namespaces included.
    EXPECT_FALSE(bus.Fire(SignalPlayOnSuccess{}));
    EXPECT_TRUE(log.ContainsExact(
        "Fired undeclared signal 'pev::di::(anonymous namespace)::SignalPlayOnSuccess'"));
    // The refused handler is not kept for later: the signal is declared and fired further down,
    // and heard is still empty at the end.
    auto sub = bus.Subscribe<SignalPlayOnSuccess>([&] { heard.push_back("x"); });
    EXPECT_FALSE(sub.Active());
    EXPECT_TRUE(log.Contains("Subscribed to undeclared signal"));

    log.Clear();
    bus.DeclareSignal<SignalPlayOnSuccess>();
    bus.DeclareSignal<SignalGameQuit>().OptionalSubscriber();
    // A declared signal without handlers counts as fired, and by default nothing is logged.
    EXPECT_TRUE(bus.Fire<SignalPlayOnSuccess>());
    EXPECT_TRUE(log.Entries().empty());

    // The warning about unheard signals is a setting; optional-subscriber ones never warn.
    bus.SetWarnOnUnheardSignals(true);
    bus.Fire<SignalPlayOnSuccess>();
    bus.Fire<SignalGameQuit>();
    // Two signals went unheard but only SignalPlayOnSuccess warns, since SignalGameQuit was
    // declared with an optional subscriber.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Warning);
    EXPECT_TRUE(heard.empty());
}

TEST_F(SignalBusTest, ValueSignalsArriveAsCopies) {
    bus.DeclareSignal<IGameWinEvent::GameWinEvent>();
    // Taking the signal by value gives this handler its own copy, so its edit reaches neither the
    // next handler nor the object that was fired.
    auto a = bus.Subscribe<IGameWinEvent::GameWinEvent>([&](IGameWinEvent::GameWinEvent copy) {
        copy.LevelCode = "changed";
        heard.push_back(copy.LevelCode);
    });
    auto b = bus.Subscribe<IGameWinEvent::GameWinEvent>(
        [&](const IGameWinEvent::GameWinEvent& s) { heard.push_back(s.LevelCode); });
    IGameWinEvent::GameWinEvent fired{"L1", 1};
    bus.Fire(fired);
    EXPECT_EQ(heard, (std::vector<std::string>{"changed", "L1"}));
    EXPECT_EQ(fired.LevelCode, "L1");
}

TEST_F(SignalBusTest, DispatchRunsOverASnapshotInSubscriptionOrder) {
    bus.DeclareSignal<SignalGameQuit>();
    bus.DeclareSignal<SignalPlayOnSuccess>();
    // Declared ahead of the handlers because the first lambda captures them by reference and
    // changes them while the bus is dispatching.
    Subscription first, second, third, added;
    first = bus.Subscribe<SignalGameQuit>([&] {
        heard.push_back("first");
        first.Reset();  // removes itself
        third.Reset();  // removes a later handler before it ran
        added = bus.Subscribe<SignalGameQuit>([&] { heard.push_back("added"); });
        bus.Fire<SignalPlayOnSuccess>();  // a nested fire is delivered at once
    });
    second = bus.Subscribe<SignalGameQuit>([&] { heard.push_back("second"); });
    third = bus.Subscribe<SignalGameQuit>([&] { heard.push_back("third"); });
    auto nested = bus.Subscribe<SignalPlayOnSuccess>([&] { heard.push_back("nested"); });

    // The pass starts with first, second and third. "first" runs, removes itself and third, adds a
    // new handler, and its nested fire puts "nested" ahead of "second". The removed third is
    // skipped, and the added handler waits because it was not there when the pass began. The next
    // fire therefore finds second and added.
    bus.Fire<SignalGameQuit>();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "nested", "second"}));
    heard.clear();
    bus.Fire<SignalGameQuit>();
    EXPECT_EQ(heard, (std::vector<std::string>{"second", "added"}));
}

struct Listener {
    void OnPlayOn(const SignalPlayOnSuccess& s) { heard.push_back(s.withCoin ? "coin" : "free"); }
    void OnQuit() { heard.push_back("quit"); }
    std::vector<std::string> heard;
};

TEST_F(SignalBusTest, TargetAndMethodIdentifyAHandler) {
    test::LogCapture log;
    bus.DeclareSignal<SignalPlayOnSuccess>();
    bus.DeclareSignal<SignalGameQuit>();
    Listener a, b;
    // The returned Subscription is dropped here, yet the handler stays: a target and method pair
    // remains subscribed until it is unsubscribed.
    bus.Subscribe<SignalPlayOnSuccess>(&a, &Listener::OnPlayOn);
    bus.Subscribe<SignalPlayOnSuccess>(&b, &Listener::OnPlayOn);
    bus.Subscribe<SignalGameQuit>(&a, &Listener::OnQuit);
    // The same target, method and signal as above, so this is logged and not added; the count
    // stays at two, one for a and one for b.
    bus.Subscribe<SignalPlayOnSuccess>(&a, &Listener::OnPlayOn);
    EXPECT_TRUE(log.Contains("Handler already subscribed to signal"));
    EXPECT_EQ(bus.SubscriberCount<SignalPlayOnSuccess>(), 2u);

    // Removes exactly one pair: b keeps the same method, and a keeps its handler for the other
    // signal.
    bus.Unsubscribe<SignalPlayOnSuccess>(&a, &Listener::OnPlayOn);
    bus.Fire(SignalPlayOnSuccess{true});
    bus.Fire<SignalGameQuit>();
    EXPECT_EQ(a.heard, (std::vector<std::string>{"quit"}));
    EXPECT_EQ(b.heard, (std::vector<std::string>{"coin"}));

    log.Clear();
    // TryUnsubscribe accepts a handler that is already gone without a word; Unsubscribe logs it.
    bus.TryUnsubscribe<SignalPlayOnSuccess>(&a, &Listener::OnPlayOn);
    EXPECT_TRUE(log.Entries().empty());
    bus.Unsubscribe<SignalPlayOnSuccess>(&a, &Listener::OnPlayOn);
    EXPECT_TRUE(log.Contains("Unsubscribed a handler that is not subscribed"));
    // The listeners are locals and die before the fixture's bus, which refers to them by pointer,
    // so the remaining handlers are taken off first.
    bus.Unsubscribe<SignalGameQuit>(&a, &Listener::OnQuit);
    bus.Unsubscribe<SignalPlayOnSuccess>(&b, &Listener::OnPlayOn);
}

TEST_F(SignalBusTest, HandlerUnsubscribingByKeyDuringDispatchIsSkipped) {
    bus.DeclareSignal<SignalGameQuit>();
    Listener later;
    auto first = bus.Subscribe<SignalGameQuit>(
        [&] { bus.TryUnsubscribe<SignalGameQuit>(&later, &Listener::OnQuit); });
    // Has to be subscribed second: the first handler then removes this one while its turn in the
    // same pass is still to come.
    bus.Subscribe<SignalGameQuit>(&later, &Listener::OnQuit);
    bus.Fire<SignalGameQuit>();
    EXPECT_TRUE(later.heard.empty());
}

TEST(SignalBusLifetime, SubscriptionMayOutliveTheBus) {
    Subscription sub;
    {
        SignalBus bus;
        bus.DeclareSignal<SignalGameQuit>();
        sub = bus.Subscribe<SignalGameQuit>([] {});
        EXPECT_EQ(bus.SubscriberCount<SignalGameQuit>(), 1u);
    }
    // The bus is already destroyed here, so Reset must cope without it.
    sub.Reset();
    SUCCEED();
}

TEST(SignalBusInstallerTest, BusLivesInTheContainerAndIsSharedWithChildren) {
    auto project = Container::Create();
    SignalBusInstaller::Install(*project);
    DeclareSignal<SignalGameQuit>(*project).OptionalSubscriber();
    project->Build();
    auto scene = project->CreateSubContainer();
    scene->Build();
    int heard = 0;
    // The child container has no bus of its own and resolves the parent's, so a signal fired
    // through the project reaches a handler subscribed through the scene.
    auto sub = scene->Resolve<SignalBus>()->Subscribe<SignalGameQuit>([&] { ++heard; });
    project->Resolve<SignalBus>()->Fire<SignalGameQuit>();
    EXPECT_EQ(heard, 1);
    scene->Dispose();
    project->Dispose();
}

}  // namespace
}  // namespace pev::di
