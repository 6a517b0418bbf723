/*
 * Checks the transform helpers: walks over children, bulk destroying and disabling, and component
 * lookups among siblings, children and parents. Tests build small trees with Child and flatten
 * walks with Names, so that both membership and order are compared. The sequences are lazy: null
 * errors and edits to the tree show up only when an element is asked for. Two classes called
 * TransformExtensions are covered, and they differ in one rule: a GetChildren walk fixes the child
 * count when it starts, while DoForEachChildren in extentions_assembly reads it again as it goes.
 */
#include "foundation/engine_extensions/transform_extensions.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/engine_extensions/argument_null_exception.h"
#include "foundation/engine_extensions/extensions_assembly/transform_extensions.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using engine::GameObject;
using engine::Transform;

// Marker is attached and searched for; OtherMarker is never attached, so a lookup for it has to
// miss.
class Marker : public engine::Behaviour {};
class OtherMarker : public engine::Behaviour {};

// Runs one full walk from begin to end. The forwarding reference accepts both a temporary sequence
// and a named one that is walked again later.
template <class Range>
std::vector<std::string> Names(Range&& range) {
    std::vector<std::string> names;
    for (Transform* t : range) names.push_back(t->name());
    return names;
}

class TransformExtensionsTest : public ::testing::Test {
  protected:
    // A null parent makes a root object. Later children come after earlier ones, and the expected
    // orders below rely on that.
    static Transform* Child(const char* name, Transform* parent) {
        return GameObject::Create(name, parent)->transform();
    }
    test::EngineWorld world;
};

TEST_F(TransformExtensionsTest, BreadthFirstWalkGoesLevelByLevel) {
    // D hangs under B, so level order gives A, B, C, D where a depth-first walk would give A, B,
    // D, C.
    Transform* a = Child("A", nullptr);
    Transform* b = Child("B", a);
    Child("C", a);
    Child("D", b);
    EXPECT_EQ(Names(TransformExtensions::GetChildrenAllBreadthFirst(a)),
              (std::vector<std::string>{"A", "B", "C", "D"}));

    // Level two is now D and E from B, then F from C, so F follows E although C has only one
    // child. G, under E, is alone on level three.
    Transform* e = Child("E", b);
    Child("F", a->Find("C"));
    Child("G", e);
    EXPECT_EQ(Names(TransformExtensions::GetChildrenAllBreadthFirst(a)),
              (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G"}));
    // A lone transform is its own walk.
    EXPECT_EQ(Names(TransformExtensions::GetChildrenAllBreadthFirst(a->Find("C/F"))),
              (std::vector<std::string>{"F"}));
}

// An element's children are read when the walk steps past it, so a caller may add children to the
// element in hand and still meet them.
TEST_F(TransformExtensionsTest, BreadthFirstReadsChildrenOnlyWhenTheNextElementIsAskedFor) {
    Transform* a = Child("A", nullptr);
    Child("B", a);
    auto walk = TransformExtensions::GetChildrenAllBreadthFirst(a);
    auto it = walk.begin();
    ASSERT_EQ((*it)->name(), "A");
    Child("Late", a);  // added after A was handed out, before its children were read
    std::vector<std::string> rest;
    for (++it; it != walk.end(); ++it) rest.push_back((*it)->name());
    EXPECT_EQ(rest, (std::vector<std::string>{"B", "Late"}));
}

TEST_F(TransformExtensionsTest, ChildFiltersFollowOwnFlagOrHierarchy) {
    struct Case {
        bool parentActive;
        // A plain function pointer lets the three filters share one table.
        ChildSequence (*get)(Transform*);
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {true, &TransformExtensions::GetChildren, {"on1", "off", "on2"}},
        {true, &TransformExtensions::GetActiveSelfChildren, {"on1", "on2"}},
        {true, &TransformExtensions::GetActiveInHierarchyChildren, {"on1", "on2"}},
        {false, &TransformExtensions::GetChildren, {"on1", "off", "on2"}},
        // Own flag set under an inactive parent: active self, not active in the hierarchy.
        {false, &TransformExtensions::GetActiveSelfChildren, {"on1", "on2"}},
        {false, &TransformExtensions::GetActiveInHierarchyChildren, {}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Transform* parent = Child("P", nullptr);
        Child("on1", parent);
        Child("off", parent)->gameObject()->SetActive(false);
        Child("on2", parent);
        // The parent is switched off last. This leaves the children's own flags as they were, so
        // on1 and on2 still count as active self while the hierarchy filter yields nothing.
        parent->gameObject()->SetActive(cases[i].parentActive);
        EXPECT_EQ(Names(cases[i].get(parent)), cases[i].expected) << "case " << i;
    }
}

TEST_F(TransformExtensionsTest, ChildSequencesAreLazyAndRestartOnEachWalk) {
    // A null transform fails only once the first element is asked for.
    auto nullWalk = TransformExtensions::GetChildren(nullptr);
    try {
        (void)nullWalk.begin();
        FAIL() << "expected ArgumentNullException";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "transform");
    }
    // The breadth-first walk follows the same rule: building it from null succeeds and begin()
    // throws.
    auto nullBfs = TransformExtensions::GetChildrenAllBreadthFirst(nullptr);
    EXPECT_THROW((void)nullBfs.begin(), ArgumentNullException);

    Transform* p = Child("P", nullptr);
    Child("a", p);
    Child("b", p);
    auto children = TransformExtensions::GetChildren(p);
    std::vector<std::string> seen;
    for (Transform* t : children) {
        seen.push_back(t->name());
        if (seen.size() == 1) Child("added", p);  // the count was read once
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    // Walking the same sequence object again reads the count afresh, now 3, so the late child
    // appears.
    EXPECT_EQ(Names(children), (std::vector<std::string>{"a", "b", "added"}));
}

TEST_F(TransformExtensionsTest, RemovingChildrenDuringAWalkIsOutOfRange) {
    Transform* p = Child("P", nullptr);
    Child("a", p);
    Transform* b = Child("b", p);
    auto walk = TransformExtensions::GetChildren(p);
    auto it = walk.begin();
    // The walk began with a count of 2. With b moved out only index 0 is left, so the step to
    // index 1 throws instead of ending the walk early.
    b->SetParent(nullptr);
    EXPECT_THROW(++it, std::out_of_range);
}

TEST_F(TransformExtensionsTest, DestroyChildrenReachesEveryChildAfterTheFrame) {
    Transform* p = Child("P", nullptr);
    // A Ref turns false once its object is destroyed, so it can still be tested after the frame,
    // when a raw pointer would dangle.
    std::vector<engine::Ref<GameObject>> kids;
    for (const char* n : {"a", "b", "c"}) kids.emplace_back(Child(n, p)->gameObject());
    // Gives b a child of its own. The count of 3 below shows that childCount covers direct
    // children only.
    Child("grandchild", p->GetChild(1));

    TransformExtensions::DestroyChildren(p);
    // Deferred: still there until the end of the frame.
    EXPECT_EQ(p->childCount(), 3u);
    world.RunFrame();
    EXPECT_EQ(p->childCount(), 0u);
    for (auto& k : kids) EXPECT_FALSE(k);
    EXPECT_TRUE(p->gameObject()->activeSelf());

    // These two are ordinary calls, not lazy sequences, so the null argument is reported at once.
    EXPECT_THROW(TransformExtensions::DestroyChildren(nullptr), ArgumentNullException);
    EXPECT_THROW(TransformExtensions::DisableChildren(nullptr), ArgumentNullException);
}

TEST_F(TransformExtensionsTest, DisableChildrenClearsEachChildsOwnFlag) {
    Transform* p = Child("P", nullptr);
    Transform* a = Child("a", p);
    Transform* b = Child("b", p);
    Transform* deep = Child("deep", a);
    TransformExtensions::DisableChildren(p);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(b->gameObject()->activeSelf());
    // Only direct children have their flag cleared. The grandchild keeps its own flag and is
    // inactive merely because a is, so it would come back together with a.
    EXPECT_TRUE(deep->gameObject()->activeSelf());
    EXPECT_FALSE(deep->gameObject()->activeInHierarchy());
    EXPECT_TRUE(p->gameObject()->activeSelf());
}

TEST_F(TransformExtensionsTest, TopmostFirstAndLastChild) {
    Transform* root = Child("root", nullptr);
    Transform* mid = Child("mid", root);
    Transform* leaf = Child("leaf", mid);
    Transform* second = Child("second", root);
    EXPECT_EQ(TransformExtensions::GetTopmostParent(leaf), root);
    // A transform without a parent is its own topmost parent, so the result is not null for a
    // root.
    EXPECT_EQ(TransformExtensions::GetTopmostParent(root), root);
    EXPECT_EQ(TransformExtensions::GetFirstChild(root), mid);
    EXPECT_EQ(TransformExtensions::GetLastChild(root), second);
    EXPECT_EQ(TransformExtensions::GetLastChild(mid), leaf);
    // A childless transform throws here; callers get no null to test for.
    EXPECT_THROW(TransformExtensions::GetFirstChild(leaf), std::out_of_range);
    EXPECT_THROW(TransformExtensions::GetLastChild(leaf), std::out_of_range);
    EXPECT_EQ(extentions_assembly::TransformExtensions::GetTopmostParent(leaf), root);
}

TEST_F(TransformExtensionsTest, SiblingLookupSkipsTheObjectItself) {
    GameObject* lone = GameObject::Create("lone");
    lone->AddComponent<Marker>();
    // Without a parent there are no siblings. The result is null even though the object itself
    // carries a Marker.
    EXPECT_EQ(TransformExtensions::GetComponentInSibling<Marker>(*lone), nullptr);

    Transform* p = Child("P", nullptr);
    GameObject* self = GameObject::Create("self", p);
    Marker* own = self->AddComponent<Marker>();
    GameObject::Create("plain", p);
    // The only Marker under P belongs to the object asking, and it must not be returned as its own
    // sibling.
    EXPECT_EQ(TransformExtensions::GetComponentInSibling<Marker>(*own), nullptr);

    GameObject* first = GameObject::Create("first", p);
    Marker* firstMarker = first->AddComponent<Marker>();
    GameObject::Create("second", p)->AddComponent<Marker>();
    // Both first and second carry a Marker; the earlier one in child order wins.
    EXPECT_EQ(TransformExtensions::GetComponentInSibling<Marker>(*self), firstMarker);
    Marker* found = nullptr;
    // The search can start from a component as well as from a game object.
    EXPECT_TRUE(TransformExtensions::TryGetComponentInSibling(*own, found));
    EXPECT_EQ(found, firstMarker);
    OtherMarker* other = nullptr;
    EXPECT_FALSE(TransformExtensions::TryGetComponentInSibling(*self, other));
    EXPECT_EQ(other, nullptr);
}

TEST_F(TransformExtensionsTest, ChildAndParentLookups) {
    Transform* top = Child("top", nullptr);
    Transform* mid = Child("mid", top);
    Transform* leaf = Child("leaf", mid);
    Marker* topMarker = top->gameObject()->AddComponent<Marker>();
    Marker* leafMarker = leaf->gameObject()->AddComponent<Marker>();

    Marker* found = nullptr;
    EXPECT_TRUE(TransformExtensions::TryGetComponentInChildren(*mid->gameObject(), found));
    EXPECT_EQ(found, leafMarker);
    // The variable still holds leafMarker from the search downwards, so finding topMarker proves
    // that it was overwritten.
    EXPECT_TRUE(TransformExtensions::TryGetComponentInParent(*mid, found));
    EXPECT_EQ(found, topMarker);
    EXPECT_TRUE(TransformExtensions::TryGetComponentInChildren(*topMarker, found));
    EXPECT_EQ(found, topMarker);  // the object itself comes first
    OtherMarker* none = nullptr;
    EXPECT_FALSE(TransformExtensions::TryGetComponentInParent(*leafMarker, none));
    EXPECT_FALSE(TransformExtensions::TryGetComponentInChildren(*top, none));
}

TEST_F(TransformExtensionsTest, EarlierForEachRereadsTheCountAndChecksItsArguments) {
    using Earlier = extentions_assembly::TransformExtensions;
    Transform* p = Child("P", nullptr);
    Child("a", p);
    Child("b", p);
    std::vector<std::string> seen;
    Earlier::DoForEachChildren(p, [&](Transform* t) {
        seen.push_back(t->name());
        // Added while a is visited, which raises the count from 2 to 3 before the loop ends, so
        // the new child is visited too. The name check keeps the list from growing without end.
        if (t->name() == "a") Child("grown", p);
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "grown"}));

    std::vector<std::string> tagged;
    // The extra argument is handed to the action after the transform on each call.
    Earlier::DoForEachChildren(
        p, [&](Transform* t, const std::string& tag) { tagged.push_back(tag + t->name()); },
        std::string("#"));
    EXPECT_EQ(tagged, (std::vector<std::string>{"#a", "#b", "#grown"}));
    EXPECT_EQ(Names(Earlier::Children(p)), (std::vector<std::string>{"a", "b", "grown"}));

    try {
        Earlier::DoForEachChildren(nullptr, [](Transform*) {});
        FAIL() << "expected ArgumentNullException";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "transform");
    }
    try {
        // An empty std::function is reported by parameter name. Calling it would raise
        // std::bad_function_call instead.
        Earlier::DoForEachChildren(p, std::function<void(Transform*)>());
        FAIL() << "expected ArgumentNullException";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "action");
    }
}

}  // namespace
}  // namespace pev
