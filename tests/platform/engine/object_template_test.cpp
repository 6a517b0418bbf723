/*
 * Tests object templates and data assets, made in code or read from JSON. Spinner, Settings and
 * Step are registered field by field, and document keys are matched to those names; templates are
 * then cloned with Instantiate and the clones checked for values, references and wake order. A
 * reference to a part of the template has to lead to the same part of each clone, while outside
 * objects and data assets stay shared. The types must be registered before a document is loaded,
 * which the fixture's SetUp does.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/asset_library.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"
#include "platform/engine/resources.h"
#include "platform/engine/serialization.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"

namespace pev::engine {
namespace {

// The values have gaps and a negative entry, so a name can't be taken for a position in the list.
// Documents give the name, such as "Default".
enum class Mode { None = -1, Default = 100, Lite = 101 };

// Has a reference inside a struct that is itself kept in a list, so remapping on clone must reach
// into list elements as well.
struct Step {
    std::string label;
    float delay = 0.0f;
    Ref<Transform> anchor;
};

class Settings : public DataAsset {
  public:
    Mode mode = Mode::None;
    Color tint;
    AnimationCurve curve;
    std::vector<Step> steps;
    // Points to its own type, which lets two documents refer to each other.
    Ref<Settings> fallback;
    // Not registered as a field, so a document can't set it and only OnLoaded changes it.
    int loadedCalls = 0;
    void OnLoaded() override { ++loadedCalls; }
};

// Names in the order the objects woke. It has to stay empty while templates are being built.
std::vector<std::string> g_awakes;

class Spinner : public Behaviour {
  public:
    float speed = 1.0f;
    Vector3 axis = Vector3::up();
    Ref<Transform> target;
    Ref<Spinner> buddy;
    Ref<Settings> settings;
    std::vector<Step> steps;
    bool injected = false;
    // Takes a copy of the flag at Awake, so a value set too late shows up as false here even
    // though injected itself is true by then.
    bool injectedAtAwake = false;

  protected:
    void Awake() override {
        injectedAtAwake = injected;
        g_awakes.push_back(name());
    }
};

// The strings are the keys used in the documents. Members left out here, such as injected, can't
// be filled from JSON. It runs before each test, so the same names are registered many times over.
void RegisterTypes() {
    RegisterEnum<Mode>({{"None", Mode::None}, {"Default", Mode::Default}, {"Lite", Mode::Lite}});
    RegisterStruct<Step>()
        .Field("label", &Step::label)
        .Field("delay", &Step::delay)
        .Field("anchor", &Step::anchor);
    detail::RegisterDataAsset<Settings>("Settings")
        .Field("mode", &Settings::mode)
        .Field("tint", &Settings::tint)
        .Field("curve", &Settings::curve)
        .Field("steps", &Settings::steps)
        .Field("fallback", &Settings::fallback);
    detail::RegisterComponent<Spinner>("Spinner")
        .Field("speed", &Spinner::speed)
        .Field("axis", &Spinner::axis)
        .Field("target", &Spinner::target)
        .Field("buddy", &Spinner::buddy)
        .Field("settings", &Spinner::settings)
        .Field("steps", &Spinner::steps);
}

class TemplateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterTypes();
        AssetLibrary::Instance().Clear();
        g_awakes.clear();
    }
    void TearDown() override { AssetLibrary::Instance().Clear(); }
    test::EngineWorld world;
};

// Sets up three kinds of reference: to a transform within the template, to a component within it,
// and to an object outside. The first two must follow the clone and the third must stay.
TEST_F(TemplateTest, CloneIsIndependentAndRemapsInnerReferences) {
    auto outside = GameObject::Create("outside");
    auto tmpl = ObjectTemplate::Create("Popup");
    GameObject* root = tmpl->root();
    auto* spin = root->AddComponent<Spinner>();
    GameObject* child = GameObject::Create("child", root->transform());
    child->transform()->SetLocalPosition({1, 2, 3});
    auto* childSpin = child->AddComponent<Spinner>();
    childSpin->SetEnabled(false);
    spin->speed = 4.0f;
    spin->target = child->transform();
    spin->buddy = childSpin;
    childSpin->target = outside->transform();
    // Templates never wake.
    EXPECT_TRUE(g_awakes.empty());
    EXPECT_FALSE(root->activeInHierarchy());

    auto* parent = GameObject::Create("parent");
    // Takes index 0 under the parent, so the check for index 1 shows that the clone is added
    // behind existing children.
    GameObject::Create("first", parent->transform());
    GameObject* a = tmpl->Instantiate(parent->transform());
    GameObject* b = tmpl->Instantiate(Vector3(5, 0, 0), Quaternion::Euler(0, 90, 0));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name(), "Popup(Clone)");
    EXPECT_EQ(parent->transform()->GetChild(1), a->transform());
    EXPECT_TRUE(Vector3::Approx(b->transform()->position(), {5, 0, 0}));
    EXPECT_TRUE(Quaternion::Approx(b->transform()->rotation(), Quaternion::Euler(0, 90, 0)));

    auto* sa = a->GetComponent<Spinner>();
    auto* ca = a->transform()->GetChild(0)->GetComponent<Spinner>();
    EXPECT_FLOAT_EQ(sa->speed, 4.0f);
    EXPECT_EQ(sa->target.Get(), a->transform()->GetChild(0));
    EXPECT_EQ(sa->buddy.Get(), ca);
    // The target isn't part of the template, so the clone points to the very same object.
    EXPECT_EQ(ca->target.Get(), outside->transform());
    EXPECT_FALSE(ca->enabled());
    EXPECT_TRUE(Vector3::Approx(ca->transform()->localPosition(), {1, 2, 3}));

    // Changing one clone must leave both the template and the other clone at 4, which shows that
    // no field storage is shared.
    sa->speed = 9.0f;
    EXPECT_FLOAT_EQ(spin->speed, 4.0f);
    EXPECT_FLOAT_EQ(b->GetComponent<Spinner>()->speed, 4.0f);
    EXPECT_EQ(spin->target.Get(), child->transform());
}

// The function gets the clone's root and all its components in one flat list while the clone is
// still inactive. What it sets is therefore in place when the first Awake runs.
TEST_F(TemplateTest, HookSeesEveryComponentBeforeAwake) {
    auto tmpl = ObjectTemplate::Create("Row");
    tmpl->root()->AddComponent<Spinner>();
    GameObject::Create("inner", tmpl->root()->transform())->AddComponent<Spinner>();
    std::size_t seen = 0;
    GameObject* clone =
        tmpl->Instantiate(nullptr, [&](GameObject& root, const std::vector<Component*>& all) {
            seen = all.size();
            EXPECT_FALSE(root.activeInHierarchy());
            for (auto* c : all)
                if (auto* s = dynamic_cast<Spinner*>(c)) s->injected = true;
        });
    EXPECT_EQ(seen, 4u);  // two transforms, two spinners
    for (auto* s : clone->GetComponentsInChildren<Spinner>()) EXPECT_TRUE(s->injectedAtAwake);
    // Only the root gets the "(Clone)" suffix; the child keeps its name and wakes after its
    // parent.
    EXPECT_EQ(g_awakes, (std::vector<std::string>{"Row(Clone)", "inner"}));
}

TEST_F(TemplateTest, AddComponentHookRunsBeforeAwake) {
    auto* go = GameObject::Create("host");
    auto* s = go->AddComponent<Spinner>([](Spinner& x) { x.injected = true; });
    EXPECT_TRUE(s->injectedAtAwake);
    // Adds by registered name instead of by type, giving the host a second Spinner.
    Component* byName = go->AddComponent("Spinner");
    EXPECT_NE(dynamic_cast<Spinner*>(byName), nullptr);
}

// The last two digits of the tint are alpha: 0x80 is 128, so 128/255. Curve keys are pairs of time
// and value. The second step has no delay and keeps the default of 0.
const char* kSettingsDoc = R"({
  "type": "Settings",
  "fields": {
    "mode": "Default",
    "tint": "#FF000080",
    "curve": {"keys": [[0, 0], [1, 2]]},
    "steps": [{"label": "a", "delay": 0.5}, {"label": "b"}]
  }
})";

// The ids are names within this document. The first component refers to "content", "row" and
// "rowSpin" before they appear, so references can only be resolved once the whole tree has been
// read. An id may stand for an object or for a component, and the Transform entry fills in the
// transform the object already has.
const char* kPopupDoc = R"({
  "type": "ObjectTemplate",
  "root": {
    "name": "Popup",
    "id": "root",
    "components": [
      {"type": "Spinner", "id": "main", "fields": {
        "speed": 2.5, "axis": [0, 0, 1],
        "target": {"ref": "content"}, "buddy": {"ref": "rowSpin"},
        "settings": {"asset": "data/settings"},
        "steps": [{"label": "x", "anchor": {"ref": "row"}}]
      }}
    ],
    "children": [
      {"name": "Content", "id": "content", "active": false,
       "components": [{"type": "Transform", "fields": {"localPosition": [0, 1, 0], "localScale": [2, 2, 2]}}],
       "children": [
         {"name": "Row", "id": "row", "components": [{"type": "Spinner", "id": "rowSpin", "enabled": false}]}
       ]}
    ]
  }
})";

TEST_F(TemplateTest, JsonTemplateWithInnerReferencesInstantiatesTwiceIndependently) {
    auto& lib = AssetLibrary::Instance();
    // Loaded first, so that the popup's {"asset": "data/settings"} finds it in the library under
    // this key.
    ASSERT_NE(lib.LoadFromJson("data/settings", nlohmann::json::parse(kSettingsDoc)), nullptr);
    auto* tmpl = dynamic_cast<ObjectTemplate*>(
        lib.LoadFromJson("popups/Popup", nlohmann::json::parse(kPopupDoc)));
    ASSERT_NE(tmpl, nullptr);

    GameObject* one = tmpl->Instantiate();
    GameObject* two = tmpl->Instantiate();
    for (GameObject* g : {one, two}) {
        auto* s = g->GetComponent<Spinner>();
        ASSERT_NE(s, nullptr);
        // Found by name although the object is inactive; the next line uses a path with a slash to
        // go one level deeper.
        Transform* content = g->transform()->Find("Content");
        Transform* row = g->transform()->Find("Content/Row");
        ASSERT_TRUE(content && row);
        EXPECT_FLOAT_EQ(s->speed, 2.5f);
        EXPECT_EQ(s->axis, Vector3(0, 0, 1));
        EXPECT_EQ(s->target.Get(), content);
        EXPECT_EQ(s->buddy.Get(), row->GetComponent<Spinner>());
        EXPECT_FALSE(s->buddy->enabled());
        ASSERT_EQ(s->steps.size(), 1u);
        EXPECT_EQ(s->steps[0].anchor.Get(), row);
        EXPECT_FALSE(content->gameObject()->activeSelf());
        EXPECT_EQ(content->localScale(), Vector3(2, 2, 2));
        // The data asset is one shared object.
        EXPECT_EQ(s->settings.Get(), lib.Load<Settings>("data/settings"));
    }
    // Both clones passed the same checks above, so this makes sure they don't share one "Content".
    EXPECT_NE(one->GetComponent<Spinner>()->target.Get(),
              two->GetComponent<Spinner>()->target.Get());

    auto* settings = lib.Load<Settings>("data/settings");
    EXPECT_EQ(settings->mode, Mode::Default);
    EXPECT_NEAR(settings->tint.a, 128.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(settings->curve.Evaluate(1.0f), 2.0f);
    ASSERT_EQ(settings->steps.size(), 2u);
    EXPECT_FLOAT_EQ(settings->steps[0].delay, 0.5f);
    EXPECT_EQ(settings->steps[1].label, "b");
    // Once in all, although two clones use the asset and it was looked up several times.
    EXPECT_EQ(settings->loadedCalls, 1);
}

// Each document has a single fault, and the expected text is a part of the logged message. The
// path counts from 0, so "steps[0].delay" is the delay of the first step. Several faults lie deep
// in the tree to show that the path grows with each level.
TEST_F(TemplateTest, MalformedDocumentsAreReportedWithKeyAndField) {
    struct Case {
        const char* doc;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"type": "Settings", "fields": {"mode": "Sideways"}})",
         "Asset 'bad': field 'fields.mode': unknown enum value 'Sideways'"},
        {R"({"type": "Settings", "fields": {"steps": [{"delay": "soon"}]}})",
         "field 'fields.steps[0].delay': expected a number"},
        {R"({"type": "ObjectTemplate", "root": {"components": [{"type": "Nope"}]}})",
         "field 'root.components[0]': unknown component type 'Nope'"},
        {R"({"type": "ObjectTemplate", "root": {"components": [{"type": "Spinner", "fields": {"buddy": {"ref": "ghost"}}}]}})",
         "field 'root.components[0].fields.buddy': no object or component with id 'ghost'"},
        {R"({"type": "ObjectTemplate", "root": {"children": [{"components": [{"type": "Spinner", "fields": {"axis": [1, 2]}}]}]}})",
         "field 'root.children[0].components[0].fields.axis': expected 3 numbers"},
        {R"({"type": "Settings", "fields": {"fallback": {"asset": "../escape"}}})",
         "asset '../escape' could not be loaded"},
        {R"([1, 2])", "the document must be an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doc);
        test::LogCapture logs;
        EXPECT_EQ(AssetLibrary::Instance().LoadFromJson("bad", nlohmann::json::parse(c.doc)),
                  nullptr);
        EXPECT_TRUE(logs.Contains(c.expected))
            << (logs.Messages().empty() ? "" : logs.Messages().back());
        // A failed document must not stay behind under its key; the next case also uses "bad" and
        // needs it free.
        EXPECT_FALSE(AssetLibrary::Instance().IsLoaded("bad"));
    }
}

// Each document names the other as its fallback. While the first is loading, the second already
// asks for it and has to get the same object, or the two would load each other without end.
TEST_F(TemplateTest, LoadsFromTheAssetsFolderOnceAndFollowsCycles) {
    test::TempFolder dir;
    std::filesystem::create_directories(dir.File("data"));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything loads it.
    std::ofstream(dir.File("data/a.json"))
        << R"({"type": "Settings", "fields": {"fallback": {"asset": "data/b"}}})";
    std::ofstream(dir.File("data/b.json"))
        << R"({"type": "Settings", "fields": {"fallback": {"asset": "data/a"}}})";
    const std::string previous = Resources::AssetsDirectory();
    Resources::SetAssetsDirectory(dir.Path());
    auto* a = AssetLibrary::Instance().Load<Settings>("data/a");
    auto* b = AssetLibrary::Instance().Load<Settings>("data/b");
    // The folder is a global setting, so it is put back ahead of the ASSERT, which could leave the
    // test early and let later tests look in a temporary folder.
    Resources::SetAssetsDirectory(previous);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->fallback.Get(), b);
    EXPECT_EQ(b->fallback.Get(), a);
    // The assets folder has been switched back by now, so getting the same pointer shows that the
    // library answers from what it holds.
    EXPECT_EQ(AssetLibrary::Instance().Load("data/a"), a);
}

}  // namespace
}  // namespace pev::engine
