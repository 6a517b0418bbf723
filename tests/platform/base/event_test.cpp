#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/event.h"

namespace pev {
namespace {

// Three handlers "a", "b", "c" on one event; `during` runs inside the handler named in
// `when` on the first raise. Each case lists who ran in the first and the second raise.
struct World {
    std::unique_ptr<Event<int>> event = std::make_unique<Event<int>>();
    std::vector<Subscription> subs;
    std::vector<std::string> ran;
    Subscription late;
};

struct Case {
    const char* name;
    const char* when;
    std::function<void(World&)> during;
    std::vector<std::string> first;
    std::vector<std::string> second;
};

TEST(EventTest, ChangesDuringARaise) {
    const std::vector<Case> cases = {
        {"nothing", "b", [](World&) {}, {"a", "b", "c"}, {"a", "b", "c"}},
        {"unsubscribe self", "b", [](World& w) { w.subs[1].Reset(); }, {"a", "b", "c"}, {"a", "c"}},
        {"unsubscribe a later handler",
         "a",
         [](World& w) { w.subs[2].Reset(); },
         {"a", "b"},
         {"a", "b"}},
        {"unsubscribe an earlier handler",
         "c",
         [](World& w) { w.subs[0].Reset(); },
         {"a", "b", "c"},
         {"b", "c"}},
        {"subscribe a new handler",
         "b",
         [](World& w) { w.late = w.event->Subscribe([&w](int) { w.ran.push_back("late"); }); },
         {"a", "b", "c"},
         {"a", "b", "c", "late"}},
        {"subscribe then unsubscribe a new handler",
         "b",
         [](World& w) {
             w.late = w.event->Subscribe([&w](int) { w.ran.push_back("late"); });
             w.late.Reset();
         },
         {"a", "b", "c"},
         {"a", "b", "c"}},
        {"clear the event", "a", [](World& w) { w.event->Clear(); }, {"a"}, {}},
        {"destroy the event", "b", [](World& w) { w.event.reset(); }, {"a", "b"}, {}},
        {"raise again inside",
         "b",
         [](World& w) {
             w.ran.push_back("[");
             w.event->Invoke(1);
             w.ran.push_back("]");
         },
         {"a", "b", "[", "a", "b", "c", "]", "c"},
         {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        bool fired = false;
        for (const char* name : {"a", "b", "c"}) {
            std::string n = name;
            w.subs.push_back(w.event->Subscribe([&w, &c, &fired, n](int round) {
                w.ran.push_back(n);
                if (round == 0 && !fired && n == c.when) {
                    fired = true;
                    c.during(w);
                }
            }));
        }
        w.event->Invoke(0);
        EXPECT_EQ(w.ran, c.first);
        w.ran.clear();
        if (w.event) w.event->Invoke(2);
        EXPECT_EQ(w.ran, c.second);
        // Every subscription ends safely, whatever became of the event.
        w.subs.clear();
        w.late.Reset();
        if (w.event) {
            EXPECT_TRUE(w.event->Empty());
        }
    }
}

TEST(EventTest, SubscriptionsOutliveTheEventAndFollowAMove) {
    int calls = 0;
    Subscription outliving;
    {
        Event<> gone;
        outliving = gone.Subscribe([&] { ++calls; });
    }
    outliving.Reset();  // the event is gone: nothing to remove, nothing breaks

    Event<> source;
    Subscription a = source.Subscribe([&] { calls += 1; });
    Subscription b = source.Subscribe([&] { calls += 10; });
    Event<> moved(std::move(source));
    source.Invoke();  // the moved-from event is empty and still usable
    EXPECT_EQ(calls, 0);
    moved.Invoke();
    EXPECT_EQ(calls, 11);
    a.Reset();  // the subscription removes its handler from where the event went
    EXPECT_EQ(moved.Count(), 1u);
    Event<> assigned;
    assigned = std::move(moved);
    assigned.Invoke();
    EXPECT_EQ(calls, 21);
    Subscription again = source.Subscribe([&] { calls += 100; });
    source.Invoke();
    EXPECT_EQ(calls, 121);
}

TEST(EventTest, AHandlerMayOwnAnotherSubscriptionOfItsEvent) {
    int calls = 0;
    Event<> e;
    auto inner = std::make_shared<Subscription>(e.Subscribe([&] { calls += 1; }));
    Subscription outer = e.Subscribe([&calls, inner] { calls += 10; });
    inner.reset();  // only the outer handler keeps it now
    e.Invoke();
    EXPECT_EQ(calls, 11);
    outer.Reset();  // ends the outer handler, whose capture ends the inner one
    EXPECT_TRUE(e.Empty());

    // The same while the event clears, and while it is destroyed.
    auto kept = std::make_shared<Subscription>(e.Subscribe([] {}));
    e.Subscribe([kept] {}).Release();
    kept.reset();
    e.Clear();
    EXPECT_TRUE(e.Empty());
    {
        Event<> dying;
        auto owned = std::make_shared<Subscription>(dying.Subscribe([] {}));
        dying.Subscribe([owned] {}).Release();
    }
}

TEST(EventTest, AThrowingHandlerLeavesTheEventConsistent) {
    Event<> e;
    int after = 0;
    Subscription thrower;
    thrower = e.Subscribe([&] {
        thrower.Reset();
        throw std::runtime_error("broke");
    });
    Subscription counter = e.Subscribe([&] { ++after; });
    EXPECT_THROW(e.Invoke(), std::runtime_error);
    EXPECT_EQ(e.Count(), 1u);  // the removal made during the raise was still compacted
    e.Invoke();
    EXPECT_EQ(after, 1);
}

TEST(EventTest, ASinkSubscribesToItsEvent) {
    Event<const std::string&> e;
    std::string seen;
    EventSink<const std::string&> sink = e.AsSink();
    Subscription s = sink.Subscribe([&](const std::string& v) { seen = v; });
    e.Invoke("raised by the owner");
    EXPECT_EQ(seen, "raised by the owner");
}

TEST(EventTest, AGuardedRaiseHandsEachFailureOverAndCallsTheRest) {
    Event<int> e;
    std::vector<std::string> calls;
    Subscription a = e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    Subscription thrower = e.Subscribe([&](int) {
        thrower.Reset();  // removed during the raise it fails in
        throw std::runtime_error("broke");
    });
    Subscription c = e.Subscribe([&](int v) { calls.push_back("c" + std::to_string(v)); });
    std::vector<std::string> errors;
    e.InvokeGuarded(
        [&](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& ex) {
                errors.push_back(ex.what());
            }
        },
        7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "c7"}));
    EXPECT_EQ(errors, std::vector<std::string>{"broke"});
    EXPECT_EQ(e.Count(), 2u);
}

}  // namespace
}  // namespace pev
