/*
 * This test checks calling component methods by name: methods are registered per class in a shared
 * MessageTable, and SendMessage tries the components of an object and returns how many took the
 * message. A MessageArgument carries several kinds of value at once, and the parameter type of the
 * method picks one. The methods write to g_calls, which is cleared between steps so that each
 * comparison starts empty.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/animation/named_methods.h"
#include "platform/engine/behaviour.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev::engine {
namespace {

std::vector<std::string> g_calls;

class Base : public Behaviour {
  public:
    virtual void Ping() { g_calls.push_back("base"); }
};
class Derived : public Base {
  public:
    void Ping() override { g_calls.push_back("derived"); }
    void Special() { g_calls.push_back("special"); }
};
class Values : public Behaviour {
  public:
    // Multiplied by ten and cut to an int to avoid formatting a float: 1.5 is logged as 15.
    void Scale(float f) { g_calls.push_back("float " + std::to_string(static_cast<int>(f * 10))); }
    void Count(int n) { g_calls.push_back("int " + std::to_string(n)); }
    void Say(const std::string& s) { g_calls.push_back("string " + s); }
    void Flag(bool b) { g_calls.push_back(b ? "bool on" : "bool off"); }
    // Receives the argument as a whole instead of one value taken from it.
    void Whole(const MessageArgument& a) { g_calls.push_back("whole " + a.stringValue); }
    void Boom() { throw std::runtime_error("boom"); }
};

TEST(NamedMethodsTest, MessagesReachEveryComponentThatOffersThem) {
    test::EngineWorld world;
    auto& t = MessageTable::Instance();
    t.Register<Base>("Ping", &Base::Ping);
    t.Register<Derived>("Special", &Derived::Special);
    t.Register<Values>("Scale", &Values::Scale);
    t.Register<Values>("Count", &Values::Count);
    t.Register<Values>("Say", &Values::Say);
    t.Register<Values>("Flag", &Values::Flag);
    t.Register<Values>("Whole", &Values::Whole);
    t.Register<Values>("Boom", &Values::Boom);
    t.Register<Values>("Boom", &Values::Boom);  // again: replaced, still one call

    GameObject* go = GameObject::Create("Target");
    go->AddComponent<Base>();
    go->AddComponent<Derived>();
    auto* values = go->AddComponent<Values>();
    g_calls.clear();
    // A base registration serves the derived type, dispatching to its override.
    EXPECT_EQ(SendMessage(*go, "Ping"), 2);
    // Special is registered for Derived alone, so the plain Base component on the same object is
    // passed over.
    EXPECT_EQ(SendMessage(*go, "Special"), 1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"base", "derived", "special"}));

    g_calls.clear();
    MessageArgument all;
    // All four values are set, so a method that got the wrong one would show up in g_calls.
    all.floatValue = 1.5f;
    all.intValue = 7;
    all.stringValue = "hi";
    all.boolValue = true;
    for (const char* m : {"Scale", "Count", "Say", "Flag", "Whole"})
        EXPECT_TRUE(t.Invoke(*values, m, all)) << m;
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"float 15", "int 7", "string hi", "bool on", "whole hi"}));

    // Values has no Ping, so Invoke returns false without calling anything. Offers answers the
    // same question without making a call.
    EXPECT_FALSE(t.Invoke(*values, "Ping"));
    EXPECT_TRUE(t.Offers(*values, "Say"));
    EXPECT_FALSE(t.Offers(*values, "Special"));
    test::LogCapture logs;
    // An exception from the method is caught and logged, and the component still counts as
    // reached.
    EXPECT_EQ(SendMessage(*go, "Boom"), 1);
    EXPECT_TRUE(logs.Contains("boom"));
    // No component here registers SetActive; the message acts on the object itself and is counted
    // as one receiver.
    EXPECT_EQ(SendMessage(*go, "SetActive", MessageArgument::Bool(false)), 1);
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace
}  // namespace pev::engine
