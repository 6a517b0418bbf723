// Each shipped screen and popup of the composed game drawn at 540 x 960 under the virtual
// display: its picture is kept for review (PEV_CAPTURE_DIR, else render-captures/), and the
// test fails when a shown text's glyphs spill out of the box they sit in or lie over a
// button they are not part of.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/scene_builders/level_scene_fixture.h"
#include "app/scene_builders/map_scene_builder.h"
#include "foundation/localization/localization_editor_classes.h"
#include "foundation/localization/system_language.h"
#include "foundation/models/core_data_model.h"
#include "levelend/play_on/play_on_common_data_model.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/rendering/screen_capture.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/rendering/texture.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/layout_group.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_test_driver.h"
#include "platform/render/font_atlas.h"
#include "platform/render/presenter.h"
#include "platform/render/rich_text_layout.h"
#include "platform/render/text_layout_cache.h"
#include "platform/render/text_shaper.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

using engine::GameObject;
using engine::Vector3;

// Allowed slack in reference pixels: antialiased glyph edges and rounding of anchors.
constexpr float kSlack = 2.0f;

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Overlaps(const Box& o) const {
        return std::min(x1, o.x1) - std::max(x0, o.x0) > kSlack &&
               std::min(y1, o.y1) - std::max(y0, o.y0) > kSlack;
    }
    bool Inside(const Box& o) const {
        return x0 >= o.x0 - kSlack && y0 >= o.y0 - kSlack && x1 <= o.x1 + kSlack &&
               y1 <= o.y1 + kSlack;
    }
    void Add(Vector3 p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
};

std::string PathBelow(const engine::Transform* t, const engine::Transform* root) {
    std::string path = t->gameObject()->name();
    for (auto* up = t->parent(); up && up != root; up = up->parent())
        path = up->gameObject()->name() + "/" + path;
    return path;
}

bool IsAncestor(const engine::Transform* maybe, const engine::Transform* of) {
    for (auto* up = of->parent(); up; up = up->parent())
        if (up == maybe) return true;
    return false;
}

// Overlaps and cuts that are meant, each with its reason. Keyed "<text path> <fault>".
const std::set<std::string>& KnownExceptions() {
    static const std::set<std::string> known = {};
    return known;
}

// What a shown layout gets wrong: "<text> cut by <box>" when the glyphs of a text spill out of
// the nearest enclosing element that draws a picture (the box a player sees it in), and
// "<text> over <button>" when they lie over a drawn button the text is not part of. Boxes are
// in the space of `root`, so the canvas's scale does not matter.
class LayoutCheck {
  public:
    LayoutCheck() { font_.Load(engine::Resources::AssetsDirectory()); }
    bool ready() const { return font_.loaded(); }

    std::vector<std::string> Faults(const GameObject& root) {
        space_ = root.transform();
        shown_.clear();
        std::vector<std::string> faults;
        walkFaults_ = &faults;
        Walk(root);
        walkFaults_ = nullptr;
        for (std::size_t i = 0; i < shown_.size(); ++i) {
            const Shown& text = shown_[i];
            if (!text.text || Hidden(i)) continue;
            const engine::Transform* t = text.text->transform();
            const std::string path = PathBelow(t, space_);
            if (const engine::RectTransform* frame = Frame(*text.text)) {
                if (!text.box.Inside(RectBox(*frame)))
                    faults.push_back(path + " cut by " + PathBelow(frame, space_));
                if (SameColour(text.text->drawnColor(),
                               PanelColour(*frame->gameObject()->GetComponent<engine::Image>())))
                    faults.push_back(path + " same colour as " + PathBelow(frame, space_));
            }
            for (const std::string& f : PlacementFaults(*text.text)) faults.push_back(path + f);
            for (std::size_t j = 0; j < shown_.size(); ++j) {
                const Shown& button = shown_[j];
                if (!button.button || Hidden(j)) continue;
                const engine::Transform* bt = button.button->transform();
                if (bt == t || IsAncestor(bt, t)) continue;
                if (text.box.Overlaps(button.box))
                    faults.push_back(path + " over " + PathBelow(bt, space_));
            }
        }
        std::vector<std::string> unexpected;
        for (const auto& f : faults)
            if (!KnownExceptions().count(f)) unexpected.push_back(f);
        return unexpected;
    }

  private:
    // Text and panel alike to the eye: their relative luminances' contrast ratio is under
    // 1.6 (plain text wants several times that).
    static float Luminance(engine::Color c) {
        auto lin = [](float v) {
            return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
    }
    static bool SameColour(engine::Color a, engine::Color b) {
        const float la = Luminance(a), lb = Luminance(b);
        return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f) < 1.6f;
    }
    // What a panel looks like behind a text: its tint times the mean of the opaque texels of
    // its picture's middle (sampled on a grid; the outline left out), or the tint alone for a
    // flat panel.
    static engine::Color PanelColour(const engine::Image& image) {
        engine::Color tint = image.drawnColor();
        const engine::Sprite* sprite = image.sprite();
        const engine::Texture2D* tex = sprite ? sprite->texture() : nullptr;
        if (!tex || tex->width() <= 0 || tex->height() <= 0) return tint;
        const engine::Rect r = sprite->rect();
        float sr = 0, sg = 0, sb = 0;
        int n = 0;
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j) {
                const engine::Color c =
                    tex->GetPixel(static_cast<int>(r.x + (0.25f + (i + 0.5f) / 16) * r.width),
                                  static_cast<int>(r.y + (0.25f + (j + 0.5f) / 16) * r.height));
                if (c.a < 0.5f) continue;
                sr += c.r, sg += c.g, sb += c.b;
                ++n;
            }
        if (n == 0) return tint;
        return {tint.r * sr / n, tint.g * sg / n, tint.b * sb / n, tint.a};
    }
    // Lines that end inside a word, and centred lines whose ink is off the rectangle's
    // centre by more than a screen pixel (two reference units at 540 x 960).
    std::vector<std::string> PlacementFaults(engine::Text& text) {
        std::vector<std::string> faults;
        const engine::RectTransform* rt = text.rectTransform();
        if (!rt) return faults;
        const engine::Rect r = rt->rect();
        const auto place = render::RichTextLayout::Place(font_, shaper_, text, r.width, r.height);
        for (const auto& line : place.lines) {
            const bool inside = line.end < place.shown.size() && place.shown[line.end] != U'\n' &&
                                place.shown[line.end] != U' ' && line.end > 0 &&
                                place.shown[line.end - 1] != U' ' &&
                                !render::RichTextLayout::CanBreakBetween(place.shown[line.end - 1],
                                                                         place.shown[line.end]);
            if (inside && !line.ellipsis) faults.push_back(" word broken");
            if (text.horizontalAlignment() == engine::HorizontalTextAlignment::Center &&
                line.x1 > line.x0 && std::abs((line.x0 + line.x1) * 0.5f - r.width * 0.5f) > 2.0f)
                faults.push_back(" not centred");
        }
        return faults;
    }
    // What is drawn, in the order it is drawn (a parent before its children, siblings in
    // order): texts with their glyphs, buttons that show a picture, and opaque panels that
    // hide what was drawn before them.
    struct Shown {
        Box box;
        engine::Text* text = nullptr;
        const engine::Button* button = nullptr;
        bool opaque = false;
    };
    void Walk(const GameObject& go) {
        if (!go.activeInHierarchy()) return;
        if (const engine::RectTransform* rt = go.rectTransform()) {
            // A button's own picture goes first: it hides what lies under it, not the button.
            if (auto* image = go.GetComponent<engine::Image>();
                image && image->isActiveAndEnabled() && image->drawnColor().a >= 0.9f &&
                (!image->sprite() || image->type() == engine::Image::Type::Sliced)) {
                shown_.push_back({RectBox(*rt), nullptr, nullptr, true});
            }
            if (auto* text = go.GetComponent<engine::Text>();
                text && text->isActiveAndEnabled() && text->drawnColor().a > 0.01f) {
                if (auto glyphs = GlyphBox(*text)) shown_.push_back({*glyphs, text});
            }
            // A picture named but without pixels draws a flat rectangle.
            if (auto* image = go.GetComponent<engine::Image>();
                image && image->isActiveAndEnabled() && image->sprite() &&
                image->drawnColor().a > 0.01f) {
                const engine::Texture2D* tex = image->sprite()->texture();
                if (!tex || tex->width() <= 0 || tex->RawRGBA().empty())
                    walkFaults_->push_back(PathBelow(go.transform(), space_) +
                                           " draws no picture of " + image->sprite()->name());
            }
            if (auto* button = go.GetComponent<engine::Button>();
                button && button->isActiveAndEnabled()) {
                // A button in view is wholly on the screen (the root's rectangle); pages
                // beside the screen and rows a list scrolls into view are left out.
                if (const engine::RectTransform* screen = space_->gameObject()->rectTransform();
                    screen && RectBox(*rt).Overlaps(RectBox(*screen)) &&
                    !RectBox(*rt).Inside(RectBox(*screen)) && !InScrollView(go))
                    walkFaults_->push_back(PathBelow(go.transform(), space_) +
                                           " tap target off screen");
                const engine::Graphic* g = button->targetGraphic();
                if (!g) g = go.GetComponent<engine::Graphic>();
                // An invisible tap area shows nothing a text could hide.
                if (g && g->isActiveAndEnabled() && g->drawnColor().a > 0.01f)
                    shown_.push_back({RectBox(*rt), nullptr, button});
            }
        }
        for (std::size_t i = 0; i < go.transform()->childCount(); ++i)
            Walk(*go.transform()->GetChild(i)->gameObject());
        if (go.rectTransform()) CellOverlaps(go);
    }
    // The shown cells a layout group places never lie over one another.
    void CellOverlaps(const GameObject& go) {
        const auto* group = go.GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
        if (!group || !group->isActiveAndEnabled()) return;
        std::vector<const engine::RectTransform*> cells;
        for (std::size_t i = 0; i < go.transform()->childCount(); ++i) {
            const GameObject* child = go.transform()->GetChild(i)->gameObject();
            if (child->activeInHierarchy() && child->rectTransform())
                cells.push_back(child->rectTransform());
        }
        for (std::size_t a = 0; a < cells.size(); ++a)
            for (std::size_t b = a + 1; b < cells.size(); ++b) {
                const Box ba = RectBox(*cells[a]), bb = RectBox(*cells[b]);
                if (ba.Overlaps(bb))
                    walkFaults_->push_back(PathBelow(cells[b], space_) + " over " +
                                           PathBelow(cells[a], space_) + " " + Describe(bb) + " " +
                                           Describe(ba));
            }
    }
    static std::string Describe(const Box& b) {
        std::ostringstream out;
        out << "[" << b.x0 << "," << b.y0 << " " << b.x1 << "," << b.y1 << "]";
        return out.str();
    }
    static bool InScrollView(const GameObject& go) {
        for (auto* up = go.transform()->parent(); up; up = up->parent())
            if (up->gameObject()->GetComponent<engine::ScrollRect>()) return true;
        return false;
    }
    // Covered whole by an opaque panel drawn after it.
    bool Hidden(std::size_t index) const {
        for (std::size_t k = index + 1; k < shown_.size(); ++k)
            if (shown_[k].opaque && shown_[index].box.Inside(shown_[k].box)) return true;
        return false;
    }
    Box RectBox(const engine::RectTransform& rt) const {
        const engine::Rect r = rt.rect();
        Box box{1e9f, 1e9f, -1e9f, -1e9f};
        for (float fx : {0.0f, 1.0f})
            for (float fy : {0.0f, 1.0f})
                box.Add(space_->InverseTransformPoint(
                    rt.TransformPoint({r.x + fx * r.width, r.y + fy * r.height, 0})));
        return box;
    }
    // The glyph quads as the renderer lays them out; none for an empty text.
    std::optional<Box> GlyphBox(engine::Text& text) {
        const engine::RectTransform* rt = text.rectTransform();
        if (!rt) return std::nullopt;
        const engine::Rect r = rt->rect();
        const auto& glyphs = layouts_.Get(font_, shaper_, text, r.width, r.height);
        Box box{1e9f, 1e9f, -1e9f, -1e9f};
        for (const auto& g : glyphs) {
            if (g.x1 <= g.x0 || g.y1 <= g.y0) continue;  // spaces
            box.Add(space_->InverseTransformPoint(rt->TransformPoint({r.x + g.x0, r.y + g.y0, 0})));
            box.Add(space_->InverseTransformPoint(rt->TransformPoint({r.x + g.x1, r.y + g.y1, 0})));
        }
        if (box.x1 < box.x0) return std::nullopt;
        return box;
    }
    // The nearest element above the text that draws a picture or a panel.
    const engine::RectTransform* Frame(const engine::Text& text) const {
        for (auto* up = text.transform()->parent(); up && up != space_; up = up->parent()) {
            auto* image = up->gameObject()->GetComponent<engine::Image>();
            if (image && image->isActiveAndEnabled() && image->drawnColor().a > 0.01f)
                return up->gameObject()->rectTransform();
        }
        return nullptr;
    }

    const engine::Transform* space_ = nullptr;
    std::vector<Shown> shown_;
    std::vector<std::string>* walkFaults_ = nullptr;
    render::FontAtlas font_;
    render::TextShaper shaper_{font_.fonts()};
    render::TextLayoutCache layouts_;
};

// Every screen is checked in each shipped language: the labels' own texts in that language.
class PopupLayoutCapturesTest : public test::LevelSceneFixture,
                                public ::testing::WithParamInterface<SystemLanguage> {
  protected:
    // One window for the suite, at the size the game's portrait screen is reviewed at.
    static void SetUpTestSuite() {
        presenter_ = std::make_unique<render::Presenter>();
        render::WindowOptions opts;
        opts.width = 540;
        opts.height = 960;
        opts.vsync = false;
        opts.hidden = true;
        if (!presenter_->Open(opts)) presenter_.reset();
    }
    static void TearDownTestSuite() { presenter_.reset(); }

    PopupLayoutCapturesTest() {
        world->Scenes().RegisterScene(SceneNames::Map, &MapSceneBuilder::Build);
    }
    void SetUp() override {
        if (!presenter_) GTEST_SKIP() << "No display could be opened: window captures skipped";
        ASSERT_TRUE(check_.ready());
        LocalizationEditorClasses::LoadLocalization(GetParam());
    }

    void TearDown() override { LocalizationEditorClasses::Unload(); }

    // Draws the frame, keeps its picture and checks the shown texts of `roots`.
    void Shoot(const std::string& screen, const std::vector<GameObject*>& roots) {
        const std::string name = screen + "_" + std::string(SystemLanguageName(GetParam()));
        SCOPED_TRACE(name);
        world->RunFrame();
        presenter_->RenderFrame();
        const char* dir = std::getenv("PEV_CAPTURE_DIR");
        const std::filesystem::path folder = dir && *dir ? dir : "render-captures";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(engine::ScreenCapture::WriteScreenshotTo((folder / (name + ".png")).string()));
        ASSERT_FALSE(roots.empty());
        for (GameObject* root : roots) {
            ASSERT_NE(root, nullptr);
            EXPECT_EQ(check_.Faults(*root), std::vector<std::string>{}) << root->name();
        }
        // A character no font has draws a box: the language's texts need every glyph.
        for (const std::string& m : log.Messages())
            EXPECT_NE(m.rfind("Font: no glyph for", 0), 0u) << m;
    }
    // Every root canvas of the scene: a screen with whatever is open on it.
    void ShootScreen(const std::string& name) {
        std::vector<GameObject*> roots;
        for (engine::Canvas* c : engine::Canvas::ActiveCanvases())
            if (c->isRootCanvas()) roots.push_back(c->gameObject());
        Shoot(name, roots);
    }
    // The popup on top, once it has opened.
    void ShootPopup(const std::string& popup) {
        ASSERT_TRUE(world->RunUntil([&] { return TopIs(popup); }, 600)) << popup;
        world->RunSeconds(1.0);  // the pop-in and the views' own tweens
        Shoot(popup, {Popups()->ActivePopupObjectInScene()});
    }
    void Open(const std::string& popup) {
        Popups()->OpenPopup(popup);
        ShootPopup(popup);
    }
    void CloseAll() {
        Popups()->CloseAllPopups();
        ASSERT_TRUE(world->RunUntil([&] { return Popups()->ActivePopup() == nullptr; }, 300));
        world->RunSeconds(0.5);
    }
    void ToMap(int level) {
        UseShippedLevel(level);
        Project().Resolve<CoreDataModel>()->SetCurrentLevel(level);
        world->Scenes().LoadScene(SceneNames::Map);
        ASSERT_TRUE(world->RunUntil(
            [&] { return world->Scenes().GetActiveScene().name() == SceneNames::Map; }, 300));
        world->RunSeconds(1.0);
    }
    void ToLevel(int level) {
        Project().Resolve<CoreDataModel>()->SetCurrentLevel(level);
        UseShippedLevel(level);
        LoadUntilPlay(SceneNames::Game);
        world->RunSeconds(1.0);
    }
    // The level button of the map opens the level-play popup of the level's edition.
    void OpenLevelPlayFromTheMap(const std::string& popup, const std::string& capture) {
        ASSERT_TRUE(engine::UiTestDriver::Tap("MapCanvas/Windows/Page_Map/LevelButton"));
        ASSERT_TRUE(world->RunUntil([&] { return TopIs(popup); }, 600)) << popup;
        world->RunSeconds(1.0);
        Shoot(capture, {Popups()->ActivePopupObjectInScene()});
    }
    // A coin bar turns a page per press of its close button and declines on its last one.
    void DeclineCoinBar(const std::string& popup) {
        for (int press = 0; press < 4 && !HasFailure(); ++press) {
            TapOn(popup, "CloseButton");
            if (world->RunUntil([&] { return !TopIs(popup); }, 60)) return;
        }
        ADD_FAILURE() << popup << " was not declined";
    }
    int Errors() const {
        return log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception);
    }

    LayoutCheck check_;
    static inline std::unique_ptr<render::Presenter> presenter_;
};

// The check itself, on a small view: a label beside a button over it, one spilling out of its
// panel and one in its panel's colour are caught; a button's own label and a label hidden under
// a panel drawn later are not.
TEST(PopupLayoutCheckTest, CatchesOverlapsAndCutsOfShownTextsOnly) {
    test::EngineWorld world;
    LayoutCheck check;
    ASSERT_TRUE(check.ready());
    GameObject* window = GameObject::CreateUI("Window");
    window->rectTransform()->SetSizeDelta({1080, 1920});
    auto place = [](GameObject* go, engine::Vector2 size, engine::Vector2 at) {
        go->rectTransform()->SetSizeDelta(size);
        go->rectTransform()->SetAnchoredPosition(at);
        return go;
    };
    auto label = [&](const char* name, engine::Transform* parent, engine::Vector2 size,
                     engine::Vector2 at) {
        auto* text =
            place(GameObject::CreateUI(name, parent), size, at)->AddComponent<engine::Text>();
        text->SetText("Label");
        text->SetFontSize(40);
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
    };
    GameObject* panel =
        place(GameObject::CreateUI("Panel", window->transform()), {600, 600}, {0, 0});
    panel->AddComponent<engine::Image>()->SetColor({0.15f, 0.2f, 0.35f, 1});
    // White on a white card: unreadable.
    GameObject* card =
        place(GameObject::CreateUI("Card", panel->transform()), {300, 100}, {0, 200});
    card->AddComponent<engine::Image>();
    label("Hint", card->transform(), {300, 100}, {0, 0});
    GameObject* button =
        place(GameObject::CreateUI("Button", panel->transform()), {300, 100}, {0, -200});
    button->AddComponent<engine::Image>()->SetColor({0.3f, 0.7f, 0.3f, 1});
    button->AddComponent<engine::Button>();
    label("Own", button->transform(), {300, 100}, {0, 0});
    label("Beside", panel->transform(), {300, 100}, {0, -170});
    label("Spill", panel->transform(), {300, 100}, {0, 300});
    label("Covered", panel->transform(), {200, 100}, {0, 100});
    place(GameObject::CreateUI("Cover", panel->transform()), {300, 200}, {0, 100})
        ->AddComponent<engine::Image>();
    world.RunFrame();
    EXPECT_EQ(
        check.Faults(*window),
        (std::vector<std::string>{"Panel/Card/Hint same colour as Panel/Card",
                                  "Panel/Beside over Panel/Button", "Panel/Spill cut by Panel"}));
}

TEST_P(PopupLayoutCapturesTest, TheMapAndItsPopups) {
    ToMap(5);
    ShootScreen("Map");
    // The pager's other two pages, each brought in by its tab.
    for (const char* page : {"Shop", "Rooms"}) {
        ASSERT_TRUE(engine::UiTestDriver::Tap(std::string("MapCanvas/BottomBar/Tab_") + page));
        world->RunSeconds(1.5);
        ShootScreen(std::string("Map_") + page);
    }
    ASSERT_TRUE(engine::UiTestDriver::Tap("MapCanvas/BottomBar/Tab_Map"));
    world->RunSeconds(1.5);
    // Below the crown's opening level its panel shows the lock; past it, the stages.
    OpenLevelPlayFromTheMap("Popup_LevelPlay", "Popup_LevelPlay_CrownLocked");
    CloseAll();
    Open("Popup_LifeShop");
    CloseAll();
    Open("Popup_SettingsMap");
    CloseAll();
    // The account and contact windows the settings lead to.
    for (const char* popup :
         {"Popup_SaveProgress", "Popup_SignInAreYouSure", "Popup_DeleteAccountAreYouSure",
          "Popup_SignInFail", "Popup_SignInSuccessful", "Popup_SignInDisconnect", "Popup_ContactUs",
          "Screen_ContactUsSubmiting", "Popup_ContactUsSuccess", "Popup_ContactUsUnsuccess"}) {
        Open(popup);
        CloseAll();
    }
    ToMap(16);
    OpenLevelPlayFromTheMap("Popup_LevelPlay", "Popup_LevelPlay_CrownOpen");
    CloseAll();
    ToMap(20);
    OpenLevelPlayFromTheMap("Popup_LevelPlay_Hard", "Popup_LevelPlay_Hard");
    CloseAll();
    ToMap(25);
    OpenLevelPlayFromTheMap("Popup_LevelPlay_SuperHard", "Popup_LevelPlay_SuperHard");
    CloseAll();
    EXPECT_EQ(Errors(), 0) << ::testing::PrintToString(log.Messages());
}

TEST_P(PopupLayoutCapturesTest, TheLevelAndItsPopups) {
    ToLevel(8);
    ShootScreen("Level");
    ASSERT_TRUE(engine::UiTestDriver::Tap("LevelCanvas/LevelTopBar/PauseButton"));
    ShootPopup("Popup_Pause");
    CloseAll();
    Open("Popup_SettingsInGame");
    CloseAll();
    for (const char* buy : {"Popup_BuyFreeze", "Popup_BuyHourglass", "Popup_BuyMagnet",
                            "Popup_BuyMix", "Popup_BuyRocket", "Popup_BuyUndo"}) {
        Open(buy);
        CloseAll();
    }
}

TEST_P(PopupLayoutCapturesTest, TheLoseBarsAndTheRetryPopup) {
    // A new player's first loss hides the bars' close button; the free play-on is taken.
    Project().Resolve<PlayOnCommonDataModel>()->SetHasPlayerGetFreePlayOn(true);
    ToLevel(5);
    world->RunSeconds(level->LevelEndTime() + 1.0);
    ShootPopup("Bar_PlayOn_TimeOut");
    DeclineCoinBar("Bar_PlayOn_TimeOut");
    ShootPopup("Bar_PlayOn_TimeOut_Rewarded");
    TapOn("Bar_PlayOn_TimeOut_Rewarded", "CloseButton");
    ShootPopup("Popup_RetryLevel");
}

TEST_P(PopupLayoutCapturesTest, TheOutOfSpaceBar) {
    ToLevel(3);
    FillTheHolderBar();
    ShootPopup("Bar_PlayOn_OutOfMove");
}

TEST_P(PopupLayoutCapturesTest, TheWinScreen) {
    ToLevel(1);
    PlayUntilWin();
    ShootPopup("Screen_GameWin");
}

}  // namespace
}  // namespace pev

namespace pev {
namespace {
INSTANTIATE_TEST_SUITE_P(
    Languages, PopupLayoutCapturesTest,
    ::testing::Values(SystemLanguage::English, SystemLanguage::Arabic, SystemLanguage::Chinese,
                      SystemLanguage::French, SystemLanguage::German, SystemLanguage::Italian,
                      SystemLanguage::Japanese, SystemLanguage::Korean, SystemLanguage::Portuguese,
                      SystemLanguage::Russian, SystemLanguage::Spanish, SystemLanguage::Turkish),
    [](const auto& info) { return std::string(SystemLanguageName(info.param)); });
}  // namespace
}  // namespace pev
